/*
 * Rotates a target by a fixed angle measured from where it stood at the start. The start angle is
 * read in startWithTarget(), so a restart turns on from the current rotation.
 */
#include "engine/core/RotateBy.h"

#include "engine/core/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAndInit<RotateBy>(&RotateBy::initWithDuration, duration, degrees);
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    m_delta = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress) {
    // Computed from the start angle, not added up per frame, so rounding errors do not build up.
    if (m_target != nullptr) m_target->setRotation(m_start + m_delta * progress);
}

}  // namespace engine
