#pragma once
#include "engine/core/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace engine {

// Moves the target by delta over duration. Moves made meanwhile by others (another MoveBy, a drag) are
// kept: the action adds its own progress to wherever the node is.
class MoveBy : public ActionInterval {
  public:
    MoveBy() = default;
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    Vec2 m_delta;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

}  // namespace engine
