/*
 * Turns frame times into progress, summing them in double to limit rounding drift.
 */
#include "engine/core/ActionInterval.h"

#include "engine/core/Scheduler.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

float ActionInterval::step(float dt) {
    if (isDone()) return dt;
    m_elapsed += dt;
    double duration = getDuration();
    // A zero duration ends here too, before the division below. With duration 1.0 and 0.9 elapsed,
    // a dt of 0.25 calls update(1) and returns about 0.15.
    if (m_elapsed + Scheduler::kTimeEpsilon >= duration) {
        double leftover = m_elapsed - duration;
        m_elapsed = duration;
        markDone();
        update(1.0f);
        return leftover > Scheduler::kTimeEpsilon ? static_cast<float>(leftover) : 0.0f;
    }
    update(static_cast<float>(m_elapsed / duration));
    return 0.0f;
}

}  // namespace engine
