#include "desktop/ScriptCommand.h"

#include <cstdlib>

namespace desktop {

// The parser has already checked that numeric arguments are numbers.
double ScriptCommand::number(std::size_t index) const {
    return std::strtod(args.at(index).c_str(), nullptr);
}

int ScriptCommand::integer(std::size_t index) const {
    return static_cast<int>(std::strtol(args.at(index).c_str(), nullptr, 10));
}

}  // namespace desktop
