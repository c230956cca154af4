/*
 * Restarts its inner action each time it finishes, carrying leftover time over within the frame.
 * It never marks itself done, so only stop() or a stop from inside the inner step ends it.
 */
#include "engine/core/RepeatForever.h"

#include "engine/core/Scheduler.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAndInit<RepeatForever>(&RepeatForever::initWithAction, action);
}

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
    // The other methods use m_inner unchecked, so null must be refused here.
    if (action == nullptr) return false;
    m_inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

float RepeatForever::step(float dt) {
    float remaining = dt;
    // A cycle that takes no time would otherwise spin for ever within one frame.
    bool oneCyclePerFrame = m_inner->getDuration() <= Scheduler::kTimeEpsilon;
    while (true) {
        remaining = m_inner->step(remaining);
        if (m_target == nullptr) return 0.0f;
        if (!m_inner->isDone()) return 0.0f;
        // With a 0.2 s inner action and dt 0.5, two cycles finish and the third starts with 0.1.
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        if (oneCyclePerFrame) return 0.0f;
    }
}

void RepeatForever::stop() {
    if (m_inner->getTarget() != nullptr) m_inner->stop();
    Action::stop();
}

}  // namespace engine
