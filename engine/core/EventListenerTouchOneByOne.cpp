/*
 * Builds touch listeners that start non-swallowing, non-modal and without callbacks.
 */
#include "engine/core/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAndInit<EventListenerTouchOneByOne>(readyAsConstructed);
}

}  // namespace engine
