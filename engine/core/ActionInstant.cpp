/*
 * Turns the first step into one execute() call.
 */
#include "engine/core/ActionInstant.h"

namespace engine {

float ActionInstant::step(float dt) {
    if (isDone()) return dt;
    // Marked first, so a nested step() inside execute() cannot repeat the effect.
    markDone();
    execute();
    return dt;
}

}  // namespace engine
