/*
 * Turns a jump to a fixed point into a JumpBy whose delta is worked out at start.
 */
#include "engine/core/JumpTo.h"

#include "engine/core/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAndInit<JumpTo>([&](JumpTo& action) {
        if (!action.initWithDuration(duration, Vec2::ZERO, height, jumps)) return false;
        action.m_endPosition = position;
        return true;
    });
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the zero delta given at creation; moves made before the start therefore do not
    // shift the landing point.
    m_delta = m_endPosition - target->getPosition();
}

}  // namespace engine
