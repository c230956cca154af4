#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {
std::FILE* g_logFile = nullptr;
LogSink g_sink = nullptr;
void* g_sinkContext = nullptr;
LogLevel g_level = LogLevel::Info;
// Lines for standard error wait here until a flush: a write per line costs more than the line itself when
// a run logs hundreds of thousands of them.
// Never destroyed, so that a line logged while the program's statics are torn down still has a home.
std::string& pendingConsole() {
    static auto* pending = new std::string;
    return *pending;
}
constexpr size_t kConsoleBufferBytes = 64 * 1024;
constexpr size_t kFileBufferBytes = 64 * 1024;

void writePendingConsole() {
    if (pendingConsole().empty()) return;
    std::fwrite(pendingConsole().data(), 1, pendingConsole().size(), stderr);
    std::fflush(stderr);
    pendingConsole().clear();
}

// The last lines of a run reach the terminal and the file however the program ends normally.
void flushAtExit() {
    static const bool registered = std::atexit(flushLog) == 0;
    (void)registered;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
        case LogLevel::Debug:
            return "debug";
    }
    return "info";
}

std::string format(const char* pattern, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::vector<char> buffer(length > 0 ? static_cast<size_t>(length) + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    return std::string(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace

void log(std::string_view line) {
    log(LogLevel::Info, line);
}

void log(LogLevel level, std::string_view line) {
    if (level <= g_level) {
        flushAtExit();
        pendingConsole().append(line).push_back('\n');
        if (g_logFile) {
            // The file says how much each line matters; the terminal keeps the plain lines.
            std::fprintf(g_logFile, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()),
                         line.data());
        }
        // A warning or an error is out at once, with everything before it, in case the program dies next.
        if (level <= LogLevel::Warning)
            flushLog();
        else if (pendingConsole().size() >= kConsoleBufferBytes)
            writePendingConsole();
    }
    if (g_sink) g_sink(line, g_sinkContext);
}

void logf(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    log(LogLevel::Info, text);
}

void logError(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    log(LogLevel::Error, text);
}

void logWarning(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    log(LogLevel::Warning, text);
}

void logDebug(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    log(LogLevel::Debug, text);
}

void setLogLevel(LogLevel level) {
    g_level = level;
}

LogLevel getLogLevel() {
    return g_level;
}

void flushConsoleLog() {
    writePendingConsole();
}

void flushLog() {
    writePendingConsole();
    if (g_logFile) std::fflush(g_logFile);
}

bool setLogFile(const std::string& path) {
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (g_logFile) std::setvbuf(g_logFile, nullptr, _IOFBF, kFileBufferBytes);
    return path.empty() || g_logFile != nullptr;
}

void setLogSink(LogSink sink, void* context) {
    g_sink = sink;
    g_sinkContext = context;
}

}  // namespace engine
