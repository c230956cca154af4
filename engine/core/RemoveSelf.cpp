/*
 * An action that detaches its target node, using the cleanup choice stored at creation.
 */
#include "engine/core/RemoveSelf.h"

#include "engine/core/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAndInit<RemoveSelf>([&](RemoveSelf& action) {
        action.m_cleanup = cleanup;
        // Nothing here can fail, so create() returns nullptr only when allocation does.
        return true;
    });
}

void RemoveSelf::execute() {
    if (m_target != nullptr) m_target->removeFromParentAndCleanup(m_cleanup);
}

}  // namespace engine
