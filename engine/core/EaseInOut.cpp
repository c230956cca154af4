/*
 * Bends an action's progress with two mirrored power curves that meet at the midpoint.
 */
#include "engine/core/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAndInit<EaseInOut>([&](EaseInOut& ease) {
        if (!ease.initWithAction(action)) return false;
        ease.m_rate = rate > 0.0f ? rate : 1.0f;
        return true;
    });
}

float EaseInOut::ease(float progress) const {
    // With rate 2, progress 0.25 gives 0.125 and 0.75 gives 0.875.
    float doubled = progress * 2.0f;
    if (doubled < 1.0f) return 0.5f * std::pow(doubled, m_rate);
    return 1.0f - 0.5f * std::pow(2.0f - doubled, m_rate);
}

}  // namespace engine
