#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/ApplicationOptions.h"

namespace desktop {

// Everything the command line chose; `app` is handed on to the game unchanged.
struct DesktopOptions {
    engine::ApplicationOptions app;
    // Where assets are looked up, first match wins; app.assetDir is the first entry.
    std::vector<std::string> assetSearchPath;
    std::string scriptPath;
    std::optional<std::uint32_t> seed;
    std::optional<std::int32_t> clock;
    bool fullscreen = false;
    // Window size as a factor of the 768 x 1024 design; a window, not the design, is scaled.
    double scale = 0.75;
    // Set by --scale, --window-size or --fullscreen: the command line, not the remembered window, decides.
    bool windowChosen = false;
    // --window-size: the window in points (headless: the offscreen drawable in pixels).
    std::optional<int> windowWidth;
    std::optional<int> windowHeight;
    // The desktop's own settings (the window's place), ending in '/': $XDG_CONFIG_HOME/quillmoor/.
    std::string configDir;
    engine::LogLevel logLevel = engine::LogLevel::Info;
};

}  // namespace desktop
