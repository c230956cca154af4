#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"

namespace engine {

// A node showing one picture: a whole texture, a rectangle of it, or a sprite frame. The content size is
// the picture's untrimmed size; a different content size stretches the picture. Holds a reference on its
// texture and frame. A picture that cannot be found leaves an empty sprite (and a log line), never a crash.
class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    const char* className() const override { return "Sprite"; }
    Description describe() const override;

    // The whole texture becomes the picture; content size follows it.
    void setTexture(Texture* texture);
    void setTexture(const std::string& filename);
    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getTextureRect() const { return m_rect; }
    void setSpriteFrame(SpriteFrame* frame);
    // Looks the frame up in the SpriteFrameCache; an unknown name logs and leaves the picture as it was.
    void setSpriteFrame(const std::string& frameName);
    // The frame shown (made from the texture and rectangle when the picture was set another way).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }
    BlendMode getBlendMode() const { return m_blend; }

    // The picture's name as the game gave it ("Battle/attack_btn.png", a frame name); "" for composed
    // textures.
    const std::string& getPictureName() const { return m_pictureName; }
    void setPictureName(std::string name) { m_pictureName = std::move(name); }

    // The part of the picture inside visible (node space) as a quad; false when nothing of it is inside.
    bool quadForContentRect(const Rect& visible, TexturedQuad* quad) const;

    void draw(DrawContext& context, const AffineTransform& world, const DrawState& state) override;

  protected:
    Sprite() = default;
    void showPicture(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);

  private:
    // A missing picture still gives a sprite (empty, with a log line), so every create form hands one back.
    template <typename Init>
    static Sprite* autoreleased(Init init);

    RefPtr<Texture> m_texture;
    mutable RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    Vec2 m_offset;
    Size m_originalSize;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendMode m_blend = BlendMode::Normal;
    std::string m_pictureName;
};

}  // namespace engine
