/*
 * Bends an action's progress with the inverse of EaseIn's power curve.
 */
#include "engine/core/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAndInit<EaseOut>([&](EaseOut& ease) {
        if (!ease.initWithAction(action)) return false;
        // The fallback to 1 also keeps ease() from dividing by zero.
        ease.m_rate = rate > 0.0f ? rate : 1.0f;
        return true;
    });
}

float EaseOut::ease(float progress) const {
    // Rate 2 turns 0.25 into 0.5.
    return std::pow(progress, 1.0f / m_rate);
}

}  // namespace engine
