#pragma once
#include "engine/core/Action.h"
#include "engine/core/FiniteTimeAction.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an action again and again until stopped; never done. An inner action of no duration runs at
// most once per frame.
class RepeatForever : public Action {
  public:
    RepeatForever() = default;
    static RepeatForever* create(FiniteTimeAction* action);
    bool initWithAction(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

  private:
    RefPtr<FiniteTimeAction> m_inner;
};

}  // namespace engine
