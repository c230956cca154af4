/*
 * Reuses RotateBy's interpolation by working out, at each start, the signed turn that leads to the
 * wanted angle.
 */
#include "engine/core/RotateTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAndInit<RotateTo>([&](RotateTo& action) {
        if (!action.initWithDuration(duration, 0.0f)) return false;
        action.m_end = degrees;
        return true;
    });
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // From 350 to 10 the difference is -340, which becomes +20; exactly 180 either way is left as
    // it is.
    float delta = std::fmod(m_end - m_start, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    m_delta = delta;
}

}  // namespace engine
