#include "engine/core/JumpTo.h"

#include "engine/core/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new (std::nothrow) JumpTo();
    if (action != nullptr && action->initWithDuration(duration, Vec2::ZERO, height, jumps)) {
        action->m_endPosition = position;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_endPosition - target->getPosition();
}

}  // namespace engine
