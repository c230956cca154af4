#pragma once
#include "engine/core/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
  public:
    static Hide* create();

  protected:
    Hide() = default;
    void execute() override;
};

}  // namespace engine
