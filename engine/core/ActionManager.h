#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Node;

// Runs actions, each owned by its target node; an action is kept until it finishes or is stopped.
// Actions of a target that is not running are paused. Starting, stopping or finding actions is safe
// from inside an action's own step (a call-back stopping its own sequence, a node removing itself).
// Actions started during update() take their first step next frame.
class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // One frame for every running target, in the order targets first got an action.
    void update(float dt);

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    // The first running action of target with tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  private:
    struct Entry {
        RefPtr<Action> action;
        bool removed = false;
        bool fresh = true;  // added during this frame's pass: first step next frame
    };
    struct TargetActions {
        Node* target = nullptr;
        std::vector<Entry> entries;
    };

    TargetActions* find(const Node* target) const;
    void stopEntry(Entry& entry);
    void compact();

    std::vector<std::unique_ptr<TargetActions>> m_targets;
    std::unordered_map<const Node*, TargetActions*> m_byTarget;
    int m_updating = 0;
    bool m_needsCompaction = false;
};

}  // namespace engine
