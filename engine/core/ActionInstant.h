#pragma once
#include "engine/core/FiniteTimeAction.h"

namespace engine {

// An action done in its first step, which passes the whole dt on.
class ActionInstant : public FiniteTimeAction {
  public:
    float step(float dt) override;

  protected:
    ActionInstant() = default;
    // The action's one effect; the target is set.
    virtual void execute() = 0;
};

}  // namespace engine
