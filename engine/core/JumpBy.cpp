/*
 * Steps a node along a straight line with a parabolic lift on top, computing each position from
 * the progress.
 */
#include "engine/core/JumpBy.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAndInit<JumpBy>(&JumpBy::initWithDuration, duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    m_height = height;
    // At least one jump, so a zero or negative count still gives an arc.
    m_jumps = jumps < 1 ? 1 : jumps;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = m_previousPosition = target->getPosition();
}

void JumpBy::update(float progress) {
    if (m_target == nullptr) return;
    // How far the current arc has run: 2 jumps at progress 0.25 give phase 0.5, where 4 * 0.5 *
    // 0.5 = 1 lifts the node by the full height.
    float phase = std::fmod(progress * static_cast<float>(m_jumps), 1.0f);
    // At the very end the phase wraps to 0: the node lands exactly.
    float lift = progress >= 1.0f ? 0.0f : m_height * 4.0f * phase * (1.0f - phase);
    // Shifts the whole path by what others moved the node since the last step.
    m_startPosition += m_target->getPosition() - m_previousPosition;
    Vec2 position = m_startPosition + Vec2(m_delta.x * progress, m_delta.y * progress + lift);
    m_target->setPosition(position);
    m_previousPosition = position;
}

}  // namespace engine
