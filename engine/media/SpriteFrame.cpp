/*
 * Builds autoreleased frames that describe a rectangle of a texture. The shorter forms pass
 * through the five-argument createWithTexture, which alone fills the fields and refuses a null
 * texture, so a frame made here starts with a texture.
 */
#include "engine/media/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) return nullptr;
    SpriteFrame* frame = createWithTexture(texture, rect);
    // Replaces the texture path, set as the default name, with the file name the caller used.
    if (frame) frame->setName(filename);
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    // The original size equals the rectangle and the offset is zero, meaning nothing was trimmed.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        log("sprite frame not made: no texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    frame->m_name = texture->getPath();
    frame->autorelease();
    return frame;
}

}  // namespace engine
