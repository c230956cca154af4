#include "engine/core/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseInOut();
    if (ease != nullptr && ease->initWithAction(action)) {
        ease->m_rate = rate > 0.0f ? rate : 1.0f;
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

float EaseInOut::ease(float progress) const {
    float doubled = progress * 2.0f;
    if (doubled < 1.0f) return 0.5f * std::pow(doubled, m_rate);
    return 1.0f - 0.5f * std::pow(2.0f - doubled, m_rate);
}

}  // namespace engine
