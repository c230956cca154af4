#pragma once
#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"

namespace desktop {

// Turns the program's arguments into options; never exits the process itself.
class CommandLine {
  public:
    enum class Outcome { Run, Help, Version, Error };
    struct Result {
        Outcome outcome = Outcome::Run;
        DesktopOptions options;
        std::string error;
    };

    // `environment` answers getenv-style lookups (XDG_DATA_HOME, HOME); defaults are resolved here.
    using Environment = std::string (*)(const char* name);
    static Result parse(const std::vector<std::string>& args, Environment environment = systemEnvironment);
    static std::string usage();
    // The language of the system's messages ("en" for LANG=en_GB.UTF-8); "" for C, POSIX or none set.
    static std::string systemLanguage(Environment environment);
    static std::string systemEnvironment(const char* name);
    // The XDG data directory of the game: $XDG_DATA_HOME/quillmoor/ or ~/.local/share/quillmoor/.
    static std::string defaultDataDir(Environment environment);
    // The desktop's settings directory: $XDG_CONFIG_HOME/quillmoor/ or ~/.config/quillmoor/.
    static std::string defaultConfigDir(Environment environment);
    // Found from where the program itself is, so an installed or moved copy needs no build path: the
    // installed share/games/quillmoor/ beside bin/, else the built asset tree beside the program's folder.
    static std::vector<std::string> defaultAssetSearchPath();
    static std::vector<std::string> assetSearchPathFor(const std::string& programDir);
    // The folder holding the running program, from /proc/self/exe; "" when it cannot be told.
    static std::string programDir();
};

}  // namespace desktop
