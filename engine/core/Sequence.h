#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs actions one after the other; the time one step leaves over goes to the next in the same frame.
// Holds a reference on each step. Sequence::create(a, b, c) and the nullptr-terminated
// Sequence::create(a, b, c, nullptr) both work; null entries are skipped.
class Sequence : public ActionInterval {
  public:
    Sequence() = default;
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    void update(float progress) override { (void)progress; }

  private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    size_t m_current = 0;
    bool m_currentStarted = false;
};

}  // namespace engine
