#pragma once
#include <cstdint>

#include "engine/core/Color3B.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

// A window onto a larger inner container that the finger drags. Content goes into the inner container
// (addChild on a ScrollView adds there); what lies outside the view's rectangle is clipped. The
// container is at least as large as the view; its position is its bottom-left corner in the view's
// space, so a vertical list shows its top when the position's y is viewHeight - innerHeight.
// Touches that begin on the view are claimed (swallowed); buttons inside hand theirs over, so the
// list follows the finger from wherever it starts. With bounce off the container stays in range.
class ScrollView : public Node {
  public:
    // Use create(); public only so that engine::createAndInit can build it.
    ScrollView() = default;

    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    static ScrollView* create();
    bool init() override;
    const char* className() const override { return "ScrollView"; }

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    // Also resizes the container when it would be smaller than the view.
    void setContentSize(const Size& size) override;

    Node* getInnerContainer() const { return m_inner; }
    // Never smaller than the view; the top edge stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void jumpToTop();
    void jumpToBottom();
    // Moves the content by delta (view space) as far as the list's direction and ends allow, ending
    // any glide: the mouse wheel.
    void scrollBy(const Vec2& delta);
    // Scrolls the least distance that shows a world rectangle whole, or its top when it is taller than
    // the view: the key focus moving onto a row that is scrolled away.
    void scrollToShow(const Rect& worldBox);

    // Off: dragging stops at the ends. On: the container follows past them and springs back on release.
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }
    // Whether the list keeps gliding after a flick (on by default).
    void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
    bool isScrolling() const;

    void setScrollBarEnabled(bool enabled);
    void setScrollBarWidth(float width);
    void setScrollBarColor(const Color3B& color);
    void setScrollBarOpacity(uint8_t opacity);
    // The vertical bar's distance from the view's right edge (x) and from its top and bottom (y).
    void setScrollBarPositionFromCornerForVertical(const Vec2& offset);
    // The bar node (a child of the view, drawn over the content); nullptr while disabled.
    Node* getScrollBar() const;

    // Content of the list.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void removeAllChildren();

    // A widget inside passes its touch on with these, so the list scrolls under it.
    void interceptTouchBegan(Touch* touch);
    void interceptTouchMoved(Touch* touch);
    void interceptTouchEnded(Touch* touch);
    void interceptTouchCancelled(Touch* touch);

    void onEnter() override;
    void update(float dt) override;
    void visit(DrawContext& context, const AffineTransform& parentWorld,
               const DrawState& parentState) override;

  private:
    class ScrollBar;

    bool beginDrag(Touch* touch);
    void moveDrag(Touch* touch);
    void endDrag(Touch* touch);
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clamped(const Vec2& position) const;
    Vec2 allowedDelta(const Vec2& delta) const;
    void moveInner(const Vec2& position);
    void updateScrollBar();

    Node* m_inner = nullptr;
    ScrollBar* m_scrollBar = nullptr;
    RefPtr<EventListenerTouchOneByOne> m_listener;
    Direction m_direction = Direction::VERTICAL;
    bool m_bounce = false;
    bool m_inertia = true;
    int m_trackedTouch = -1;
    Vec2 m_velocity;
    bool m_springing = false;
    bool m_scrollBarEnabled = true;
    float m_scrollBarWidth = 4.0f;
    Color3B m_scrollBarColor{52, 65, 87};
    uint8_t m_scrollBarOpacity = 100;
    Vec2 m_scrollBarOffset{20.0f, 20.0f};
};

}  // namespace engine
