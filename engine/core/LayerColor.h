#pragma once
#include "engine/core/Color4B.h"
#include "engine/core/Layer.h"

namespace engine {

// A layer filled with one colour; its colour and opacity are the node's own (so actions can fade and
// tint it). The fill is drawn through DrawContext::drawColorRect.
class LayerColor : public Layer {
  public:
    // Full design size.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    const char* className() const override { return "LayerColor"; }

    void draw(DrawContext& context, const AffineTransform& world, const DrawState& state) override;

    LayerColor();
};

}  // namespace engine
