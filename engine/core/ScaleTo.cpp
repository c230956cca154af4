/*
 * Interpolates both scale axes in a straight line from the values found at the start to fixed end
 * values. The start fields are protected, as are the end fields, so a subclass can adjust the end
 * once the start is known.
 */
#include "engine/core/ScaleTo.h"

#include "engine/core/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAndInit<ScaleTo>(&ScaleTo::initWithDuration, duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (m_target == nullptr) return;
    // From 1 to 3 at progress 0.25 the scale is 1.5.
    m_target->setScale(m_startX + (m_endX - m_startX) * progress, m_startY + (m_endY - m_startY) * progress);
}

}  // namespace engine
