#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Scales the target to the given factors over duration.
class ScaleTo : public ActionInterval {
  public:
    ScaleTo() = default;
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    float m_startX = 1.0f, m_startY = 1.0f;
    float m_endX = 1.0f, m_endY = 1.0f;
};

}  // namespace engine
