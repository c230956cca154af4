#pragma once

namespace engine {

// Key codes delivered to key listeners. Back is the Android back key (6); a desktop's Escape and
// Backspace arrive as Escape, which the game answers the way a PC player expects (docs/keyboard.md).
// Enter also stands for a game controller's A button, Escape for its B button, the arrows for its d-pad.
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
    Escape = 100,
    Tab = 101,
    // Shift+Tab: the focus moves backwards.
    BackTab = 102,
    F11 = 103,
};

}  // namespace engine
