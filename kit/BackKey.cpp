/*
 * Turns key releases into closing a window, asking to quit, or quitting. No state is kept here:
 * the screen's children, looked up by tag on each release, tell which step comes next. With
 * nothing open, one release adds the confirmation and the next finds it and ends the game.
 */
#include "kit/BackKey.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/MenuItem.h"
#include "kit/CloseLayer.h"
#include "kit/GameWindow.h"
#include "kit/NativeLauncher.h"
#include "state/DataManager.h"

void BackKey::listen(engine::Node* screen) {
    auto* listener = engine::EventListenerKeyboard::create();
    // The screen is captured as a plain pointer; this holds because the listener is bound to that
    // same node and does not outlive it.
    listener->onKeyReleased = [screen](engine::KeyCode code, engine::Event*) { onKeyReleased(screen, code); };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
}

void BackKey::onKeyReleased(engine::Node* screen, engine::KeyCode code) {
    if (code == engine::KeyCode::Back) onBackReleased(screen);
    if (code == engine::KeyCode::Escape) onEscapeReleased(screen);
}

void BackKey::onEscapeReleased(engine::Node* screen) {
    // Over the exit confirmation a second press quits, as on the phone.
    if (screen->getChildByTag(CloseLayer::kTag) != nullptr || !GameWindow::isOpen(screen)) {
        onBackReleased(screen);
        return;
    }
    // Only a close button the player could press now: one behind a later window stays where it is.
    for (engine::Node* button : engine::KeyFocus::reachableButtons()) {
        auto* item = dynamic_cast<engine::MenuItem*>(button);
        // Both tests are needed: the list holds buttons of every kind, and only a menu item can be
        // activated.
        if (item == nullptr || item->getName() != kCloseButtonName) continue;
        // Runs the button's own callback, click sound included, instead of removing the window
        // directly. It may destroy nodes in the list, so the loop ends here.
        item->activate();
        return;
    }
}

void BackKey::onBackReleased(engine::Node* screen) {
    if (screen->getChildByTag(CloseLayer::kTag) != nullptr) {
        NativeLauncher::hideImobile();
        // Saving comes before the end of the main loop, since endApplication() does not save.
        DataManager::getInstance()->save();
        endApplication();
        return;
    }
    if (CloseLayer* layer = CloseLayer::create()) screen->addChild(layer, CloseLayer::kTag, CloseLayer::kTag);
}

void BackKey::endApplication() {
    engine::Director::getInstance()->end();
}
