#include "engine/core/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new (std::nothrow) CallFuncN();
    if (action == nullptr) return nullptr;
    action->m_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFuncN::execute() {
    if (!m_function) return;
    std::function<void(Node*)> function = m_function;
    function(m_target);
}

}  // namespace engine
