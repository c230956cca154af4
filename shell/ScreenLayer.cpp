/*
 * Gives a screen its layout measurements and an optional key listener. A derived init calls
 * initScreen first, because positions are computed from the sizes and origin it stores; a null
 * name sends no screen view.
 */
#include "shell/ScreenLayer.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "shell/NativeLauncher.h"

bool ScreenLayer::initScreen(const char* screenName) {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    m_visibleSize = director->getVisibleSize();
    m_winSize = director->getWinSize();
    m_originX = director->getVisibleOrigin().x;
    m_originY = director->getVisibleOrigin().y;
    if (screenName != nullptr) NativeLauncher::sendScreen(screenName);
    return true;
}

void ScreenLayer::listenForKeys() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The default for listenForKeys: a released key has no effect.
void ScreenLayer::onKeyReleased(engine::KeyCode, engine::Event*) {}
