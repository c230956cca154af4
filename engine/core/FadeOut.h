#pragma once
#include "engine/core/FadeTo.h"

namespace engine {

// Fades the target to fully transparent (0) from its current opacity.
class FadeOut : public FadeTo {
  public:
    FadeOut() = default;
    static FadeOut* create(float duration);
};

}  // namespace engine
