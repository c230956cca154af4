#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Turns the target in the plane by degrees (clockwise positive) over duration.
class RotateBy : public ActionInterval {
  public:
    RotateBy() = default;
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    float m_start = 0.0f;
    float m_delta = 0.0f;
};

}  // namespace engine
