#pragma once
#include "engine/core/KeyCode.h"
#include "engine/core/Vec2.h"

namespace engine {

// Sees the input the event dispatcher is given before any listener does: desktop navigation (a key focus
// over the buttons, the mouse wheel) that belongs to no one screen. It is not a listener, so it outlives
// the dispatcher's clean-ups between scenes and tests.
class InputFilter {
  public:
    virtual ~InputFilter() = default;
    // True when the key was used here and no listener may see it.
    virtual bool keyPressed(KeyCode code) = 0;
    virtual bool keyReleased(KeyCode code) = 0;
    // A finger (or the mouse) came down somewhere.
    virtual void touchBegan() = 0;
    // The mouse wheel turned by notches (positive: away from the player) over a design point.
    virtual void wheel(const Vec2& point, float notches) = 0;
};

}  // namespace engine
