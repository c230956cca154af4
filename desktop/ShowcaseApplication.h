#pragma once
#include "engine/media/Application.h"

namespace desktop {

// Stands in for the game's application until its start-up exists: shows the showcase scene.
class ShowcaseApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillQuit() override;
};

}  // namespace desktop
