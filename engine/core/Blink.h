#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Blinks the target blinks times over duration: each blink is hidden for the first half of its slice
// and shown for the second. When the action ends or is stopped the original visibility returns.
class Blink : public ActionInterval {
  public:
    Blink() = default;
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    int m_blinks = 1;
    bool m_originalVisible = true;
};

}  // namespace engine
