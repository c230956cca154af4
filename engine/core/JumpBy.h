#pragma once
#include "engine/core/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace engine {

// Moves the target by delta in jumps parabolic arcs of the given height over duration; ends exactly
// at start + delta. Like MoveBy it adds to moves made meanwhile by others.
class JumpBy : public ActionInterval {
  public:
    JumpBy() = default;
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    Vec2 m_delta;
    float m_height = 0.0f;
    int m_jumps = 1;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

}  // namespace engine
