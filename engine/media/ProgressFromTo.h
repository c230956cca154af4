#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Moves a ProgressTimer's percentage from one value to another over duration, whatever it was before.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    ProgressFromTo() = default;

  private:
    float m_from = 0.0f;
    float m_to = 0.0f;
};

}  // namespace engine
