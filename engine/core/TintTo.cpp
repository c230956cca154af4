/*
 * Fades each colour channel separately from the colour read at the start to the wanted one.
 */
#include "engine/core/TintTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float progress) {
    // Working in float allows a falling channel: 200 to 100 at 0.25 gives 175. Rounding to nearest
    // avoids the downward bias of a plain cast, and for progress from 0 to 1 the result fits a
    // byte.
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * progress));
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAndInit<TintTo>(&TintTo::initWithDuration, duration, color);
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    m_to = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float progress) {
    if (m_target == nullptr) return;
    m_target->setColor(
        {mix(m_from.r, m_to.r, progress), mix(m_from.g, m_to.g, progress), mix(m_from.b, m_to.b, progress)});
}

}  // namespace engine
