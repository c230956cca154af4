/*
 * Fills a rectangle with the node's own colour and opacity. The create() overloads and init() lead
 * to the initWithColor() that takes a size, which splits the colour into those two properties. At
 * draw time the values arrive already combined with what the parents pass down.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"

namespace engine {

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create() {
    return createAndInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    // A lambda picks the overload; a bare pointer to initWithColor would be ambiguous.
    return createAndInit<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAndInit<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size& size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a virtual init() would lead back here without end. It also sets
    // the window size, so the requested size must be set after it.
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawContext& context, const AffineTransform& world, const DrawState& state) {
    if (state.opacity == 0) return;
    context.drawColorRect(world, getContentSize(), Color4B(state.color, state.opacity));
}

}  // namespace engine
