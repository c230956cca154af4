#pragma once
#include <optional>

namespace engine {

// Where and how big the desktop window is, in window points: the windowed size and position (kept while
// fullscreen or maximised, so leaving either goes back to them), and whether it is maximised or fullscreen
// on the desktop.
struct WindowPlacement {
    int width = 576;
    int height = 768;
    // Unset: centred on the display.
    std::optional<int> x;
    std::optional<int> y;
    bool maximised = false;
    bool fullscreen = false;

    bool operator==(const WindowPlacement& other) const = default;
};

}  // namespace engine
