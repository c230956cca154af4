#pragma once
#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. An action runs on one target at a time: create one per
// node. The ActionManager calls startWithTarget() when the action is run, step() once per frame, and
// stop() once when it finishes or is stopped; after stop() the action no longer refers to its target.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // Binds to target and starts from the beginning (also used to restart inside Repeat).
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds; returns the part of dt left over once the action is done (0 while it
    // runs), so the next step of a sequence continues exactly where this one ended.
    virtual float step(float dt) = 0;
    virtual bool isDone() const { return m_done; }

    Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

  protected:
    Action() = default;
    void markDone() { m_done = true; }

    Node* m_target = nullptr;

  private:
    int m_tag = INVALID_TAG;
    bool m_done = false;
};

}  // namespace engine
