#pragma once
#include "engine/core/FadeTo.h"

namespace engine {

// Fades the target to fully transparent (0) from its current opacity.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

  protected:
    FadeOut() = default;
};

}  // namespace engine
