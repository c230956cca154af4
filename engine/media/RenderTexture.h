#pragma once
#include <optional>
#include <string>

#include "engine/core/Color4B.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"

namespace engine {

class Renderer;

// A texture that node trees are drawn into, shown by its own sprite (a child, flipped vertically). Drawing
// happens at once, between begin() and end(), through the current renderer (or a fallback offscreen one
// when nothing is on screen). A node drawn with render() is placed by its own transform on the canvas, whose
// origin is the bottom-left corner. The texture stores its rows bottom-up, as GL render textures do:
// the render texture's sprite shows them upright, a sprite given the texture directly shows them upside
// down unless it is flipped, so pictures meant for such sprites are drawn flipped vertically.
class RenderTexture : public Node {
  public:
    // Cleared to transparent; nullptr for a size below 1 x 1.
    static RenderTexture* create(int width, int height);

    const char* className() const override { return "RenderTexture"; }

    // Start drawing into the texture, keeping what it holds / after clearing it to a colour (0..1 channels).
    void begin();
    void beginWithClear(float red, float green, float blue, float alpha);
    // Draws node and its children into the texture; only between begin() and end().
    void render(Node* node);
    void end();
    // Clears outside begin()/end() too.
    void clear(float red, float green, float blue, float alpha);

    Texture* getTexture() const { return m_texture.get(); }
    // The content upright, top row first (what the sprite shows); nothing when it cannot be read.
    std::optional<RgbaImage> newImage();
    // Writes the content upright to the writable directory (PNG or JPG by extension); false with a log line.
    bool saveToFile(const std::string& filename);

  protected:
    RenderTexture() = default;

  private:
    void start(const std::optional<Color4B>& clearColor);

    RefPtr<Texture> m_texture;
    Sprite* m_sprite = nullptr;
    Renderer* m_drawing = nullptr;
};

}  // namespace engine
