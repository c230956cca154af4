#include "engine/core/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseIn();
    if (ease != nullptr && ease->initWithAction(action)) {
        ease->m_rate = rate > 0.0f ? rate : 1.0f;
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

float EaseIn::ease(float progress) const {
    return std::pow(progress, m_rate);
}

}  // namespace engine
