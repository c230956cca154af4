#pragma once
#include <functional>

#include "engine/core/ActionInstant.h"

namespace engine {

// Calls a function once. The function may stop this action, its sequence or remove its target.
class CallFunc : public ActionInstant {
  public:
    CallFunc() = default;
    static CallFunc* create(std::function<void()> function);

  protected:
    void execute() override;

  private:
    std::function<void()> m_function;
};

}  // namespace engine
