#include "engine/core/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new (std::nothrow) CallFunc();
    if (action == nullptr) return nullptr;
    action->m_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    if (!m_function) return;
    std::function<void()> function = m_function;  // survives the action being released by the call
    function();
}

}  // namespace engine
