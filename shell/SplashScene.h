#pragma once
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"

// The maker's splash, the first screen of every launch; after 1.5 s it fades into the loading screen.
// Lives inside its scene until the loading screen replaces it; ignores the back key.
class SplashScene : public ScreenLayer, public ScreenCreation<SplashScene> {
  public:
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.5f;

    // engine::Layer has a create() of its own.
    using ScreenCreation<SplashScene>::create;
    bool init() override;
    const char* className() const override { return "SplashScene"; }

    void gameStart(float dt);

    SplashScene() = default;
};
