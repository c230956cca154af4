#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and named timers, each owned by a target node (nullptr: a global entry that is
// never paused). An entry runs only while its target isRunning(); its time does not advance meanwhile.
// Entries are removed when their target is destroyed (the Node destructor calls unscheduleAll).
//
// Timing is exact at frame granularity: elapsed time accumulates and an entry fires once it reaches
// the interval within kTimeEpsilon, keeping the leftover, so 0.5 s at 1/30 s frames fires on frame 15.
// Entries added or removed during update() take effect safely: new ones start counting next frame.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    // Tolerance for float frame times; far below any frame interval.
    static constexpr double kTimeEpsilon = 1e-4;

    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // One frame: per-frame updates (in the order scheduled), then timers (in the order scheduled).
    void update(float dt);

    // target->update(dt) every frame.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // See Node::schedule for the meaning of interval, repeat and delay. Scheduling an existing key of
    // the same target replaces its callback and interval but keeps its elapsed time.
    void schedule(const Callback& callback, Node* target, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    // Every entry of every target.
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;
    size_t timerCount() const;

  private:
    struct Timer;
    struct UpdateEntry {
        Node* target;
        bool removed;
    };

    void runUpdates(float dt);
    void runTimers(float dt);
    void fire(Timer& timer, float dt);
    void compact();
    void compactIfIdle();
    Timer* findTimer(const std::string& key, const Node* target) const;
    void noteRemoved(const Node* target);

    std::vector<UpdateEntry> m_updates;
    std::vector<std::unique_ptr<Timer>> m_timers;
    // Live entries per target, so destroying a node without timers costs nothing.
    std::unordered_map<const Node*, int> m_entriesPerTarget;
    int m_updating = 0;
    bool m_needsCompaction = false;
};

}  // namespace engine
