#include "engine/core/RotateYTo.h"

#include "engine/core/Node.h"

namespace engine {

RotateYTo* RotateYTo::create(float duration, float degrees) {
    auto* action = new (std::nothrow) RotateYTo();
    if (action != nullptr && action->initWithDuration(duration, 0.0f)) {
        action->m_end = degrees;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

void RotateYTo::startWithTarget(Node* target) {
    RotateYBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

}  // namespace engine
