#include "engine/core/RemoveSelf.h"

#include "engine/core/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new (std::nothrow) RemoveSelf();
    if (action == nullptr) return nullptr;
    action->m_cleanup = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::execute() {
    if (m_target != nullptr) m_target->removeFromParentAndCleanup(m_cleanup);
}

}  // namespace engine
