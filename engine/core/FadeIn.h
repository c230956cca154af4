#pragma once
#include "engine/core/FadeTo.h"

namespace engine {

// Fades the target to fully opaque (255) from its current opacity.
class FadeIn : public FadeTo {
  public:
    FadeIn() = default;
    static FadeIn* create(float duration);
};

}  // namespace engine
