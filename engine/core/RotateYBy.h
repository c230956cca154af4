#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Turns the target about the vertical axis (Node::setRotationY) by degrees over duration: the card
// flip of a treasure box.
class RotateYBy : public ActionInterval {
  public:
    RotateYBy() = default;
    static RotateYBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    float m_start = 0.0f;
    float m_delta = 0.0f;
};

}  // namespace engine
