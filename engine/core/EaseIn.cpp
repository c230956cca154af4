/*
 * Bends an action's progress with a power curve, so it lags at the start and catches up at the
 * end.
 */
#include "engine/core/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAndInit<EaseIn>([&](EaseIn& ease) {
        if (!ease.initWithAction(action)) return false;
        ease.m_rate = rate > 0.0f ? rate : 1.0f;
        return true;
    });
}

float EaseIn::ease(float progress) const {
    // Rate 2 turns 0.5 into 0.25.
    return std::pow(progress, m_rate);
}

}  // namespace engine
