#include "engine/core/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAndInit<CallFunc>([&](CallFunc& action) {
        action.m_function = std::move(function);
        return true;
    });
}

void CallFunc::execute() {
    if (!m_function) return;
    std::function<void()> function = m_function;  // survives the action being released by the call
    function();
}

}  // namespace engine
