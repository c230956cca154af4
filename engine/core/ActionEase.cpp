/*
 * Drives the inner action through update() alone, never its step(), so the wrapper's clock sets
 * the pace.
 */
#include "engine/core/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) return false;
    m_inner = action;
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Stops the inner action only while it is bound.
    if (m_inner->getTarget() != nullptr) m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // Pins the end to exactly 1, whatever rounding ease() brings.
    m_inner->update(progress >= 1.0f ? 1.0f : ease(progress));
}

}  // namespace engine
