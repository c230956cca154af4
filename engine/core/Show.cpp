#include "engine/core/Show.h"

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new (std::nothrow) Show();
    if (action != nullptr) action->autorelease();
    return action;
}

void Show::execute() {
    if (m_target != nullptr) m_target->setVisible(true);
}

}  // namespace engine
