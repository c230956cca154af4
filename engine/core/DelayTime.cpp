/*
 * Builds a timed action whose duration is its only effect.
 */
#include "engine/core/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createAndInit<DelayTime>(&DelayTime::initWithDuration, duration);
}

}  // namespace engine
