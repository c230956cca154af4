/*
 * Drives per-node updates and keyed timers from one update() call per frame. Removal only marks an
 * entry, because callbacks may add or remove entries while the lists are being walked; compact()
 * erases the marked ones once no update is in progress. The per-target counts must follow each
 * live entry, so additions raise them and noteRemoved() lowers them. Timers gather elapsed time
 * and go through fire(), which retires a timer on its last run before calling out.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

struct Scheduler::Timer {
    Node* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0.0;
    // Counts the firings after the first, so 2 means three in all.
    unsigned int repeat = kRepeatForever;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned int timesExecuted = 0;
    // True until the initial delay has run out; from then on the interval alone sets the pace.
    bool useDelay = false;
    bool removed = false;
};

namespace {

// Float frame times leave crumbs like -3e-8 after subtracting an interval; they must not delay the next
// firing by a frame.
double snapToZero(double seconds) {
    return std::fabs(seconds) < Scheduler::kTimeEpsilon ? 0.0 : seconds;
}

bool isPaused(const Node* target) {
    return target != nullptr && !target->isRunning();
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    // A counter, not a flag, so that a nested update() does not let compaction run under the outer
    // loop.
    ++m_updating;
    runUpdates(dt);
    runTimers(dt);
    --m_updating;
    compactIfIdle();
}

void Scheduler::runUpdates(float dt) {
    size_t count = m_updates.size();  // entries added by a callback start next frame
    for (size_t index = 0; index < count; ++index) {
        // A copy, since a callback that schedules an update may make the vector reallocate.
        UpdateEntry entry = m_updates[index];
        if (entry.removed || isPaused(entry.target)) continue;
        // Holds the node through its own callback, which might drop the last other reference.
        RefPtr<Node> keepAlive(entry.target);
        entry.target->update(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Fixed before the loop, so timers added by a timer callback wait for the next frame.
    size_t count = m_timers.size();
    for (size_t index = 0; index < count; ++index) {
        Timer& timer = *m_timers[index];  // owned by unique_ptr: stable while the vector grows
        if (timer.removed || isPaused(timer.target)) continue;
        RefPtr<Node> keepAlive(timer.target);
        timer.elapsed += dt;
        bool firedThisFrame = false;
        if (timer.useDelay) {
            if (timer.elapsed + kTimeEpsilon < timer.delay) continue;
            // With a delay of 0.5 and 0.6 elapsed, the timer fires with 0.5 and carries 0.1
            // towards its first interval.
            timer.elapsed = snapToZero(timer.elapsed - timer.delay);
            timer.useDelay = false;
            fire(timer, static_cast<float>(timer.delay));
            firedThisFrame = true;
        }
        if (timer.interval <= kTimeEpsilon) {
            // Every frame, once.
            timer.elapsed = 0.0;
            // The delayed firing already counts as this frame's run and may also have been the
            // last one.
            if (!firedThisFrame && !timer.removed) fire(timer, dt);
            continue;
        }
        // Catches up after a long frame: an interval of 0.1 with 0.25 elapsed fires twice and
        // keeps 0.05. The removed flag is tested on each pass because the callback may unschedule
        // the timer.
        while (!timer.removed && timer.elapsed + kTimeEpsilon >= timer.interval) {
            timer.elapsed = snapToZero(timer.elapsed - timer.interval);
            fire(timer, static_cast<float>(timer.interval));
        }
    }
}

void Scheduler::fire(Timer& timer, float dt) {
    ++timer.timesExecuted;
    // With repeat 0 the first call is already the last, since 1 > 0.
    bool last = timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat;
    // Marked before the call so that a callback may schedule the same key afresh.
    if (last) {
        timer.removed = true;
        noteRemoved(timer.target);
    }
    Callback callback = timer.callback;  // the callback may replace or remove its own entry
    callback(dt);
}

void Scheduler::scheduleUpdate(Node* target) {
    // Refusing null here lets runUpdates() use the target unchecked; refusing duplicates keeps it
    // to one update per frame.
    if (target == nullptr || isUpdateScheduled(target)) return;
    m_updates.push_back({target, false});
    ++m_entriesPerTarget[target];
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target && !entry.removed) {
            entry.removed = true;
            noteRemoved(target);
        }
    }
    compactIfIdle();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(m_updates.begin(), m_updates.end(), [target](const UpdateEntry& entry) {
        return entry.target == target && !entry.removed;
    });
}

void Scheduler::schedule(const Callback& callback, Node* target, float interval, unsigned int repeat,
                         float delay, const std::string& key) {
    if (!callback) return;
    // An existing timer keeps its elapsed time and its delay state; the delay argument is not used
    // here.
    if (Timer* existing = findTimer(key, target)) {
        existing->callback = callback;
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0.0f;
    m_timers.push_back(std::move(timer));
    ++m_entriesPerTarget[target];
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    if (Timer* timer = findTimer(key, target)) {
        timer->removed = true;
        noteRemoved(target);
    }
    compactIfIdle();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    auto count = m_entriesPerTarget.find(target);
    // No live entries means nothing to mark, which spares walking both lists.
    if (count == m_entriesPerTarget.end()) return;
    for (auto& timer : m_timers) {
        if (timer->target == target && !timer->removed) {
            timer->removed = true;
            noteRemoved(target);
        }
    }
    // Also compacts when idle, which clears out the timers marked above.
    unscheduleUpdate(const_cast<Node*>(target));
}

void Scheduler::unscheduleAll() {
    for (auto& timer : m_timers) timer->removed = true;
    for (UpdateEntry& entry : m_updates) entry.removed = true;
    // Cleared in one go because the marking above bypasses noteRemoved().
    m_entriesPerTarget.clear();
    m_needsCompaction = true;
    compactIfIdle();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return findTimer(key, target) != nullptr;
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const auto& timer) { return !timer->removed; }));
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Node* target) const {
    for (const auto& timer : m_timers) {
        // Skipping removed timers lets a key be scheduled again before the old entry is erased.
        if (timer->target == target && !timer->removed && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::noteRemoved(const Node* target) {
    auto count = m_entriesPerTarget.find(target);
    // Dropping the count at zero is what makes the early exit in unscheduleAllForTarget() work.
    if (count != m_entriesPerTarget.end() && --count->second <= 0) m_entriesPerTarget.erase(count);
    m_needsCompaction = true;
}

void Scheduler::compactIfIdle() {
    if (m_updating == 0 && m_needsCompaction) compact();
}

void Scheduler::compact() {
    m_needsCompaction = false;
    // A callback may hold the last reference to a node whose destructor calls back in here; destroy the
    // removed timers only once the list is consistent again.
    std::vector<std::unique_ptr<Timer>> released;
    for (auto& timer : m_timers) {
        // Moving out leaves a null pointer in the list, which the erase below looks for.
        if (timer->removed) released.push_back(std::move(timer));
    }
    std::erase_if(m_timers, [](const auto& timer) { return timer == nullptr; });
    std::erase_if(m_updates, [](const UpdateEntry& entry) { return entry.removed; });
    released.clear();
}

}  // namespace engine
