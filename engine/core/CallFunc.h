#pragma once
#include <functional>

#include "engine/core/ActionInstant.h"

namespace engine {

// Calls a function once. The function may stop this action, its sequence or remove its target.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);

  protected:
    CallFunc() = default;
    void execute() override;

  private:
    std::function<void()> m_function;
};

}  // namespace engine
