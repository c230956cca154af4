/*
 * Chains whole runs of one inner action, feeding the time left by a finished run straight into the
 * next. Each run is stopped and started afresh, so the inner action picks up the target's state
 * anew.
 */
#include "engine/core/Repeat.h"

#include "engine/core/Scheduler.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createAndInit<Repeat>(&Repeat::initWithAction, action, times);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (action == nullptr) return false;
    m_inner = action;
    m_times = times;
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // Zero runs are done at once and never start the inner action; step() then hands back all of
    // dt.
    if (m_times == 0) {
        markDone();
        return;
    }
    m_inner->startWithTarget(target);
}

float Repeat::step(float dt) {
    if (isDone()) return dt;
    float remaining = dt;
    while (true) {
        remaining = m_inner->step(remaining);
        // The inner step may have stopped this action, leaving no target to restart on.
        if (m_target == nullptr) return 0.0f;
        if (!m_inner->isDone()) return 0.0f;
        m_inner->stop();
        // With 3 runs of 1 s and dt 2.5, two runs finish here and the third takes the last 0.5.
        if (++m_completed >= m_times) {
            markDone();
            return remaining;
        }
        m_inner->startWithTarget(m_target);
    }
}

void Repeat::stop() {
    if (m_inner->getTarget() != nullptr) m_inner->stop();
    ActionInterval::stop();
}

}  // namespace engine
