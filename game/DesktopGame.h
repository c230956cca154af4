#pragma once
#include <optional>

#include "kit/ScreenId.h"
#include "shell/AppDelegate.h"

// The game as the desktop program runs it. On a phone the activity exists before it loads the game; on
// the desktop its stand-in is put in place at the same moment, once the launch options it reads are known.
// With a start screen the game opens there from the saved state instead of at the splash.
class DesktopGame : public AppDelegate {
  public:
    explicit DesktopGame(std::optional<ScreenId> startScene = std::nullopt) : m_startScene(startScene) {}

    bool applicationDidFinishLaunching() override;
    // The phone's activity runs the return-advertisement check itself once it is back on screen; its
    // stand-in does the same, after the game's own foreground sequence.
    void applicationWillEnterForeground() override;

  private:
    std::optional<ScreenId> m_startScene;
};
