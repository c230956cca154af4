#pragma once
#include "engine/core/AffineTransform.h"
#include "engine/core/Color4B.h"
#include "engine/core/Size.h"

namespace engine {

// The drawing surface a frame is rendered into; the renderer in engine/media derives from it. Nodes
// that draw pictures downcast to that renderer; core nodes need only the calls below.
class DrawContext {
  public:
    virtual ~DrawContext() = default;

    // Fills the node-space rectangle (0,0)-(size) mapped by world with colour (straight alpha).
    virtual void drawColorRect(const AffineTransform& world, const Size& size, const Color4B& color) {
        (void)world, (void)size, (void)color;
    }
};

}  // namespace engine
