#pragma once
#include <string>

namespace engine {

// What the program was started with, for the game to read; filled by the desktop program before launch.
struct ApplicationOptions {
    // Writable directory (saves, settings), ending in '/'.
    std::string dataDir;
    // Asset search root, ending in '/'.
    std::string assetDir;
    // Scheme, host and port of the information endpoint; the build setting unless overridden.
    std::string infoUrl;
    // Rewarded videos are not offered (the stand-in activity has none to show).
    bool noVideo = false;
    // No window: frames run as fast as possible and draw only for screenshots.
    bool headless = false;
    // A play-through script drives the input.
    bool scripted = false;
    // The language asked for on the command line ("ja", "en"); "" leaves it to the settings.
    std::string language;
    // The system's language ("en" for LANG=en_GB.UTF-8), the first launch's choice; "" when unknown.
    std::string systemLanguage;
};

}  // namespace engine
