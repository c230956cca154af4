/*
 * Stores a function and hands it the action's target when the action executes.
 */
#include "engine/core/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAndInit<CallFuncN>([&](CallFuncN& action) {
        action.m_function = std::move(function);
        return true;
    });
}

void CallFuncN::execute() {
    if (!m_function) return;
    // The copy keeps the callable alive if the call releases this action.
    std::function<void(Node*)> function = m_function;
    function(m_target);
}

}  // namespace engine
