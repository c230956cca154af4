/*
 * Routes a released key to what the screen shows at that moment. Escape tries the exit
 * confirmation, then an open window, then the screen's own way back, and falls to the back key's
 * handling when none applies. The back key looks only for the confirmation: it opens one, or saves
 * and ends the application if one is open.
 */
#include "kit/BackKey.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/MenuItem.h"
#include "kit/CloseLayer.h"
#include "kit/GameWindow.h"
#include "phone/NativeLauncher.h"
#include "state/DataManager.h"

void BackKey::listen(engine::Node* screen) {
    auto* listener = engine::EventListenerKeyboard::create();
    // The screen is captured as a bare pointer, which holds because the listener is tied to that
    // node.
    listener->onKeyReleased = [screen](engine::KeyCode code, engine::Event*) { onKeyReleased(screen, code); };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
}

void BackKey::onKeyReleased(engine::Node* screen, engine::KeyCode code) {
    if (code == engine::KeyCode::Back) onBackReleased(screen);
    if (code == engine::KeyCode::Escape) onEscapeReleased(screen);
}

void BackKey::onEscapeReleased(engine::Node* screen) {
    if (auto* question = dynamic_cast<CloseLayer*>(screen->getChildByTag(CloseLayer::kTag))) {
        question->answerNo();
        return;
    }
    if (GameWindow::isOpen(screen)) {
        // The result is ignored on purpose: a window without a close button takes the key, and
        // nothing behind it is pressed.
        pressReachable([](const engine::MenuItem& item) { return item.getName() == kCloseButtonName; });
        return;
    }
    if (pressReachable([](const engine::MenuItem& item) {
            return item.getFocusRole() == engine::MenuItem::FocusRole::Back;
        }))
        return;
    onBackReleased(screen);
}

bool BackKey::pressReachable(const std::function<bool(const engine::MenuItem&)>& wanted) {
    // Only a button the player could press now: one behind a later window stays where it is.
    for (engine::Node* button : engine::KeyFocus::reachableButtons()) {
        auto* item = dynamic_cast<engine::MenuItem*>(button);
        if (item == nullptr || !wanted(*item)) continue;
        item->activate();
        // Stops at the first match, so one release presses one button at most.
        return true;
    }
    return false;
}

void BackKey::onBackReleased(engine::Node* screen) {
    if (screen->getChildByTag(CloseLayer::kTag) != nullptr) {
        NativeLauncher::hideImobile();
        // Comes before endApplication(), which does not save.
        DataManager::getInstance()->save();
        endApplication();
        return;
    }
    // The tag is how the next release finds the open confirmation. If none could be created, that
    // release tries again.
    if (CloseLayer* layer = CloseLayer::create()) screen->addChild(layer, CloseLayer::kTag, CloseLayer::kTag);
}

void BackKey::endApplication() {
    engine::Director::getInstance()->end();
}
