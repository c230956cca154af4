#pragma once
#include "engine/core/RotateBy.h"

namespace engine {

// Turns the target in the plane to degrees over duration, the short way round.
class RotateTo : public RotateBy {
  public:
    RotateTo() = default;
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

  private:
    float m_end = 0.0f;
};

}  // namespace engine
