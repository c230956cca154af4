/*
 * Centres one picture and moves on to the loading screen when the timer ends or at the first click
 * or key.
 */
#include "shell/SplashScene.h"

#include "engine/media/Sprite.h"
#include "kit/ScreenRouter.h"

bool SplashScene::init() {
    // The maker's splash counts as no screen view.
    if (!initScreen(nullptr)) return false;

    auto* splash = engine::Sprite::create("splash.png");
    splash->setPosition(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height / 2);
    splash->setName("Splash");
    addChild(splash);

    scheduleOnce([this](float dt) { gameStart(dt); }, kShowSeconds, "gameStart");
    skipOnClickOrKey([this] {
        // The pending timer is the latch: once it has fired or been cancelled, further presses do
        // nothing.
        if (!isScheduled("gameStart")) return;
        unschedule("gameStart");
        gameStart(0);
    });
    return true;
}

void SplashScene::gameStart(float) {
    ScreenRouter::getInstance().goTo(ScreenId::Loading, kFadeSeconds);
}
