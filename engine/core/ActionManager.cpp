/*
 * Steps the actions of each running target, using m_targets for the order and m_byTarget to look a
 * node up. Steps can call back into the manager, so a removal during an update only flags entries
 * or detaches a list; compact() erases them once m_updating is back at zero. Each list is held by
 * pointer, so its address survives growth of m_targets, whereas references into entries do not
 * survive an addition.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() = default;

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    auto found = m_byTarget.find(target);
    return found == m_byTarget.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (action == nullptr || target == nullptr) return;
    // stop() clears the target, so a finished or stopped action passes this check and can be run
    // again.
    if (action->getTarget() != nullptr) {
        logf("engine: action already runs on a %s; create one per node", action->getTarget()->className());
        return;
    }
    TargetActions* actions = find(target);
    if (actions == nullptr) {
        m_targets.push_back(std::make_unique<TargetActions>());
        actions = m_targets.back().get();
        actions->target = target;
        m_byTarget[target] = actions;
    }
    Entry entry;
    entry.action = action;
    entry.fresh = m_updating > 0;
    actions->entries.push_back(std::move(entry));
    // Comes after the entry is listed, so code called from here can already find the action by tag
    // or remove it.
    action->startWithTarget(target);
}

void ActionManager::update(float dt) {
    ++m_updating;
    // The count is fixed up front, so targets added by a step wait for the next frame. Indexing is
    // needed because such an addition can reallocate m_targets.
    size_t targetCount = m_targets.size();
    for (size_t targetIndex = 0; targetIndex < targetCount; ++targetIndex) {
        TargetActions* actions = m_targets[targetIndex].get();
        if (actions->target == nullptr || !actions->target->isRunning()) continue;
        // A step may drop the last outside reference to the node, which is still read after the
        // step.
        RefPtr<Node> keepAlive(actions->target);
        for (size_t index = 0; index < actions->entries.size(); ++index) {
            if (actions->entries[index].removed || actions->entries[index].fresh) continue;
            // A reference of its own keeps the action alive while its step changes the entries.
            RefPtr<Action> action = actions->entries[index].action;
            action->step(dt);
            // The step may have added entries (reallocating) or stopped this one already.
            Entry& entry = actions->entries[index];
            if (!entry.removed && action->isDone()) stopEntry(entry);
            // The target is null after removeAllActionsFromTarget(); a node that merely stopped
            // running keeps its remaining actions, paused.
            if (actions->target == nullptr || !actions->target->isRunning()) break;
        }
    }
    for (auto& actions : m_targets) {
        for (Entry& entry : actions->entries) entry.fresh = false;
    }
    // A counter rather than a flag, so a nested update() leaves compaction to the outermost one.
    --m_updating;
    if (m_updating == 0 && m_needsCompaction) compact();
}

void ActionManager::stopEntry(Entry& entry) {
    // Set before stop() runs, so a handler that removes the same action again finds it flagged and
    // does not stop it twice.
    entry.removed = true;
    m_needsCompaction = true;
    // stop() may add entries and reallocate the vector, so entry must not be used after the call;
    // the local reference keeps the action alive through it.
    RefPtr<Action> action = entry.action;
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr || action->getTarget() == nullptr) return;
    TargetActions* actions = find(action->getTarget());
    if (actions == nullptr) return;
    for (Entry& entry : actions->entries) {
        if (!entry.removed && entry.action.get() == action) {
            stopEntry(entry);
            // Leaving the loop at once is required: stop() may have grown entries and invalidated
            // the iterators.
            break;
        }
    }
    if (m_updating == 0) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    TargetActions* actions = find(target);
    if (actions == nullptr) return;
    for (Entry& entry : actions->entries) {
        if (!entry.removed && entry.action->getTag() == tag) {
            stopEntry(entry);
            break;
        }
    }
    if (m_updating == 0) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    TargetActions* actions = find(target);
    if (actions == nullptr) return;
    // Detach first: stop() handlers may run new actions on the same target, which then get a new list.
    m_byTarget.erase(target);
    // Makes update() pass over this list and compact() drop it.
    actions->target = nullptr;
    m_needsCompaction = true;
    for (size_t index = 0; index < actions->entries.size(); ++index) {
        if (actions->entries[index].removed) continue;
        stopEntry(actions->entries[index]);
    }
    if (m_updating == 0) compact();
}

void ActionManager::removeAllActions() {
    // The targets are collected first because each removal may compact m_targets, which would
    // break a loop over it.
    std::vector<const Node*> targets;
    for (const auto& actions : m_targets) {
        if (actions->target != nullptr) targets.push_back(actions->target);
    }
    for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    TargetActions* actions = find(target);
    if (actions == nullptr) return nullptr;
    for (const Entry& entry : actions->entries) {
        if (!entry.removed && entry.action->getTag() == tag) return entry.action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetActions* actions = find(target);
    if (actions == nullptr) return 0;
    return static_cast<size_t>(std::count_if(actions->entries.begin(), actions->entries.end(),
                                             [](const Entry& entry) { return !entry.removed; }));
}

void ActionManager::compact() {
    m_needsCompaction = false;
    // Releasing an action can free a node whose destructor calls back in here; release only once the
    // lists are consistent again.
    std::vector<RefPtr<Action>> released;
    for (auto& actions : m_targets) {
        for (Entry& entry : actions->entries) {
            if (entry.removed) released.push_back(std::move(entry.action));
        }
        std::erase_if(actions->entries, [](const Entry& entry) { return entry.removed; });
    }
    std::erase_if(m_targets, [this](const std::unique_ptr<TargetActions>& actions) {
        if (actions->target != nullptr && !actions->entries.empty()) return false;
        // Only a list still attached is in the index. A detached one was taken out earlier, and
        // its node may have a new list under the same key that must stay.
        if (actions->target != nullptr) m_byTarget.erase(actions->target);
        return true;
    });
    released.clear();
}

}  // namespace engine
