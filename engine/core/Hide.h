#pragma once
#include "engine/core/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
  public:
    Hide() = default;
    static Hide* create();

  protected:
    void execute() override;
};

}  // namespace engine
