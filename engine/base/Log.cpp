#include "engine/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace engine {
namespace {
std::FILE* g_logFile = nullptr;
LogSink g_sink = nullptr;
void* g_sinkContext = nullptr;
LogLevel g_level = LogLevel::Info;
bool g_timestamps = false;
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

// "14:03:07.250 " (local time) while the file's lines are stamped, else nothing.
std::string timeOfDay() {
    if (!g_timestamps) return {};
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d ", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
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
    if (level <= g_level) {
        flushAtExit();
        pendingConsole().append(line).push_back('\n');
        if (g_logFile) {
            // The file says how much each line matters, and when; the terminal keeps the plain lines.
            std::fprintf(g_logFile, "[%s] %s%.*s\n", levelName(level), timeOfDay().c_str(),
                         static_cast<int>(line.size()), line.data());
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

void setLogTimestamps(bool stamped) {
    g_timestamps = stamped;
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

namespace {

// Appends to path, never through a symbolic link: a link planted there would have the log written (and
// later rotated) wherever it points.
std::FILE* openForAppending(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) ::close(fd);
    return file;
}

}  // namespace

bool setLogFile(const std::string& path) {
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = path.empty() ? nullptr : openForAppending(path);
    if (g_logFile) std::setvbuf(g_logFile, nullptr, _IOFBF, kFileBufferBytes);
    return path.empty() || g_logFile != nullptr;
}

void setLogSink(LogSink sink, void* context) {
    g_sink = sink;
    g_sinkContext = context;
}

}  // namespace engine
