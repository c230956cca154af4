/*
 * Tells whether a listener may fire right now; one without a node skips the running check.
 */
#include "engine/core/EventListener.h"

#include "engine/core/Node.h"

namespace engine {

bool EventListener::isActive() const {
    if (!m_registered || !m_enabled) return false;
    return m_node == nullptr || m_node->isRunning();
}

}  // namespace engine
