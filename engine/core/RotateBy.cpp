#include "engine/core/RotateBy.h"

#include "engine/core/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new (std::nothrow) RotateBy();
    if (action != nullptr && action->initWithDuration(duration, degrees)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    m_delta = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress) {
    if (m_target != nullptr) m_target->setRotation(m_start + m_delta * progress);
}

}  // namespace engine
