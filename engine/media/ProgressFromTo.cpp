/*
 * Steps a ProgressTimer linearly between two percentages: from 20 to 80, progress 0.25 sets 20 +
 * 60 * 0.25 = 35.
 */
#include "engine/media/ProgressFromTo.h"

#include "engine/media/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->m_from = fromPercentage;
    action->m_to = toPercentage;
    action->autorelease();
    return action;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Applies the start value at once, so the timer does not keep its former percentage until the
    // first step.
    update(0.0f);
}

void ProgressFromTo::update(float progress) {
    // A target of another type is left unchanged.
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(m_from + (m_to - m_from) * progress);
}

}  // namespace engine
