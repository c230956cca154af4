#pragma once
#include "engine/core/ActionInstant.h"

namespace engine {

// Removes the target from its parent (with cleanup: its other actions and timers stop too).
class RemoveSelf : public ActionInstant {
  public:
    RemoveSelf() = default;
    static RemoveSelf* create(bool cleanup = true);

  protected:
    void execute() override;

  private:
    bool m_cleanup = true;
};

}  // namespace engine
