/*
 * Draws one picture as nine quads, so that a frame or button keeps its corners while its size
 * changes. The create functions look up a texture or sprite frame and pass it to initWithTexture,
 * which stores the source rectangle, the cap insets and a first content size. Nothing is cut in
 * advance: draw derives the quads from the source, the insets and the current content size on each
 * call, so later changes to the insets or size need no rebuild. A sprite whose picture was not
 * found is still returned, but it draws nothing.
 */
#include "engine/media/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/DrawContext.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace engine {
namespace {

// The returned sprite is autoreleased, so a caller that keeps it must retain it or add it to a
// parent.
Scale9Sprite* finish(Scale9Sprite* sprite) {
    sprite->autorelease();
    return sprite;
}

// Splits length into three spans for a source of head + middle + tail.
struct Spans {
    float head, middle, tail;
};

Spans fit(float length, float head, float tail) {
    // Without caps the middle takes everything, and the division below never sees a zero sum.
    if (head + tail <= 0.0f) return {0.0f, length, 0.0f};
    if (length >= head + tail) return {head, length - head - tail, tail};
    const float shrink = length / (head + tail);
    return {head * shrink, 0.0f, tail * shrink};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& rect, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    sprite->m_pictureName = filename;
    Texture* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) logf("nine-slice picture not found: %s", filename.c_str());
    sprite->initWithTexture(texture, rect, capInsets);
    return finish(sprite);
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename) {
    return create(filename, Rect::ZERO, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    if (frame) sprite->m_pictureName = frame->getName();
    sprite->initWithTexture(frame ? frame->getTexture() : nullptr, frame ? frame->getRect() : Rect::ZERO,
                            capInsets);
    return finish(sprite);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) logf("nine-slice frame not found: %s", frameName.c_str());
    Scale9Sprite* sprite = createWithSpriteFrame(frame, capInsets);
    // Set again after creation so that the requested name is kept even when the frame is missing.
    sprite->m_pictureName = frameName;
    return sprite;
}

// The source must be set before the insets, which are clamped against its size. A null texture
// returns early and leaves source and insets unset.
bool Scale9Sprite::initWithTexture(Texture* texture, const Rect& rect, const Rect& capInsets) {
    Node::init();
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (!texture) return false;
    m_texture = texture;
    m_source = rect.size.width > 0.0f && rect.size.height > 0.0f
                   ? rect
                   : Rect(Vec2::ZERO, texture->getContentSize());
    setCapInsets(capInsets);
    setContentSize(m_source.size);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const Size& size = m_source.size;
    // One empty side is enough to choose thirds on both axes: a 30 x 60 source gets the centre
    // (10, 20, 10, 20).
    if (capInsets.size.width <= 0.0f || capInsets.size.height <= 0.0f) {
        m_capInsets = Rect(size.width / 3.0f, size.height / 3.0f, size.width / 3.0f, size.height / 3.0f);
        return;
    }
    // A centre reaching outside the source would mean negative corners: keep it inside.
    const float x = std::clamp(capInsets.getMinX(), 0.0f, size.width);
    const float y = std::clamp(capInsets.getMinY(), 0.0f, size.height);
    // In a source 30 wide, a centre at x 20 with width 20 is cut to width 10, which leaves a right
    // cap of 0.
    m_capInsets = Rect(x, y, std::min(capInsets.size.width, size.width - x),
                       std::min(capInsets.size.height, size.height - y));
}

void Scale9Sprite::draw(DrawContext& context, const AffineTransform& world, const DrawState& state) {
    auto* renderer = dynamic_cast<Renderer*>(&context);
    if (!renderer || !m_texture) return;
    const Size& size = getContentSize();
    const float left = m_capInsets.getMinX();
    const float top = m_capInsets.getMinY();
    const float right = m_source.size.width - m_capInsets.getMaxX();
    const float bottom = m_source.size.height - m_capInsets.getMaxY();
    const Spans columns = fit(size.width, left, right);
    // Bottom is the head here because destination rows are counted upwards from y 0.
    const Spans rows = fit(size.height, bottom, top);

    // Source columns left to right, rows top to bottom (texture order); destination rows bottom up.
    const float sourceX[3] = {m_source.getMinX(), m_source.getMinX() + left,
                              m_source.getMinX() + m_capInsets.getMaxX()};
    const float sourceWidth[3] = {left, m_capInsets.size.width, right};
    const float sourceY[3] = {m_source.getMinY() + m_capInsets.getMaxY(), m_source.getMinY() + top,
                              m_source.getMinY()};
    const float sourceHeight[3] = {bottom, m_capInsets.size.height, top};
    const float destinationX[3] = {0.0f, columns.head, columns.head + columns.middle};
    const float destinationWidth[3] = {columns.head, columns.middle, columns.tail};
    const float destinationY[3] = {0.0f, rows.head, rows.head + rows.middle};
    const float destinationHeight[3] = {rows.head, rows.middle, rows.tail};

    const Color4B color(state.color, state.opacity);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            TexturedQuad quad;
            quad.source = Rect(sourceX[column], sourceY[row], sourceWidth[column], sourceHeight[row]);
            quad.destination = Rect(destinationX[column], destinationY[row], destinationWidth[column],
                                    destinationHeight[row]);
            renderer->drawTexture(*m_texture, world, quad, color);
        }
    }
}

}  // namespace engine
