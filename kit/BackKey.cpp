#include "kit/BackKey.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "kit/CloseLayer.h"
#include "kit/NativeLauncher.h"
#include "state/DataManager.h"

void BackKey::listen(engine::Node* screen) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [screen](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::Back) onBackReleased(screen);
    };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
}

void BackKey::onBackReleased(engine::Node* screen) {
    if (screen->getChildByTag(CloseLayer::kTag) != nullptr) {
        NativeLauncher::hideImobile();
        DataManager::getInstance()->save();
        endApplication();
        return;
    }
    if (CloseLayer* layer = CloseLayer::create()) screen->addChild(layer, CloseLayer::kTag, CloseLayer::kTag);
}

void BackKey::endApplication() {
    engine::Director::getInstance()->end();
}
