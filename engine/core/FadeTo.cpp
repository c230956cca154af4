/*
 * Interpolates a node's opacity linearly from the value read at start to a fixed end value.
 */
#include "engine/core/FadeTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAndInit<FadeTo>(&FadeTo::initWithDuration, duration, opacity);
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so the fade begins from whatever opacity the node has by
    // then.
    m_fromOpacity = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (m_target == nullptr) return;
    // From 200 to 100 at progress 0.25 gives 175.
    float opacity = m_fromOpacity + (static_cast<float>(m_toOpacity) - m_fromOpacity) * progress;
    m_target->setOpacity(static_cast<uint8_t>(std::lround(opacity)));
}

}  // namespace engine
