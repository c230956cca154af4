#pragma once

class GameWindow;
namespace engine {
class MenuItem;
class Node;
}  // namespace engine

// The desktop's options window, reached from the sound settings of the title and the battle: music and
// effects levels as sliders (AudioManager's levels; the settings' switches are the same setting at 0
// and at the last level), fullscreen on or off while the game has a window (engine::WindowControl), the
// key help, and the game's end by way of the exit confirmation. A window of the screen like any other
// (tag 205): Escape and its close button close it. Each row is one entry of the row list in the source,
// so a setting is added by adding a row.
class OptionsWindow {
  public:
    static constexpr const char* kName = "OptionsWindow";
    static constexpr const char* kKeyHelpName = "KeyHelpWindow";

    // Opens the window on screen (its main layer); the open window, if any, is closed first.
    static void open(engine::Node* screen);
    // The key help in place of the options; its close button brings the options back.
    static void openKeyHelp(engine::Node* screen);
    // "OptionBtn" at the top-left corner of a settings window: opens the options in its place.
    static engine::MenuItem* addOpener(const GameWindow& settings, engine::Node* screen);
};
