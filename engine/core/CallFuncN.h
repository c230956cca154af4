#pragma once
#include <functional>

#include "engine/core/ActionInstant.h"

namespace engine {

// Calls a function once with the target node.
class CallFuncN : public ActionInstant {
  public:
    CallFuncN() = default;
    static CallFuncN* create(std::function<void(Node*)> function);

  protected:
    void execute() override;

  private:
    std::function<void(Node*)> m_function;
};

}  // namespace engine
