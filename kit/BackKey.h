#pragma once
#include <functional>

#include "engine/core/KeyCode.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

// The Android back key as every screen handles it: it never navigates. The first release opens the
// exit confirmation (a CloseLayer under tag 206 of the screen); a release while it is open saves and
// ends the application. A desktop's Escape (and Backspace) goes back instead: over the exit
// confirmation it answers "No"; it closes the screen's open window the way its close button
// ("CloseBtn") does, and does nothing over a window without one (a reward that asks for an answer);
// with no window open it presses the screen's way back (a MenuItem with FocusRole::Back), and only a
// screen without one (the title) gets the back key. Every other key is ignored. While a
// SaveFailureNotice is open it takes the release first, and the screen never sees it.
class BackKey {
  public:
    static constexpr const char* kCloseButtonName = "CloseBtn";

    // Registers the key listener on screen (the screen's main layer); it lives as long as screen.
    static void listen(engine::Node* screen);
    // What one release of a key does on screen (only the back key and Escape do anything).
    static void onKeyReleased(engine::Node* screen, engine::KeyCode code);
    // What one release of the back key does on screen.
    static void onBackReleased(engine::Node* screen);
    // What one release of the desktop's Escape does on screen.
    static void onEscapeReleased(engine::Node* screen);
    // Ends the engine's main loop; the caller has saved already.
    static void endApplication();

  private:
    // Activates the first button the player could press now that is wanted; whether there was one.
    static bool pressReachable(const std::function<bool(const engine::MenuItem&)>& wanted);
};
