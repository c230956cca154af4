/*
 * Moves a node along a line, computing each position from the progress instead of adding small
 * steps.
 */
#include "engine/core/MoveBy.h"

#include "engine/core/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAndInit<MoveBy>(&MoveBy::initWithDuration, duration, delta);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start equal, so the first update() picks up just the moves made after this point.
    m_startPosition = m_previousPosition = target->getPosition();
}

void MoveBy::update(float progress) {
    if (m_target == nullptr) return;
    // Whatever moved the node since the last step moves the path along with it.
    m_startPosition += m_target->getPosition() - m_previousPosition;
    // With start 0 and delta 100, progress 0.5 gives 50; if another action then pushes the node to
    // 60, the start becomes 10 and the move ends at 110.
    Vec2 position = m_startPosition + m_delta * progress;
    m_target->setPosition(position);
    m_previousPosition = position;
}

}  // namespace engine
