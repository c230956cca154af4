/*
 * Plays finite actions back to back: initWithActions collects them and sums their durations, then
 * step drives the current one and hands its unused time to the next. m_current and
 * m_currentStarted hold the position between frames.
 */
#include "engine/core/Sequence.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Sequence>(&Sequence::initWithActions, actions);
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        // Null entries are skipped; with none left, the first step finishes at once and returns
        // all of dt.
        if (action == nullptr) continue;
        m_actions.emplace_back(action);
        duration += action->getDuration();
    }
    ActionInterval::initWithDuration(duration);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

float Sequence::step(float dt) {
    if (isDone()) return dt;
    Node* target = m_target;
    float remaining = dt;
    while (m_current < m_actions.size()) {
        // This reference keeps the action alive throughout its own step.
        RefPtr<FiniteTimeAction> action = m_actions[m_current];
        if (!m_currentStarted) {
            action->startWithTarget(target);
            m_currentStarted = true;
        }
        // With actions of 0.2 s and 0.5 s, a first dt of 0.3 leaves 0.1 for the second.
        remaining = action->step(remaining);
        if (m_target == nullptr) return 0.0f;  // stopped by the step itself (a call-back, RemoveSelf)
        if (!action->isDone()) return 0.0f;
        action->stop();
        ++m_current;
        m_currentStarted = false;
    }
    markDone();
    return remaining;
}

void Sequence::stop() {
    // An action not yet started has nothing to stop.
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

}  // namespace engine
