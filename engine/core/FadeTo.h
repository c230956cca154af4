#pragma once
#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace engine {

// Changes the target's opacity from its current value to opacity over duration.
class FadeTo : public ActionInterval {
  public:
    FadeTo() = default;
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    uint8_t m_fromOpacity = 255;
    uint8_t m_toOpacity = 255;
};

}  // namespace engine
