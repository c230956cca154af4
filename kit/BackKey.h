#pragma once

namespace engine {
class Node;
}

// The Android back key as every screen handles it: it never navigates. The first release opens the
// exit confirmation (a CloseLayer under tag 206 of the screen); a release while it is open saves and
// ends the application. Every other key is ignored. While a SaveFailureNotice is open it takes the release
// first, and the screen never sees it.
class BackKey {
  public:
    // Registers the key listener on screen (the screen's main layer); it lives as long as screen.
    static void listen(engine::Node* screen);
    // What one release of the back key does on screen.
    static void onBackReleased(engine::Node* screen);
    // Ends the engine's main loop; the caller has saved already.
    static void endApplication();
};
