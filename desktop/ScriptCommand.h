#pragma once
#include <string>
#include <vector>

namespace desktop {

// One line of a play-through script: the command word and its arguments, already split and unquoted.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;

    double number(std::size_t index) const;
    int integer(std::size_t index) const;
};

}  // namespace desktop
