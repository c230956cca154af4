#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Does nothing for duration seconds.
class DelayTime : public ActionInterval {
  public:
    DelayTime() = default;
    static DelayTime* create(float duration);
    void update(float progress) override { (void)progress; }
};

}  // namespace engine
