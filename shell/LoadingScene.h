#pragma once
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"

namespace engine {
class ProgressTimer;
}  // namespace engine

// The loading screen of every launch: the title music starts, the bar climbs by 20 each second, the
// banners appear after 1 s, and at the sixth step the player goes on to the title (or, in the middle of
// the tutorial, back to the tutorial's screen). Lives inside its scene until replaced; ignores the back key.
class LoadingScene : public ScreenLayer, public ScreenCreation<LoadingScene> {
  public:
    static constexpr int kBackgroundTag = 5;
    static constexpr int kOverlayTag = 6;
    static constexpr int kBarTag = 7;
    static constexpr int kBarFrameTag = 8;
    static constexpr int kBannerTag = 9;
    static constexpr float kBarStep = 20.0f;
    static constexpr float kBarStepSeconds = 0.3f;
    static constexpr float kAdDelay = 1.0f;
    static constexpr float kFadeSeconds = 0.3f;

    // engine::Layer has a create() of its own.
    using ScreenCreation<LoadingScene>::create;
    bool init() override;
    const char* className() const override { return "LoadingScene"; }

    void showBar();
    void updateBar();
    void gameStart();
    void showAd(float dt);
    void update(float dt) override;

    LoadingScene() = default;

  private:
    void showOrvoAdBanner();
    void startTutorialBattle();

    // Seconds since the last bar step.
    float m_elapsed = 0.0f;
    bool m_leaving = false;
};
