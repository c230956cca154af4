#include "engine/core/Hide.h"

#include "engine/core/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new (std::nothrow) Hide();
    if (action != nullptr) action->autorelease();
    return action;
}

void Hide::execute() {
    if (m_target != nullptr) m_target->setVisible(false);
}

}  // namespace engine
