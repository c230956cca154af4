/*
 * Turns an absolute Y angle into the delta that RotateYBy interpolates.
 */
#include "engine/core/RotateYTo.h"

#include "engine/core/Node.h"

namespace engine {

RotateYTo* RotateYTo::create(float duration, float degrees) {
    return createAndInit<RotateYTo>([&](RotateYTo& action) {
        if (!action.initWithDuration(duration, 0.0f)) return false;
        action.m_end = degrees;
        return true;
    });
}

void RotateYTo::startWithTarget(Node* target) {
    RotateYBy::startWithTarget(target);
    // Needs m_start from the base call above; from 350 to 10 this gives -340, a turn backwards.
    m_delta = m_end - m_start;
}

}  // namespace engine
