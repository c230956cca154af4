#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

class EventListenerTouchOneByOne;
class ProgressTimer;
class Sprite;
class Touch;

// A horizontal slider over 0..kMaximum: a track picture, the filled part of a bar picture over it and a
// knob at the value. A finger sets it where it touches and drags it along; the key focus steps it with
// Left and Right (KeyFocus). Every change the player makes is reported; setValue is not.
class Slider : public Node {
  public:
    static constexpr int kMaximum = 100;
    // One press of Left or Right.
    static constexpr int kKeyStep = 10;
    // Points above and below the track a finger may miss it by.
    static constexpr float kTouchSlack = 20.0f;

    using Callback = std::function<void(int value)>;

    // Use create(); public only so that engine::createAndInit can build it.
    Slider() = default;
    // nullptr when a picture is missing.
    static Slider* create(const std::string& track, const std::string& bar, const std::string& knob);
    using Node::init;
    bool init(const std::string& track, const std::string& bar, const std::string& knob);
    const char* className() const override { return "Slider"; }
    Description describe() const override;

    // Clamped to 0..kMaximum; reports nothing.
    void setValue(int value);
    int getValue() const { return m_value; }
    void setChangedCallback(const Callback& callback) { m_changed = callback; }
    // A disabled slider is shown dimmed and takes no touch nor key.
    void setEnabled(bool enabled);
    bool isEnabled() const override { return m_enabled; }

    // Moves by kKeyStep towards direction's sign (Left: -1, Right: 1), as the player's change.
    void step(int direction);

    void onEnter() override;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void changeTo(int value);
    int valueAt(float worldX) const;
    void showValue();

    Sprite* m_track = nullptr;
    ProgressTimer* m_bar = nullptr;
    Sprite* m_knob = nullptr;
    Callback m_changed;
    RefPtr<EventListenerTouchOneByOne> m_listener;
    int m_value = 0;
    bool m_enabled = true;
};

}  // namespace engine
