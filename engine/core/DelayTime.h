#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Does nothing for duration seconds.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    void update(float progress) override { (void)progress; }

  protected:
    DelayTime() = default;
};

}  // namespace engine
