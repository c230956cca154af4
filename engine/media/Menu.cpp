/*
 * Lets one finger at a time press the menu's items, and can set them out in a column or a row.
 * onTouchBegan() claims a touch by its id, onTouchMoved() shifts the selection as the finger
 * slides, and onTouchEnded() activates the item selected last. m_trackedTouch is -1 when idle;
 * m_selectedItem can be null during a touch, while the finger is off the items.
 */
#include "engine/media/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/media/MenuItem.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAndInit<Menu>(items);
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        // Later items get a higher z, so where items overlap the later one is drawn in front and
        // is hit first.
        if (item != nullptr) addChild(item, z++);
    }
    return true;
}

// The touch id is kept when disabling during a touch, so that the touch's end or cancel still
// clears it.
void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled && m_selectedItem) {
        m_selectedItem->unselected();
        m_selectedItem = nullptr;
    }
}

void Menu::onEnter() {
    Layer::onEnter();
    registerListener();
}

void Menu::onExit() {
    if (m_selectedItem) {
        m_selectedItem->unselected();
        m_selectedItem = nullptr;
    }
    // A touch id left over here would make onTouchBegan() refuse every touch after the menu enters
    // again.
    m_trackedTouch = -1;
    Layer::onExit();
}

void Menu::registerListener() {
    // A director reset drops every listener; a menu that enters again then needs a new one.
    if (m_listener && m_listener->isRegistered()) return;
    m_listener = EventListenerTouchOneByOne::create();
    // A touch the menu accepts is not passed on to listeners behind it.
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    // Front-most first: the last drawn item is the one the finger sees.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space makes the hit area follow its scale and rotation.
        const Vec2 local = item->convertToNodeSpace(touch->getLocation());
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is turned away while the first is tracked.
    if (m_trackedTouch != -1 || !m_enabled || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) return false;
    m_trackedTouch = touch->getId();
    m_selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    MenuItem* item = itemForTouch(touch);
    // Without this, each small move within one item would select it again. Sliding off gives null
    // but keeps the touch, so sliding back on selects anew.
    if (item == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = item;
    if (item != nullptr) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    m_trackedTouch = -1;
    // The selection and the id are cleared before activation, so whatever the item's action does
    // to the menu finds it idle.
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    m_selectedItem = nullptr;
    if (!item) return;
    item->unselected();
    // Activation may remove the menu itself; this call holds the item, the dispatcher holds the listener.
    if (m_enabled && item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    m_trackedTouch = -1;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one padding too many that the loop adds. Heights 40 and 60
    // with padding 10 total 110, so y starts at 55 and the centres land at 35 and -25. The first
    // child is at the top, and positions are taken as item centres.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // The same sum from left to right: widths 100 and 50 with padding 20 total 170, so x starts at
    // -85 and the centres land at -35 and 60.
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

}  // namespace engine
