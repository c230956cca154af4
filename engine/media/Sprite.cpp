/*
 * Builds sprites from files, textures or sprite frames and works out the textured quad that draws
 * them. The create forms run an init form on a new sprite, and a picture that is found ends in
 * showPicture, which stores texture, rectangle, trim offset and untrimmed size together and sets
 * the content size. Drawing reads that state back: draw asks quadForContentRect for the visible
 * part and hands it to the renderer. The sprite frame is kept beside this state and is made only
 * on request when the picture came from elsewhere.
 */
#include "engine/media/Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/DrawContext.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace engine {

template <typename Init>
Sprite* Sprite::autoreleased(Init init) {
    auto* sprite = new Sprite();
    // The result of init is ignored on purpose: a failed one leaves a sprite without a texture,
    // which draw skips, so callers get a usable node either way.
    init(*sprite);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create() {
    return autoreleased([&](Sprite& sprite) { sprite.init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return autoreleased([&](Sprite& sprite) { sprite.initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return autoreleased([&](Sprite& sprite) { sprite.initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return autoreleased([&](Sprite& sprite) { sprite.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return autoreleased([&](Sprite& sprite) { sprite.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return autoreleased([&](Sprite& sprite) { sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return autoreleased([&](Sprite& sprite) { sprite.initWithSpriteFrameName(frameName); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    init();
    // Stored before the lookup, so describe still names the picture when it is missing.
    m_pictureName = filename;
    Texture* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logf("sprite picture not found: %s", filename.c_str());
        return false;
    }
    showPicture(texture, Rect(Vec2::ZERO, texture->getContentSize()), Vec2::ZERO, texture->getContentSize());
    return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    init();
    m_pictureName = filename;
    Texture* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logf("sprite picture not found: %s", filename.c_str());
        return false;
    }
    showPicture(texture, rect, Vec2::ZERO, rect.size);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    // A null texture is passed on with an empty rectangle, so that the other overload logs it and
    // returns false.
    return initWithTexture(texture, texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    init();
    if (!texture) {
        log("sprite made without a texture");
        return false;
    }
    m_pictureName = texture->getPath();
    showPicture(texture, rect, Vec2::ZERO, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    init();
    if (!frame) {
        log("sprite made without a sprite frame");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    init();
    m_pictureName = frameName;
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        logf("sprite frame not found: %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

Node::Description Sprite::describe() const {
    return {m_pictureName, ""};
}

// Resets the content size to the untrimmed size, so a stretch set earlier is lost whenever the
// picture changes. It leaves m_frame alone; the callers that replace a picture drop or set the
// frame themselves.
void Sprite::showPicture(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize) {
    m_texture = texture;
    m_rect = rect;
    m_offset = offset;
    m_originalSize = originalSize;
    setContentSize(originalSize);
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        // Only the texture and frame go; the content size and picture name stay as they were, so
        // the node keeps its place in a layout.
        m_texture = nullptr;
        m_frame = nullptr;
        return;
    }
    // The old frame describes the previous picture; dropping it makes getSpriteFrame build a new
    // one.
    m_frame = nullptr;
    m_pictureName = texture->getPath();
    showPicture(texture, Rect(Vec2::ZERO, texture->getContentSize()), Vec2::ZERO, texture->getContentSize());
}

void Sprite::setTexture(const std::string& filename) {
    Texture* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logf("sprite picture not found: %s", filename.c_str());
        return;
    }
    setTexture(texture);
    // Set after the call above, which has just put the texture's own path here.
    m_pictureName = filename;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null leaves the picture as it is, unlike setTexture, where null clears it.
    if (!frame) return;
    m_frame = frame;
    m_pictureName = frame->getName();
    showPicture(frame->getTexture(), frame->getRect(), frame->getOffset(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        logf("sprite frame not found: %s", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // Built on the first request and kept, so later calls return the same frame until the picture
    // changes; m_frame is mutable for this. An empty sprite returns nullptr.
    if (!m_frame && m_texture) {
        m_frame = SpriteFrame::createWithTexture(m_texture.get(), m_rect, false, m_offset, m_originalSize);
        m_frame->setName(m_pictureName);
    }
    return m_frame.get();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares texture and rectangle rather than pointers, so two separate frames over the same
    // part of a texture count as equal.
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

bool Sprite::quadForContentRect(const Rect& visible, TexturedQuad* quad) const {
    if (!m_texture || m_originalSize.width <= 0.0f || m_originalSize.height <= 0.0f) return false;
    const Size& content = getContentSize();
    // How far the content size stretches the picture: 1 when it equals the untrimmed size. The
    // check above keeps both divisions away from zero.
    const float scaleX = content.width / m_originalSize.width;
    const float scaleY = content.height / m_originalSize.height;
    // Flipping mirrors the whole untrimmed picture, so the trimmed part moves to the other side of
    // the centre.
    const float offsetX = m_flippedX ? -m_offset.x : m_offset.x;
    const float offsetY = m_flippedY ? -m_offset.y : m_offset.y;
    // Where the trimmed part lands in node space. With an original 100 wide, a rect 60 wide and
    // offset 10, it starts at (100 - 60) / 2 + 10 = 30; flipped, at 20 - 10 = 10, which leaves the
    // same gaps mirrored.
    const Rect destination(((m_originalSize.width - m_rect.size.width) * 0.5f + offsetX) * scaleX,
                           ((m_originalSize.height - m_rect.size.height) * 0.5f + offsetY) * scaleY,
                           m_rect.size.width * scaleX, m_rect.size.height * scaleY);
    const float x0 = std::max(destination.getMinX(), visible.getMinX());
    const float x1 = std::min(destination.getMaxX(), visible.getMaxX());
    const float y0 = std::max(destination.getMinY(), visible.getMinY());
    const float y1 = std::min(destination.getMaxY(), visible.getMaxY());
    if (x1 <= x0 || y1 <= y0 || destination.size.width <= 0.0f || destination.size.height <= 0.0f)
        return false;

    // Fractions of the picture kept, from its left and from its bottom as drawn.
    float left = (x0 - destination.getMinX()) / destination.size.width;
    float right = (x1 - destination.getMinX()) / destination.size.width;
    float bottom = (y0 - destination.getMinY()) / destination.size.height;
    float top = (y1 - destination.getMinY()) / destination.size.height;
    // With only the left quarter visible, left and right are 0 and 0.25; flipped they become 0.75
    // and 1, because the drawn left shows the source's right end. The swap keeps left below right,
    // so the source width stays positive.
    if (m_flippedX) {
        std::swap(left, right);
        left = 1.0f - left;
        right = 1.0f - right;
    }
    if (!m_flippedY) {
        // Texture rows run top-down: the drawn top is the source's first row.
        std::swap(bottom, top);
        // For the lowest quarter of an unflipped picture, 0 and 0.25 become 0.75 and 1: the last
        // rows of the source. From here on bottom is the first source row used and top the end of
        // the last.
        bottom = 1.0f - bottom;
        top = 1.0f - top;
    }
    quad->source =
        Rect(m_rect.getMinX() + left * m_rect.size.width, m_rect.getMinY() + bottom * m_rect.size.height,
             (right - left) * m_rect.size.width, (top - bottom) * m_rect.size.height);
    quad->destination = Rect(x0, y0, x1 - x0, y1 - y0);
    // The source rectangle only selects pixels; mirroring them is left to the renderer through
    // these flags.
    quad->flipX = m_flippedX;
    quad->flipY = m_flippedY;
    return true;
}

void Sprite::draw(DrawContext& context, const AffineTransform& world, const DrawState& state) {
    // Textures can be drawn only by a Renderer; with another kind of context the sprite draws
    // nothing.
    auto* renderer = dynamic_cast<Renderer*>(&context);
    if (!renderer || !m_texture) return;
    TexturedQuad quad;
    if (!quadForContentRect(Rect(Vec2::ZERO, getContentSize()), &quad)) return;
    renderer->drawTexture(*m_texture, world, quad, Color4B(state.color, state.opacity), m_blend);
}

}  // namespace engine
