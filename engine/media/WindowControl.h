#pragma once
#include <functional>

namespace engine {

// What the game may ask of the desktop window it runs in, put in place by the window's owner; without
// one (headless runs, tests, the phone) there is nothing to ask and available() says so.
class WindowControl {
  public:
    struct Handlers {
        std::function<bool()> isFullscreen;
        std::function<void(bool fullscreen)> setFullscreen;
    };

    static void install(const Handlers& handlers);
    static void uninstall();
    static bool available();
    // False without a window.
    static bool isFullscreen();
    // Nothing without a window.
    static void setFullscreen(bool fullscreen);

  private:
    static Handlers& handlers();
};

}  // namespace engine
