/*
 * Keeps a scene's key-focus state in a child node and draws it: a wash over the hovered button and
 * a four-bar frame around the focused one. of() finds the marker by name in the running scene or
 * adds it there. draw() asks KeyFocus, on each call, whether those buttons can still be reached,
 * so stored nodes may go stale without being cleared.
 */
#include "engine/media/FocusMarker.h"

#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/core/Scene.h"
#include "engine/media/KeyFocus.h"

namespace engine {

FocusMarker* FocusMarker::create() {
    return createAndInit<FocusMarker>();
}

FocusMarker* FocusMarker::of(bool make) {
    Scene* scene = Director::getInstance()->getRunningScene();
    // A transition is itself the running scene while it lasts; a marker added to it would not
    // belong to the screen being shown.
    if (scene == nullptr || scene->asTransition() != nullptr) return nullptr;
    if (auto* marker = dynamic_cast<FocusMarker*>(scene->getChildByName(kName))) return marker;
    if (!make) return nullptr;
    FocusMarker* marker = create();
    if (marker != nullptr) scene->addChild(marker, kZOrder, kName);
    return marker;
}

Node* FocusMarker::focused() const {
    // A button removed since (its window closed) is no longer focused.
    return m_focused && m_focused->isRunning() ? m_focused.get() : nullptr;
}

void FocusMarker::hold(Node* node, KeyCode key) {
    m_held = node;
    m_heldBy = key;
}

void FocusMarker::letGo() {
    m_held = nullptr;
    m_heldBy = KeyCode::None;
}

void FocusMarker::draw(DrawContext& context, const AffineTransform& world, const DrawState&) {
    // The wash does not depend on m_shown. It appears only if the button found at the centre is
    // this very one, so a covered button gets none.
    if (m_hovered && m_hovered->isRunning() &&
        KeyFocus::buttonAt(m_hovered->getWorldBoundingBox().center()) == m_hovered.get()) {
        const Rect box = m_hovered->getWorldBoundingBox();
        context.drawColorRect(world * AffineTransform::translation(box.getMinX(), box.getMinY()), box.size,
                              kHoverColor);
    }
    if (!m_shown) return;
    // Nothing shows on a button a window has covered since.
    const Node* target = KeyFocus::shownFocus();
    // The null test is needed as well: with no focus on either side the two pointers are equal.
    if (target != this->focused() || target == nullptr) return;
    const Rect box = target->getWorldBoundingBox();
    // The frame lies outside the button. A box at (100, 50) sized 80 by 30 gives left 93, bottom
    // 43, width 94 and height 44; the top bar then starts at y 83, 3 above the box.
    const float left = box.getMinX() - kMargin - kThickness;
    const float bottom = box.getMinY() - kMargin - kThickness;
    const float width = box.size.width + 2 * (kMargin + kThickness);
    const float height = box.size.height + 2 * (kMargin + kThickness);
    // The scene's space is the design space; the marker sits at its origin.
    auto bar = [&](float x, float y, float w, float h) {
        context.drawColorRect(world * AffineTransform::translation(x, y), Size(w, h), kColor);
    };
    bar(left, bottom, width, kThickness);
    bar(left, bottom + height - kThickness, width, kThickness);
    bar(left, bottom, kThickness, height);
    bar(left + width - kThickness, bottom, kThickness, height);
}

}  // namespace engine
