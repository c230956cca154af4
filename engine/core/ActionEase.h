#pragma once
#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an inner interval action with its progress reshaped by ease(); same duration.
class ActionEase : public ActionInterval {
  public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    // Maps linear progress 0..1 to eased progress, with ease(0) = 0 and ease(1) = 1.
    virtual float ease(float progress) const = 0;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

  protected:
    ActionEase() = default;

  private:
    RefPtr<ActionInterval> m_inner;
};

}  // namespace engine
