/*
 * Sets a node's visibility from the progress value alone, keeping the visibility it had at the
 * start so that both finishing and stopping can put it back.
 */
#include "engine/core/Blink.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    return createAndInit<Blink>(&Blink::initWithDuration, duration, blinks);
}

bool Blink::initWithDuration(float duration, int blinks) {
    ActionInterval::initWithDuration(duration);
    // At least one blink, so update() never divides by zero.
    m_blinks = blinks < 1 ? 1 : blinks;
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float progress) {
    if (m_target == nullptr) return;
    if (progress >= 1.0f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // With 2 blinks a slice is 0.5: progress 0.6 leaves 0.1, below 0.25, so the node is hidden;
    // 0.8 leaves 0.3 and shows it.
    float slice = 1.0f / static_cast<float>(m_blinks);
    float within = std::fmod(progress, slice);
    m_target->setVisible(within >= slice / 2.0f);
}

void Blink::stop() {
    if (m_target != nullptr) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

}  // namespace engine
