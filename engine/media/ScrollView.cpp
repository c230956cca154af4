/*
 * Shows part of a larger inner container and moves that container by finger, wheel or code.
 * Touches arrive from the view's own listener or from widgets inside it, and both routes share
 * beginDrag, moveDrag and endDrag, with m_trackedTouch naming the one finger that counts. On
 * release, endDrag picks a spring back, a glide or rest, and update carries the motion on frame by
 * frame until isScrolling turns false. Position changes go through moveInner, which keeps the
 * scroll bar in step.
 */
#include "engine/media/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color4B.h"
#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/media/Renderer.h"

namespace engine {
namespace {
// A flick keeps gliding while faster than this (points per second).
constexpr float kMinGlideSpeed = 20.0f;
// Share of the gliding speed kept after one second.
constexpr float kGlideDecayPerSecond = 0.05f;
// Share of the way back that a bounced list covers per second (as an exponential approach).
constexpr float kSpringPerSecond = 0.9995f;
// Dragging past an end with bounce on moves the list this much per point of finger travel.
constexpr float kOverscrollResistance = 0.5f;
// The largest 32-bit int, so no sibling can have a higher z order than the bar.
constexpr int kScrollBarZ = 0x7FFFFFFF;
}  // namespace

// A plain filled rectangle. Its size, place and colour are set by updateScrollBar.
class ScrollView::ScrollBar : public Node {
  public:
    static ScrollBar* create() { return createAndInit<ScrollBar>(); }
    const char* className() const override { return "ScrollBar"; }
    void draw(DrawContext& context, const AffineTransform& world, const DrawState& state) override {
        context.drawColorRect(world, getContentSize(), Color4B(state.color, state.opacity));
    }
};

ScrollView* ScrollView::create() {
    return createAndInit<ScrollView>();
}

bool ScrollView::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    m_inner = Node::create();
    m_inner->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    m_inner->setName("InnerContainer");
    // Node::addChild is named explicitly because ScrollView::addChild would put the container into
    // itself.
    Node::addChild(m_inner, 0);
    setScrollBarEnabled(true);
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // The size can be set before init has made the container.
    if (m_inner == nullptr) return;
    // Passing the container its own size refits it to the new view and clamps its position again.
    setInnerContainerSize(m_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    const Size old = m_inner->getContentSize();
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // The top edge is held because lists are read from the top. With a view of 100 and a container
    // of 300 at y -200, the top is at 100; growing to 500 moves y to -400. A container that had no
    // height yet starts with its top in view.
    const float top = m_inner->getPositionY() + old.height;
    m_inner->setContentSize(fitted);
    moveInner(clamped(
        Vec2(m_inner->getPositionX(), old.height > 0 ? top - fitted.height : view.height - fitted.height)));
}

const Size& ScrollView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

// Ends a glide or spring, which would otherwise move the container away again. The position is
// applied as given, without clamping. A drag in progress goes on from the new place, since it adds
// deltas.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    m_velocity = Vec2::ZERO;
    m_springing = false;
    moveInner(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return m_inner->getPosition();
}

void ScrollView::jumpToTop() {
    // The top shows at the lowest y: a view of 100 over a container of 300 gives -200.
    setInnerContainerPosition(Vec2(m_inner->getPositionX(), minPosition().y));
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition(Vec2(m_inner->getPositionX(), maxPosition().y));
}

void ScrollView::scrollBy(const Vec2& delta) {
    // A finger on the list takes precedence, so the call is ignored during a drag.
    if (m_direction == Direction::NONE || m_trackedTouch != -1) return;
    m_velocity = Vec2::ZERO;
    m_springing = false;
    moveInner(clamped(m_inner->getPosition() + allowedDelta(delta)));
}

void ScrollView::scrollToShow(const Rect& worldBox) {
    const Vec2 low = convertToNodeSpace(Vec2(worldBox.getMinX(), worldBox.getMinY()));
    const Vec2 high = convertToNodeSpace(Vec2(worldBox.getMaxX(), worldBox.getMaxY()));
    const Size view = getContentSize();
    // Returns the shift for one axis. With a view of 100, a row from 120 to 150 needs -50 and one
    // from -30 to 0 needs 30. A row from -20 to 130 is too tall, so its top is aligned with a
    // shift of -30.
    auto needed = [](float from, float to, float length) {
        if (to - from > length || to > length) return length - to;  // the top (or right) end first
        if (from < 0.0f) return -from;
        return 0.0f;
    };
    // x grows to the right but rows are read from the top, so only y prefers the far end.
    float dx = 0.0f;
    if (low.x < 0.0f)
        dx = -low.x;
    else if (high.x > view.width)
        dx = view.width - high.x;
    // scrollBy drops the part of the shift that the direction forbids and clamps the rest.
    scrollBy(Vec2(dx, needed(low.y, high.y, view.height)));
}

// A finger held still counts as scrolling too. update uses this to decide when to unschedule
// itself.
bool ScrollView::isScrolling() const {
    return m_trackedTouch != -1 || m_springing || m_velocity.x != 0.0f || m_velocity.y != 0.0f;
}

Vec2 ScrollView::minPosition() const {
    const Size view = getContentSize();
    const Size inner = m_inner->getContentSize();
    // The cap at 0 keeps the lower limit from exceeding maxPosition, an order std::clamp requires.
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::maxPosition() const {
    return Vec2::ZERO;
}

// Also serves as the range test: a position that differs from its clamped value lies past an end.
Vec2 ScrollView::clamped(const Vec2& position) const {
    const Vec2 low = minPosition();
    const Vec2 high = maxPosition();
    return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

Vec2 ScrollView::allowedDelta(const Vec2& delta) const {
    Vec2 moved = delta;
    if (m_direction == Direction::NONE) return Vec2::ZERO;
    if (m_direction == Direction::VERTICAL) moved.x = 0.0f;
    if (m_direction == Direction::HORIZONTAL) moved.y = 0.0f;
    return moved;
}

void ScrollView::moveInner(const Vec2& position) {
    m_inner->setPosition(position);
    updateScrollBar();
}

// --- touches ---

void ScrollView::onEnter() {
    Node::onEnter();
    // Entering again while the listener is still registered must not add a second one.
    if (m_listener && m_listener->isRegistered()) return;
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) {
        // A touch a child already handed over is driven by that child alone.
        if (touch->getId() == m_trackedTouch) return false;
        // Tests the view's own rectangle, so content that is clipped away does not react to
        // touches.
        if (!isVisibleInTree() || !getWorldBoundingBox().containsPoint(touch->getLocation())) return false;
        return beginDrag(touch);
    };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { moveDrag(touch); };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) { endDrag(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event*) { endDrag(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

// No bounds test here: the widget has already accepted the touch. If another finger is being
// tracked, beginDrag refuses and the later calls for this touch are ignored by their id check.
void ScrollView::interceptTouchBegan(Touch* touch) {
    if (isVisibleInTree()) beginDrag(touch);
}

void ScrollView::interceptTouchMoved(Touch* touch) {
    moveDrag(touch);
}

void ScrollView::interceptTouchEnded(Touch* touch) {
    endDrag(touch);
}

void ScrollView::interceptTouchCancelled(Touch* touch) {
    endDrag(touch);
}

bool ScrollView::beginDrag(Touch* touch) {
    if (m_trackedTouch != -1) return false;
    m_trackedTouch = touch->getId();
    // Touching a moving list catches it where it is, even past an end; endDrag decides again
    // whether to spring.
    m_velocity = Vec2::ZERO;
    m_springing = false;
    return true;
}

void ScrollView::moveDrag(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    const Vec2 delta = allowedDelta(touch->getDelta());
    Vec2 target = m_inner->getPosition() + delta;
    if (!m_bounce) {
        target = clamped(target);
    } else if (clamped(target) != target) {
        // The whole step is scaled once its target lies outside, so a finger move of 10 at the end
        // shifts the list by 5.
        target = m_inner->getPosition() + delta * kOverscrollResistance;
    }
    const float interval = static_cast<float>(Director::getInstance()->getAnimationInterval());
    // Treats the move as one frame's travel: 5 points at an interval of 1/60 s give 300 points per
    // second. The fallback avoids dividing by zero.
    m_velocity = (target - m_inner->getPosition()) / (interval > 0.0f ? interval : 1.0f / 30.0f);
    moveInner(target);
}

void ScrollView::endDrag(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    // Must be cleared first, or isScrolling below would report true for the finger that has just
    // left.
    m_trackedTouch = -1;
    if (!m_inertia || m_velocity.length() < kMinGlideSpeed) m_velocity = Vec2::ZERO;
    m_springing = m_bounce && clamped(m_inner->getPosition()) != m_inner->getPosition();
    // The spring wins over the glide, so a list released past an end does not fly further out.
    if (m_springing) m_velocity = Vec2::ZERO;
    if (isScrolling()) scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (m_trackedTouch != -1) return;
    Vec2 position = m_inner->getPosition();
    if (m_springing) {
        const Vec2 goal = clamped(position);
        // The share of the distance left after dt, about 0.47 for 0.1 s. As a power of dt it gives
        // the same path at any frame rate.
        const float keep = std::pow(1.0f - kSpringPerSecond, dt);
        position = goal + (position - goal) * keep;
        // The approach alone would never quite arrive, so the last half point is snapped.
        if (position.fuzzyEquals(goal, 0.5f)) {
            position = goal;
            m_springing = false;
        }
    } else if (m_velocity.length() > 0.0f) {
        position += m_velocity * dt;
        m_velocity = m_velocity * std::pow(kGlideDecayPerSecond, dt);
        // Reaching an end on either axis stops the glide on both. With bounce the overshoot stays
        // for now, and the spring takes it back from the next update on.
        if (clamped(position) != position) {
            if (m_bounce) {
                m_springing = true;
            } else {
                position = clamped(position);
            }
            m_velocity = Vec2::ZERO;
        } else if (m_velocity.length() < kMinGlideSpeed) {
            m_velocity = Vec2::ZERO;
        }
    }
    moveInner(position);
    if (!isScrolling()) unscheduleUpdate();
}

// --- content ---

void ScrollView::addChild(Node* child) {
    m_inner->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    m_inner->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    m_inner->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    m_inner->addChild(child, localZOrder, name);
}
Node* ScrollView::getChildByTag(int tag) const {
    return m_inner->getChildByTag(tag);
}
Node* ScrollView::getChildByName(const std::string& name) const {
    return m_inner->getChildByName(name);
}
// Empties the container only; the container and the bar stay.
void ScrollView::removeAllChildren() {
    m_inner->removeAllChildren();
}

// --- scroll bar ---

void ScrollView::setScrollBarEnabled(bool enabled) {
    m_scrollBarEnabled = enabled;
    if (enabled && m_scrollBar == nullptr) {
        m_scrollBar = ScrollBar::create();
        m_scrollBar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        m_scrollBar->setName("ScrollBar");
        Node::addChild(m_scrollBar, kScrollBarZ);
    } else if (!enabled && m_scrollBar != nullptr) {
        // The pointer is cleared after removal so that updateScrollBar and getScrollBar see no
        // bar.
        Node::removeChild(m_scrollBar, true);
        m_scrollBar = nullptr;
    }
    updateScrollBar();
}

Node* ScrollView::getScrollBar() const {
    return m_scrollBar;
}

// The look is kept in the view's fields, so it can be set while the bar is disabled and applies to
// a bar made later.
void ScrollView::setScrollBarWidth(float width) {
    m_scrollBarWidth = width;
    updateScrollBar();
}

void ScrollView::setScrollBarColor(const Color3B& color) {
    m_scrollBarColor = color;
    updateScrollBar();
}

void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    m_scrollBarOpacity = opacity;
    updateScrollBar();
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& offset) {
    m_scrollBarOffset = offset;
    updateScrollBar();
}

void ScrollView::updateScrollBar() {
    if (m_scrollBar == nullptr || m_inner == nullptr) return;
    const Size view = getContentSize();
    const Size inner = m_inner->getContentSize();
    const bool vertical = m_direction == Direction::VERTICAL || m_direction == Direction::BOTH;
    const float travel = view.height - 2.0f * m_scrollBarOffset.y;
    // Also guarantees that lowest is below 0, which the division further down relies on.
    if (!vertical || inner.height <= view.height || travel <= 0.0f) {
        m_scrollBar->setVisible(false);
        return;
    }
    // The bar's share of its travel equals the view's share of the content: a view of 240 with
    // offset 20 has a travel of 200, and a content height of 480 gives a length of 100. The lower
    // bound keeps the bar visible for long lists, and is itself capped by travel so the clamp
    // range stays valid.
    const float length =
        std::clamp(travel * view.height / inner.height, std::min(m_scrollBarWidth * 2.0f, travel), travel);
    const float lowest = minPosition().y;
    // 0 with the top of the content in view, 1 at the bottom; overscroll shows as the ends.
    const float scrolled = std::clamp((m_inner->getPositionY() - lowest) / (0.0f - lowest), 0.0f, 1.0f);
    m_scrollBar->setVisible(true);
    m_scrollBar->setColor(m_scrollBarColor);
    m_scrollBar->setOpacity(m_scrollBarOpacity);
    m_scrollBar->setContentSize(Size(m_scrollBarWidth, length));
    // The bar is centred offset.x in from the right edge. In the example above its y runs from 120
    // at the top of the content to 20 at the bottom.
    m_scrollBar->setPosition(view.width - m_scrollBarOffset.x - m_scrollBarWidth / 2.0f,
                             m_scrollBarOffset.y + (1.0f - scrolled) * (travel - length));
}

void ScrollView::visit(DrawContext& context, const AffineTransform& parentWorld,
                       const DrawState& parentState) {
    if (!isVisible()) return;
    auto* renderer = dynamic_cast<Renderer*>(&context);
    if (renderer == nullptr) {
        Node::visit(context, parentWorld, parentState);
        return;
    }
    // Used for the clip only. Node::visit still gets the parent's transform, because passing world
    // would apply this node's own transform twice.
    const AffineTransform world = parentWorld * getNodeToParentTransform();
    const Size size = getContentSize();
    renderer->pushClip(world, Rect(0, 0, size.width, size.height));
    Node::visit(context, parentWorld, parentState);
    // Each pushClip needs its pop, or the clip would carry over to nodes drawn later.
    renderer->popClip();
}

}  // namespace engine
