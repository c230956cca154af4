#pragma once
#include "engine/core/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. Subclasses implement update(progress), called with the progress
// 0..1 on every step and with exactly 1 on the last; they read their start values in startWithTarget.
// Time accumulates across steps (every step counts, the first included) and the action ends once the
// accumulated time reaches the duration within Scheduler::kTimeEpsilon, handing the rest on.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    // progress: 0 at the start, 1 at the end.
    virtual void update(float progress) = 0;

  protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

  private:
    double m_elapsed = 0.0;
};

}  // namespace engine
