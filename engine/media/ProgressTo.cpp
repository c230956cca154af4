/*
 * Moves a progress timer's percentage linearly between two values. The start is read from the
 * target when the action starts, so it continues from wherever the bar stands: from 20 to 80,
 * progress 0.5 sets 50.
 */
#include "engine/media/ProgressTo.h"

#include "engine/media/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->m_to = percentage;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) m_from = timer->getPercentage();
}

void ProgressTo::update(float progress) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(m_from + (m_to - m_from) * progress);
}

}  // namespace engine
