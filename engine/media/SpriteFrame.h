#pragma once
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/media/Texture.h"

namespace engine {

// A rectangle of a texture shown as one picture, possibly trimmed out of a larger original: the rect
// (texture pixels, origin top-left) holds the opaque part, offset is the centre of that part relative to the
// original's centre (y up), originalSize the untrimmed size. Holds a reference on its texture.
class SpriteFrame : public Ref {
  public:
    // The texture comes from the TextureCache; nullptr with a log line when it cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    // The picture the frame shows, as the game names it: the frame name of an atlas frame, else the file.
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

  protected:
    SpriteFrame() = default;

  private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
    std::string m_name;
};

}  // namespace engine
