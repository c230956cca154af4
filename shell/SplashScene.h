#pragma once
#include "engine/core/Layer.h"
#include "engine/core/Size.h"

namespace engine {
class Scene;
}

// The maker's splash, the first screen of every launch; after 1.5 s it fades into the loading screen.
// Lives inside its scene until the loading screen replaces it; ignores the back key.
class SplashScene : public engine::Layer {
  public:
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.5f;

    static engine::Scene* createScene();
    static SplashScene* create();
    bool init() override;
    const char* className() const override { return "SplashScene"; }

    void gameStart(float dt);

    SplashScene() = default;

  private:
    engine::Size m_visibleSize;
    engine::Size m_winSize;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
};
