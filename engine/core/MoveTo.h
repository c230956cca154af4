#pragma once
#include "engine/core/MoveBy.h"

namespace engine {

// Moves the target to position over duration.
class MoveTo : public MoveBy {
  public:
    MoveTo() = default;
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

  private:
    Vec2 m_endPosition;
};

}  // namespace engine
