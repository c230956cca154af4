/*
 * Builds a FadeTo whose end opacity is fixed at 255.
 */
#include "engine/core/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createAndInit<FadeIn>(&FadeIn::initWithDuration, duration, uint8_t{255});
}

}  // namespace engine
