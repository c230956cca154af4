#pragma once

namespace engine {

// Key codes delivered to key listeners. Back is the Android back key (6); the desktop maps Escape and
// Backspace to it.
enum class KeyCode : int {
    None = 0,
    Pause = 1,
    Back = 6,
    Enter = 35,
    Space = 59,
    LeftArrow = 26,
    RightArrow = 27,
    UpArrow = 28,
    DownArrow = 29,
    Menu = 15,
};

}  // namespace engine
