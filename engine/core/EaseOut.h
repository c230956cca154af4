/*
 * Declares the easing action that undoes EaseIn's curve at the same rate, with the rate chosen in
 * create().
 */
#pragma once
#include "engine/core/ActionEase.h"

namespace engine {

// Ends slow: progress^(1/rate).
class EaseOut : public ActionEase {
  public:
    EaseOut() = default;
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float progress) const override;

  private:
    float m_rate = 2.0f;
};

}  // namespace engine
