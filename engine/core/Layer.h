#pragma once
#include "engine/core/Node.h"

namespace engine {

// A full-screen container: sized to the design resolution, positioned by its bottom-left corner.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    Layer();
};

}  // namespace engine
