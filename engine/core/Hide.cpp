/*
 * Hides the node through its visible flag, which keeps its children from drawing too.
 */
#include "engine/core/Hide.h"

#include "engine/core/Node.h"

namespace engine {

Hide* Hide::create() {
    return createAndInit<Hide>(readyAsConstructed);
}

void Hide::execute() {
    if (m_target != nullptr) m_target->setVisible(false);
}

}  // namespace engine
