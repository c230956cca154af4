/*
 * Starts all its parts together and gives each running part the same dt. A part is stopped as soon
 * as it is done and is then skipped, while the whole is done once none is left running.
 */
#include "engine/core/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Spawn>(&Spawn::initWithActions, actions);
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) continue;
        m_parts.push_back({RefPtr<FiniteTimeAction>(action), false, 0.0f});
        // The parts overlap, so the total is the longest duration, not the sum.
        duration = std::max(duration, action->getDuration());
    }
    ActionInterval::initWithDuration(duration);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : m_parts) {
        part.action->startWithTarget(target);
        part.running = true;
    }
}

float Spawn::step(float dt) {
    if (isDone()) return dt;
    // Starts at dt, so an empty list gives back the whole frame; parts of 0.2 and 0.5 s with dt 1
    // give back 0.5.
    float leftover = dt;
    bool anyRunning = false;
    for (size_t index = 0; index < m_parts.size(); ++index) {
        RefPtr<FiniteTimeAction> action = m_parts[index].action;
        if (!m_parts[index].running) continue;
        float rest = action->step(dt);
        if (m_target == nullptr) return 0.0f;
        if (action->isDone()) {
            action->stop();
            m_parts[index].running = false;
            // The longest part finishes last and leaves the least time over.
            leftover = std::min(leftover, rest);
        } else {
            anyRunning = true;
        }
    }
    if (anyRunning) return 0.0f;
    markDone();
    return leftover;
}

void Spawn::stop() {
    // Finished parts were stopped in step() and must not be stopped twice.
    for (Part& part : m_parts) {
        if (part.running) part.action->stop();
        part.running = false;
    }
    ActionInterval::stop();
}

}  // namespace engine
