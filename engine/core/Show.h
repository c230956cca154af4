#pragma once
#include "engine/core/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
  public:
    Show() = default;
    static Show* create();

  protected:
    void execute() override;
};

}  // namespace engine
