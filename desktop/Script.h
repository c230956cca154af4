#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ScriptCommand.h"

namespace desktop {

// A parsed play-through script. Parsing checks every command word and its arguments before anything runs.
class Script {
  public:
    // Scripts are typed by hand; a file beyond this is a mistake (or a device that never ends).
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // The longest `wait` or `drag`: a day of game time, run frame by frame. Longer spans of wall time are
    // what `clock` is for.
    static constexpr double kMaxSeconds = 24 * 60 * 60;
    // Points of `tap-at` and `drag` lie within this distance of the origin (the design is 768 x 1024).
    static constexpr double kMaxCoordinate = 100000;
    // The notches one `wheel` may turn.
    static constexpr double kMaxWheelNotches = 1000;

    // On failure `error` holds "script:LINE: ..." naming the first bad line.
    static std::optional<Script> parse(const std::string& text, std::string* error);
    // Only a regular file of at most kMaxFileBytes is read; a directory, a FIFO or a device is refused
    // without waiting on it ("script:0: ...").
    static std::optional<Script> load(const std::string& path, std::string* error);

    const std::vector<ScriptCommand>& commands() const { return m_commands; }

  private:
    std::vector<ScriptCommand> m_commands;
};

}  // namespace desktop
