/*
 * Turns messages into single lines and sends them to standard error, an optional log file and an
 * optional sink. The printf-style functions expand their arguments first and then go through
 * log(), which alone applies the level. File, sink and level are globals shared with the setters,
 * so a change holds from the next line on.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
std::FILE* g_logFile = nullptr;
LogSink g_sink = nullptr;
void* g_sinkContext = nullptr;
LogLevel g_level = LogLevel::Info;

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

// Formats twice: the first pass measures on a copy, because it uses up its va_list, and the second
// fills the buffer. "%d" with 42 measures 2 and gets 3 bytes, one for the terminator. A formatting
// error (negative length) gives an empty string.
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
    // Levels rise from Error (0) to Debug (3), so at Info (2) a Debug line is skipped here yet
    // still reaches the sink below.
    if (level <= g_level) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        if (g_logFile) {
            // The file says how much each line matters; the terminal keeps the plain lines.
            std::fprintf(g_logFile, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()),
                         line.data());
            std::fflush(g_logFile);
        }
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

bool setLogFile(const std::string& path) {
    // The old file is closed before the new one is opened, so a failed open leaves file logging
    // off.
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    return path.empty() || g_logFile != nullptr;
}

void setLogSink(LogSink sink, void* context) {
    g_sink = sink;
    g_sinkContext = context;
}

}  // namespace engine
