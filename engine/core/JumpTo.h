#pragma once
#include "engine/core/JumpBy.h"

namespace engine {

// Jumps the target to position (see JumpBy).
class JumpTo : public JumpBy {
  public:
    JumpTo() = default;
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

  private:
    Vec2 m_endPosition;
};

}  // namespace engine
