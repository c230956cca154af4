/*
 * Tracks an action's target and done flag; a null target leaves it free for
 * ActionManager::addAction() to accept.
 */
#include "engine/core/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_done = false;
}

void Action::stop() {
    m_target = nullptr;
}

}  // namespace engine
