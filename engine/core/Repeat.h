#pragma once
#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an action times times in a row, restarting it with the leftover time of the previous run.
class Repeat : public ActionInterval {
  public:
    Repeat() = default;
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    void update(float progress) override { (void)progress; }
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

  private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned int m_times = 1;
    unsigned int m_completed = 0;
};

}  // namespace engine
