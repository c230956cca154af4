#pragma once
#include "engine/core/ActionEase.h"

namespace engine {

// Slow at both ends: the first half eases in, the second eases out, with the given rate.
class EaseInOut : public ActionEase {
  public:
    EaseInOut() = default;
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float progress) const override;

  private:
    float m_rate = 2.0f;
};

}  // namespace engine
