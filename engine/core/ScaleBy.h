#pragma once
#include "engine/core/ScaleTo.h"

namespace engine {

// Multiplies the target's scale by the given factors over duration.
class ScaleBy : public ScaleTo {
  public:
    ScaleBy() = default;
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

  private:
    float m_factorX = 1.0f, m_factorY = 1.0f;
    bool initFactors(float duration, float scaleX, float scaleY);
};

}  // namespace engine
