/*
 * Declares an easing action whose curve is set by one exponent, chosen when create() builds it.
 */
#pragma once
#include "engine/core/ActionEase.h"

namespace engine {

// Starts slow: progress^rate.
class EaseIn : public ActionEase {
  public:
    EaseIn() = default;
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float progress) const override;

  private:
    float m_rate = 2.0f;
};

}  // namespace engine
