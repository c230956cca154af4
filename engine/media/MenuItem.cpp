#include "engine/media/MenuItem.h"

#include "engine/core/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
    return createAndInit<MenuItem>(callback);
}

bool MenuItem::init(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove this item (a window closing itself); keep it alive until it returns.
    RefPtr<MenuItem> keepAlive(this);
    Callback callback = m_callback;
    callback(this);
}

Rect MenuItem::rect() const {
    return getBoundingBox();
}

}  // namespace engine
