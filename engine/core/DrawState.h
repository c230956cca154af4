#pragma once
#include <cstdint>

#include "engine/core/Color3B.h"

namespace engine {

// Colour and opacity in force while a node draws. Handed to visit() it is what the parent passes down
// (white and 255 unless the parent cascades); handed to draw() it is the node's own displayed values.
struct DrawState {
    Color3B color = Color3B::WHITE;
    uint8_t opacity = 255;
};

}  // namespace engine
