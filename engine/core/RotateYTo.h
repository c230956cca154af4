#pragma once
#include "engine/core/RotateYBy.h"

namespace engine {

// Turns the target about the vertical axis to degrees over duration (straight there, no wrapping).
class RotateYTo : public RotateYBy {
  public:
    RotateYTo() = default;
    static RotateYTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

  private:
    float m_end = 0.0f;
};

}  // namespace engine
