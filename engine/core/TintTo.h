#pragma once
#include <cstdint>

#include "engine/core/ActionInterval.h"
#include "engine/core/Color3B.h"

namespace engine {

// Changes the target's colour from its current one to color over duration.
class TintTo : public ActionInterval {
  public:
    TintTo() = default;
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Color3B m_from;
    Color3B m_to;
};

}  // namespace engine
