/*
 * Makes its target visible when executed, and does nothing without a target.
 */
#include "engine/core/Show.h"

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() {
    return createAndInit<Show>(readyAsConstructed);
}

void Show::execute() {
    if (m_target != nullptr) m_target->setVisible(true);
}

}  // namespace engine
