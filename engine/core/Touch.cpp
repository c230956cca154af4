/*
 * Tracks one touch's start, previous and current locations.
 */
#include "engine/core/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    return createAndInit<Touch>([&](Touch& touch) {
        touch.m_id = id;
        // All three start out equal, so the delta is zero until the first move.
        touch.m_location = touch.m_startLocation = touch.m_previousLocation = location;
        return true;
    });
}

void Touch::moveTo(const Vec2& location) {
    // Must come before the overwrite below, or the delta would be zero.
    m_previousLocation = m_location;
    m_location = location;
}

}  // namespace engine
