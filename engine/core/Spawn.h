/*
 * Declares a group action that keeps a reference and a running flag for each part.
 */
#pragma once
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs actions side by side; done when the longest is. Same create() forms as Sequence.
class Spawn : public ActionInterval {
  public:
    Spawn() = default;
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        // The cast brings mixed action types and a closing nullptr into one list;
        // initWithActions() drops the nulls.
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    // Empty because step() drives the parts itself.
    void update(float progress) override { (void)progress; }

  private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        // Set on start and cleared when the part finishes or is stopped.
        bool running = false;
        float leftover = 0.0f;
    };
    std::vector<Part> m_parts;
};

}  // namespace engine
