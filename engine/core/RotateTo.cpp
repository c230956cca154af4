#include "engine/core/RotateTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new (std::nothrow) RotateTo();
    if (action != nullptr && action->initWithDuration(duration, 0.0f)) {
        action->m_end = degrees;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    float delta = std::fmod(m_end - m_start, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    m_delta = delta;
}

}  // namespace engine
