/*
 * Reuses MoveBy's stepping with a delta worked out at start from the end position.
 */
#include "engine/core/MoveTo.h"

#include "engine/core/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAndInit<MoveTo>(&MoveTo::initWithDuration, duration, position);
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    // A placeholder until startWithTarget() sets the real delta.
    MoveBy::initWithDuration(duration, Vec2::ZERO);
    m_endPosition = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Fixed from here on: moves made by others during the action add to the end position.
    m_delta = m_endPosition - target->getPosition();
}

}  // namespace engine
