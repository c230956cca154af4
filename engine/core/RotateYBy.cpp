/*
 * Interpolates the target's Y rotation from the angle read at the start, adding the full delta at
 * progress 1. The start angle is read anew on each start, so repeated runs add up.
 */
#include "engine/core/RotateYBy.h"

#include "engine/core/Node.h"

namespace engine {

RotateYBy* RotateYBy::create(float duration, float degrees) {
    return createAndInit<RotateYBy>(&RotateYBy::initWithDuration, duration, degrees);
}

bool RotateYBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    m_delta = degrees;
    return true;
}

void RotateYBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotationY();
}

void RotateYBy::update(float progress) {
    if (m_target != nullptr) m_target->setRotationY(m_start + m_delta * progress);
}

}  // namespace engine
