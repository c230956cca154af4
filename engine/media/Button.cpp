/*
 * Shows one of up to three child sprites according to the button's state and turns a touch or a
 * key press into callbacks. m_trackedTouch ties it together: -1 means free, otherwise it holds the
 * one finger or the key focus that has the button, and input from others is ignored. The touch
 * handlers pass the touch to the nearest scroll view, update their state and call notify() last,
 * since a callback may change or remove the button.
 */
#include "engine/media/Button.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Sprite.h"

namespace engine {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createAndInit<Button>(normal, pressed, disabled);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The pictures are children, so a tint or fade set on the button reaches them only by
    // cascading.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    loadTextures(normal, pressed, disabled);
    return true;
}

Node::Description Button::describe() const {
    return m_normal ? Description{m_normal->getPictureName(), ""} : Description{};
}

Sprite* Button::makePicture(const std::string& name) {
    if (name.empty()) return nullptr;
    Sprite* sprite = Sprite::create(name);
    if (sprite == nullptr) return nullptr;
    // Order -1 draws the picture behind children added with the default order, such as a caption.
    addChild(sprite, -1);
    return sprite;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    // The old sprites are removed before the pointers are overwritten; otherwise they would stay
    // as children that updatePictures() can no longer hide.
    for (Sprite* old : {m_normal, m_pressed, m_disabled}) {
        if (old != nullptr) removeChild(old, true);
    }
    m_normal = makePicture(normal);
    m_pressed = makePicture(pressed);
    m_disabled = makePicture(disabled);
    // The normal picture alone sets the button's size, and so its touch area. The others are
    // centred on it: with a normal picture of 200 x 80, all sit at (100, 40).
    const Size size = m_normal ? m_normal->getContentSize() : Size::ZERO;
    setContentSize(size);
    for (Sprite* picture : {m_normal, m_pressed, m_disabled}) {
        if (picture != nullptr) picture->setPosition(size.width / 2, size.height / 2);
    }
    updatePictures();
}

void Button::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    // A listener already made is updated at once; one made later takes m_swallow in onEnter().
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

void Button::setEnabled(bool enabled) {
    m_enabled = enabled;
    // The tracked touch is kept, so a button disabled under a finger still reports the lift, as
    // CANCELED.
    if (!enabled) m_highlighted = false;
    updatePictures();
}

void Button::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    updatePictures();
}

void Button::updatePictures() {
    // The normal picture is the fallback when the one for the current state does not exist. A
    // disabled button does not show the pressed picture.
    Sprite* shown = m_normal;
    if (!m_enabled && m_disabled != nullptr) {
        shown = m_disabled;
    } else if (m_enabled && m_highlighted && m_pressed != nullptr) {
        shown = m_pressed;
    }
    for (Sprite* picture : {m_normal, m_pressed, m_disabled}) {
        if (picture != nullptr) picture->setVisible(picture == shown);
    }
}

void Button::onEnter() {
    Node::onEnter();
    // Entering again with a listener still registered must not add a second one. One that is no
    // longer registered is replaced by a new one.
    if (m_listener && m_listener->isRegistered()) return;
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(m_swallow);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

// Finds the nearest list only, which is the one that scrolls; hitTest() checks all of them.
ScrollView* Button::enclosingScrollView() const {
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* list = dynamic_cast<ScrollView*>(node)) return list;
    }
    return nullptr;
}

bool Button::hitTest(const Vec2& worldPoint) const {
    // The button's own area is tested in its local space, so its position and scale are taken into
    // account; the lists' windows are compared in world space.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        auto* list = dynamic_cast<ScrollView*>(node);
        if (list != nullptr && !list->getWorldBoundingBox().containsPoint(worldPoint)) return false;
    }
    return true;
}

void Button::notify(TouchEventType type) {
    // Holds a reference so that the button outlives a callback that removes it.
    RefPtr<Button> keepAlive(this);
    if (m_touchCallback) {
        // The copy keeps the running function alive if the callback installs another listener in
        // its place. The click callback is read only afterwards, so one set during the touch
        // callback already counts.
        TouchCallback callback = m_touchCallback;
        callback(this, type);
    }
    if (type == TouchEventType::ENDED && m_clickCallback) {
        ClickCallback callback = m_clickCallback;
        callback(this);
    }
}

void Button::keyDown() {
    // A key press is refused while a finger or an earlier key press holds the button.
    if (m_trackedTouch != -1 || !m_enabled || !m_touchEnabled) return;
    m_trackedTouch = kKeyTouch;
    m_beganAt = m_movedAt =
        convertToWorldSpace(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    setHighlighted(true);
    notify(TouchEventType::BEGAN);
}

void Button::keyUp(bool pressed) {
    // Does nothing unless keyDown() took the button, so a stray release cannot end a finger's
    // touch.
    if (m_trackedTouch != kKeyTouch) return;
    m_trackedTouch = -1;
    m_endedAt = m_movedAt;
    setHighlighted(false);
    // A button disabled while the key was down reports CANCELED, as it does for a finger.
    notify(pressed && m_enabled ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

bool Button::onTouchBegan(Touch* touch) {
    // Returning false leaves the touch unclaimed. This also turns away a second finger while the
    // first holds the button.
    if (m_trackedTouch != -1 || !m_enabled || !m_touchEnabled || !isVisibleInTree()) return false;
    if (!hitTest(touch->getLocation())) return false;
    m_trackedTouch = touch->getId();
    m_beganAt = m_movedAt = touch->getLocation();
    setHighlighted(true);
    if (ScrollView* list = enclosingScrollView()) list->interceptTouchBegan(touch);
    notify(TouchEventType::BEGAN);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    m_movedAt = touch->getLocation();
    // The list moves first, so the highlight follows the button to where it now is.
    if (ScrollView* list = enclosingScrollView()) list->interceptTouchMoved(touch);
    setHighlighted(hitTest(touch->getLocation()));
    notify(TouchEventType::MOVED);
}

void Button::onTouchEnded(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    // Released before the callbacks run, so a callback can already start a new press.
    m_trackedTouch = -1;
    m_endedAt = touch->getLocation();
    if (ScrollView* list = enclosingScrollView()) list->interceptTouchEnded(touch);
    // Tested after the list has handled the lift, so it uses the button's position at that moment.
    const bool inside = m_enabled && hitTest(m_endedAt);
    setHighlighted(false);
    notify(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Button::onTouchCancelled(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    m_trackedTouch = -1;
    m_endedAt = touch->getLocation();
    if (ScrollView* list = enclosingScrollView()) list->interceptTouchCancelled(touch);
    setHighlighted(false);
    // A cancelled touch does not click, even if the finger is still over the button.
    notify(TouchEventType::CANCELED);
}

}  // namespace engine
