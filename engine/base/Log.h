#pragma once
#include <string>
#include <string_view>

namespace engine {

// One plain line per call to standard error, and to the log file when one is set.
void log(std::string_view line);
// printf-style convenience over log().
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Also append every line to this file from now on; an empty path stops it.
void setLogFile(const std::string& path);
// Tests capture lines instead of (or besides) printing them; pass nullptr to stop.
using LogSink = void (*)(std::string_view line, void* context);
void setLogSink(LogSink sink, void* context);

}  // namespace engine
