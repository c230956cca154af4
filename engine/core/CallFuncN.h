#pragma once
#include <functional>

#include "engine/core/ActionInstant.h"

namespace engine {

// Calls a function once with the target node.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);

  protected:
    CallFuncN() = default;
    void execute() override;

  private:
    std::function<void(Node*)> m_function;
};

}  // namespace engine
