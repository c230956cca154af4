#include "engine/core/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseOut();
    if (ease != nullptr && ease->initWithAction(action)) {
        ease->m_rate = rate > 0.0f ? rate : 1.0f;
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

float EaseOut::ease(float progress) const {
    return std::pow(progress, 1.0f / m_rate);
}

}  // namespace engine
