/*
 * Shared groundwork for the screens: it measures the visible area, wires up key and touch input,
 * and builds the background, header, arrows and buttons they have in common. initScreen() comes
 * first, because the placing methods read the size and origin it stores. Buttons run a callback,
 * with or without the click sound, and screen changes go through goTo() to the router. Where a
 * helper adds a picture to the layer, the tag it is given is also its z-order, so the caller's
 * tags decide what covers what.
 */
#include "kit/ScreenLayer.h"

#include <algorithm>

#include "engine/core/Blink.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/RepeatForever.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Sprite.h"
#include "engine/media/WindowControl.h"
#include "kit/AudioManager.h"
#include "kit/BackKey.h"
#include "kit/GameLabel.h"
#include "kit/ScreenRouter.h"
#include "phone/NativeLauncher.h"

// When the base init fails, nothing is measured or reported and the caller must give up too. A
// null screenName skips only the report.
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

// The listener is registered against this layer and hands each released key to onKeyReleased(),
// which leaves the decision to BackKey.
void ScreenLayer::listenForKeys() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Does nothing where there is no window control. Neither listener is removed after the first call,
// so skip must bear being called again, for instance by a click followed by Enter.
void ScreenLayer::skipOnClickOrKey(const std::function<void()>& skip) {
    if (!engine::WindowControl::available()) return;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [skip](engine::Touch*, engine::Event*) {
        skip();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = engine::EventListenerKeyboard::create();
    // Reacts to the press, whereas listenForKeys() reacts to the release: on a screen using both,
    // one Escape reaches skip first and the back key handling afterwards.
    keys->onKeyPressed = [skip](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::Enter || code == engine::KeyCode::Space ||
            code == engine::KeyCode::Escape)
            skip();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void ScreenLayer::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
    BackKey::onKeyReleased(this, keyCode);
}

// The origin has to be added because the visible area need not start at zero: origin (0, 60) and
// size 640 x 960 give (320, 540).
engine::Vec2 ScreenLayer::visibleCentre() const {
    return engine::Vec2(m_originX + m_visibleSize.width / 2, m_originY + m_visibleSize.height / 2);
}

void ScreenLayer::addBackground(const std::string& picture, int backgroundTag, int overlayTag,
                                const std::string& backgroundName, const std::string& overlayName) {
    const engine::Vec2 centre = visibleCentre();
    auto* background = engine::Sprite::create(picture);
    background->setPosition(centre);
    background->setName(backgroundName);
    addChild(background, backgroundTag, backgroundTag);
    auto* overlay = engine::Sprite::create("Battle/l_bg.png");
    overlay->setPosition(centre);
    overlay->setName(overlayName);
    addChild(overlay, overlayTag, overlayTag);
}

// Anchored by its top edge, so the bar hangs from the top of the visible area whatever the
// picture's height.
engine::Sprite* ScreenLayer::addHeaderBar(const std::string& picture, int tag, const std::string& name) {
    auto* header = engine::Sprite::create(picture);
    header->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    header->setPosition(visibleCentre().x, m_originY + m_visibleSize.height);
    header->setName(name);
    addChild(header, tag, tag);
    return header;
}

// The bar is placed first, since the back button and the title both take their positions from its
// box.
engine::Sprite* ScreenLayer::addHeaderWithBack(const std::string& title, ScreenId back,
                                               const HeaderTags& tags) {
    constexpr float kBackInset = 10.0f;
    auto* header = addHeaderBar("Equip/s_header_bg.png", tags.bar, "Header");
    const engine::Rect headerBox = header->getBoundingBox();

    auto* backButton = clickButton("BackBtn", "Equip/return_btn.png", [back] { goTo(back); });
    backButton->setFocusRole(engine::MenuItem::FocusRole::Back);
    backButton->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    backButton->setPosition(headerBox.getMinX() + kBackInset, headerBox.getMidY());
    addChild(menuAtOrigin({backButton}, "BackMenu"), tags.backMenu, tags.backMenu);

    auto* label = GameLabel::create(title, 30);
    // Centred on the bar, so as wide as the room between the back button and the bar's other end allows.
    const float room = std::min(headerBox.getMidX() - backButton->getBoundingBox().getMaxX(),
                                headerBox.getMaxX() - kBackInset - headerBox.getMidX());
    // Twice the smaller side, as the label grows equally both ways from the middle. With a bar
    // from 0 to 640 and the button ending at 110, the sides are 210 and 310, so the title gets
    // 420.
    label->setMaxWidth(2 * room);
    label->setPosition(headerBox.getMidX(), headerBox.getMidY());
    label->setName("TitleLabel");
    addChild(label, tags.title, tags.title);
    return header;
}

engine::Sprite* ScreenLayer::addBlinkingArrow(const engine::Vec2& tip, int tag, const std::string& name) {
    auto* arrow = engine::Sprite::create("arrow.png");
    arrow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    arrow->setPosition(tip);
    arrow->setName(name);
    addChild(arrow, tag, tag);
    arrow->runAction(engine::RepeatForever::create(engine::Blink::create(2.0f, 5)));
    return arrow;
}

// The arrow is first put on top of the target at full size and its box tested against others; only
// an overlap moves it inside. The rectangles must be in this layer's coordinates, like the arrow's
// own box.
engine::Sprite* ScreenLayer::addBlinkingArrowAt(const engine::Rect& target,
                                                const std::vector<engine::Rect>& others, int tag,
                                                const std::string& name) {
    engine::Sprite* arrow = addBlinkingArrow(engine::Vec2(target.getMidX(), target.getMaxY()), tag, name);
    const engine::Rect above = arrow->getBoundingBox();
    const bool blocked = std::any_of(others.begin(), others.end(), [&above](const engine::Rect& other) {
        return other.intersectsRect(above);
    });
    if (!blocked) return arrow;
    // The label runs along the lower edge, so the upper half is free of it.
    const float room = target.size.height / 2;
    // Shrinks to fit but never enlarges: for a target 100 high the room is 50, so an arrow 80 high
    // is scaled to 0.625 and one 40 high keeps its size.
    arrow->setScale(std::min(1.0f, room / above.size.height));
    arrow->setPosition(target.getMidX(), target.getMaxY() - room);
    return arrow;
}

engine::Menu* ScreenLayer::menuAtOrigin(const std::vector<engine::MenuItem*>& items,
                                        const std::string& name) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    // With the menu at zero, item positions read as coordinates of the menu's parent, which lets
    // addHeaderWithBack() set the button by the header's box.
    menu->setPosition(engine::Vec2::ZERO);
    menu->setName(name);
    return menu;
}

// The press callback must not be empty, as it is called without a check.
engine::MenuItemImage* ScreenLayer::button(const std::string& name, const std::string& picture,
                                           std::function<void()> press) {
    auto* item = engine::MenuItemImage::createWithPressedLook(picture, [press](engine::Ref*) { press(); });
    item->setName(name);
    return item;
}

engine::MenuItemImage* ScreenLayer::clickButton(const std::string& name, const std::string& picture,
                                                std::function<void()> press) {
    return button(name, picture, [press] {
        AudioManager::getInstance()->clickSe();
        press();
    });
}

void ScreenLayer::goTo(ScreenId screen, float fadeSeconds) {
    ScreenRouter::getInstance().goTo(screen, fadeSeconds);
}

// The box is in the coordinates of the node's parent, so results compare directly only between
// nodes sharing one.
float ScreenLayer::topOf(const engine::Node* node) {
    return node->getBoundingBox().getMaxY();
}

float ScreenLayer::bottomOf(const engine::Node* node) {
    return node->getBoundingBox().getMinY();
}
