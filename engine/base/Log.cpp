#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
std::FILE* g_logFile = nullptr;
LogSink g_sink = nullptr;
void* g_sinkContext = nullptr;
}  // namespace

void log(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (g_logFile) {
        std::fprintf(g_logFile, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(g_logFile);
    }
    if (g_sink) g_sink(line, g_sinkContext);
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(length > 0 ? static_cast<size_t>(length) + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    log(std::string_view(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0));
}

void setLogFile(const std::string& path) {
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setLogSink(LogSink sink, void* context) {
    g_sink = sink;
    g_sinkContext = context;
}

}  // namespace engine
