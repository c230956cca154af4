#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Moves a ProgressTimer's percentage from its current value to percentage over duration. On any other
// target it does nothing.
class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    ProgressTo() = default;

  private:
    float m_from = 0.0f;
    float m_to = 0.0f;
};

}  // namespace engine
