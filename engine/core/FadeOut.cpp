/*
 * Builds a FadeTo whose end opacity is fixed at 0.
 */
#include "engine/core/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createAndInit<FadeOut>(&FadeOut::initWithDuration, duration, uint8_t{0});
}

}  // namespace engine
