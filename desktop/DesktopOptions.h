#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
};

}  // namespace desktop
