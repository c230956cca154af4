#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

class EventListenerTouchOneByOne;
class ScrollView;
class Sprite;
class Touch;

// A widget button that reports every phase of its touch. A touch that begins on it (while it is
// enabled, visible and not clipped away by an enclosing scroll view) is claimed; with swallowing off,
// nodes behind it may claim the same touch too. Inside a ScrollView the button also hands its touch
// to the list, so dragging on a button scrolls the list while the button keeps its touch: ENDED comes
// when the finger lifts over the button, CANCELED when it lifts elsewhere.
class Button : public Node {
  public:
    // Use create(); public only so that engine::createAndInit can build it.
    Button() = default;

    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    // Empty names mean no pressed or disabled picture (the normal one shows instead).
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    using Node::init;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    const char* className() const override { return "Button"; }
    Description describe() const override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void addTouchEventListener(const TouchCallback& callback) { m_touchCallback = callback; }
    // Runs on ENDED, after the touch callback.
    void addClickEventListener(const ClickCallback& callback) { m_clickCallback = callback; }

    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallow; }
    // A disabled button shows its disabled picture and takes no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const override { return m_enabled; }
    // Takes no touches but keeps its look.
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    bool isHighlighted() const { return m_highlighted; }

    // Where the current (or last) touch began, last moved and ended, in world coordinates.
    const Vec2& getTouchBeganPosition() const { return m_beganAt; }
    const Vec2& getTouchEndPosition() const { return m_endedAt; }

    // Whether a world point is on the button and inside every enclosing scroll view's window.
    bool hitTest(const Vec2& worldPoint) const;
    // The key focus pressing the button as a finger on its centre would: BEGAN now, and on keyUp
    // ENDED (then the click), or CANCELED when pressed is false. Ignored while a finger holds it.
    void keyDown();
    void keyUp(bool pressed = true);

    void onEnter() override;

  private:
    // Stands for the key focus in m_trackedTouch; touch ids are never negative.
    static constexpr int kKeyTouch = -2;

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void setHighlighted(bool highlighted);
    void updatePictures();
    ScrollView* enclosingScrollView() const;
    void notify(TouchEventType type);
    Sprite* makePicture(const std::string& name);

    Sprite* m_normal = nullptr;
    Sprite* m_pressed = nullptr;
    Sprite* m_disabled = nullptr;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    RefPtr<EventListenerTouchOneByOne> m_listener;
    bool m_swallow = true;
    bool m_enabled = true;
    bool m_touchEnabled = true;
    bool m_highlighted = false;
    int m_trackedTouch = -1;
    Vec2 m_beganAt;
    Vec2 m_movedAt;
    Vec2 m_endedAt;
};

}  // namespace engine
