/*
 * Builds keyboard listeners whose callbacks start empty, for the caller to assign.
 */
#include "engine/core/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAndInit<EventListenerKeyboard>(readyAsConstructed);
}

}  // namespace engine
