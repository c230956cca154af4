#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

// A nine-slice picture: a source rectangle cut by its centre rectangle (the cap insets) into corners, edges
// and a centre. Any content size can be drawn: corners keep their size, edges stretch along their edge, the
// centre both ways. When the size is smaller than two corners, the corners shrink together (never stretch).
// Holds a reference on its texture.
class Scale9Sprite : public Node {
  public:
    // rect: the picture's part to use (pixels, origin top-left; zero for the whole picture). capInsets: the
    // centre rectangle relative to rect's top-left corner; zero means the middle third each way.
    static Scale9Sprite* create(const std::string& filename, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const std::string& filename);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    const char* className() const override { return "Scale9Sprite"; }
    Description describe() const override { return {m_pictureName, ""}; }

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    // The size of the source rectangle.
    const Size& getOriginalSize() const { return m_source.size; }
    const std::string& getPictureName() const { return m_pictureName; }

    void draw(DrawContext& context, const AffineTransform& world, const DrawState& state) override;

  protected:
    Scale9Sprite() = default;
    bool initWithTexture(Texture* texture, const Rect& rect, const Rect& capInsets);

  private:
    RefPtr<Texture> m_texture;
    Rect m_source;
    Rect m_capInsets;
    std::string m_pictureName;
};

}  // namespace engine
