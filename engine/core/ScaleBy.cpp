/*
 * Turns factors into the absolute end scale that ScaleTo interpolates towards. The factors are
 * kept apart from the end values because the end is worked out again on each start.
 */
#include "engine/core/ScaleBy.h"

#include "engine/core/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAndInit<ScaleBy>(&ScaleBy::initFactors, duration, scaleX, scaleY);
}

bool ScaleBy::initFactors(float duration, float scaleX, float scaleY) {
    ScaleTo::initWithDuration(duration, scaleX, scaleY);
    m_factorX = scaleX;
    m_factorY = scaleY;
    return true;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // A start scale of 2 and a factor of 1.5 end at 3; a second run would end at 4.5.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

}  // namespace engine
