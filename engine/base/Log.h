#pragma once
#include <string>
#include <string_view>

namespace engine {

// How much a line matters. The program prints and writes lines up to its level (Info unless asked
// for more or less); capturing sinks see every line whatever the level.
enum class LogLevel { Error, Warning, Info, Debug };

// One plain line per call to standard error, and to the log file when one is set. log() and logf() are
// Info lines. Both outputs are buffered: a warning or an error flushes them, as do flushLog() (the
// application calls it on going to the background) and the end of the program; the terminal's lines
// also go out at the end of each frame (flushConsoleLog()), so that a watcher sees them as they happen.
void log(std::string_view line);
void log(LogLevel level, std::string_view line);
// printf-style conveniences over log().
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Lines of a level above this one are neither printed nor written to the file.
void setLogLevel(LogLevel level);
LogLevel getLogLevel();
// Writes out every buffered line now.
void flushLog();
// Writes out the terminal's buffered lines now; the file's wait for the next flushLog().
void flushConsoleLog();
// Also append every line to this file from now on; an empty path stops it. False when it cannot be opened.
bool setLogFile(const std::string& path);
// Whether each line of the log file starts, after its level, with the local time of day
// ("[info] 14:03:07.250 ..."); off until the program's run log turns it on.
void setLogTimestamps(bool stamped);
// Tests capture lines instead of (or besides) printing them; pass nullptr to stop.
using LogSink = void (*)(std::string_view line, void* context);
void setLogSink(LogSink sink, void* context);

}  // namespace engine
