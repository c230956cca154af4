#pragma once
#include <optional>
#include <string>
#include <vector>

#include "desktop/ScriptCommand.h"

namespace desktop {

// A parsed play-through script. Parsing checks every command word and its arguments before anything runs.
class Script {
  public:
    // On failure `error` holds "script:LINE: ..." naming the first bad line.
    static std::optional<Script> parse(const std::string& text, std::string* error);
    static std::optional<Script> load(const std::string& path, std::string* error);

    const std::vector<ScriptCommand>& commands() const { return m_commands; }

  private:
    std::vector<ScriptCommand> m_commands;
};

}  // namespace desktop
