#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/TextureContainer.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/media/AlphaSummary.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A picture ready to draw. One texture point is one design point. Pixels are straight RGBA; the SDL
// texture is made on first draw by the renderer drawing it and freed with the texture or that renderer,
// whichever goes first. Render targets have no pixels of their own: their content lives in the SDL texture.
// What is asked of a picture's pixels later (blank, opaque, where its body is) is answered by a summary of
// its alpha kept for its whole life, so the pixels themselves need not stay once uploaded.
class Texture : public Ref {
  public:
    // Autoreleased; nullptr for an empty image.
    static Texture* createWithImage(RgbaImage image);
    // Autoreleased, cleared to transparent; drawn into through RenderTexture.
    static Texture* createRenderTarget(int width, int height);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    bool isRenderTarget() const { return m_renderTarget; }
    // False for a render target whose content went with the renderer it was drawn by.
    bool holdsContent() const { return !m_renderTarget || m_native != nullptr; }
    // Empty for render targets, and once uploaded for a texture with a pixel source.
    const RgbaImage& getImage() const { return m_image; }
    // The pixels: those kept, or else read again from the pixel source; nullopt for render targets.
    std::optional<RgbaImage> copyPixels() const;
    // Empty for render targets.
    const AlphaSummary& getAlphaSummary() const { return m_alpha; }
    // Where the pixels can be had again. With one, the texture frees its own copy of the pixels as soon as
    // they are uploaded (a large atlas then lives once, in the renderer), and decodes them again only for
    // another renderer; getImage() is empty meanwhile.
    using PixelSource = std::function<std::optional<RgbaImage>()>;
    void setPixelSource(PixelSource source) { m_pixelSource = std::move(source); }

    // Every pixel fully opaque: drawn at full opacity it covers what is beneath, so it needs no blending.
    bool isOpaque() const { return m_opaque; }
    // The same for the part of the picture in the pixel rectangle (a nine-slice middle, an atlas frame);
    // answers are kept, as the same parts are drawn every frame. False for render targets.
    bool isOpaqueWithin(int x, int y, int width, int height);
    // Different for every texture the process makes, so that a texture is never taken for an earlier one
    // that lived at the same address.
    std::uint64_t getSerial() const { return m_serial; }
    // Counts the drawings into a render target, so that a picture kept of it can tell it is out of date.
    std::uint32_t getContentVersion() const { return m_contentVersion; }
    void markContentChanged() { ++m_contentVersion; }

    // Whether every pixel of rect (texture pixels, origin top-left) is fully transparent: a picture that
    // shows nothing, such as a guard band's. The whole picture's answer is kept; render targets are never
    // blank.
    bool isBlankIn(const Rect& rect) const;

    // Smooth (linear) filtering when scaled, the default; off gives nearest-pixel sampling.
    void setAntiAliased(bool smooth);
    bool isAntiAliased() const { return m_smooth; }

    // The name it was loaded under, for logs and the driver ("Battle/attack_btn.png").
    const std::string& getPath() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }

    // Lets go of the pixels kept in memory when the pixel source can give them again; false otherwise.
    bool releasePixels();
    bool holdsPixels() const { return !m_image.pixels.empty(); }
    // The bytes the renderer keeps for it (none before its first drawing).
    std::size_t nativeBytes() const;
    // Lets go of the SDL texture of a picture its pixel source can give again: the next drawing makes it
    // anew. Render targets keep theirs, as it holds their only content. False when nothing was released.
    bool releaseRemakeableNative();

    // The SDL texture for renderer, made on first use; nullptr (with a log line) when it cannot be made.
    SDL_Texture* getNative(SDL_Renderer* renderer);
    // Frees every SDL texture made for renderer; the renderer calls this before it is destroyed.
    static void releaseNativeTextures(SDL_Renderer* renderer);

  protected:
    Texture();
    ~Texture() override;

  private:
    void releaseNative();
    SDL_Texture* createNative(SDL_Renderer* renderer);

    RgbaImage m_image;
    AlphaSummary m_alpha;
    int m_width = 0;
    int m_height = 0;
    bool m_renderTarget = false;
    bool m_opaque = false;
    struct OpaquePart {
        int x, y, width, height;
        bool opaque;
    };
    std::vector<OpaquePart> m_opaqueParts;
    std::uint64_t m_serial = 0;
    PixelSource m_pixelSource;
    std::uint32_t m_contentVersion = 0;
    bool m_smooth = true;
    std::string m_path;
    SDL_Texture* m_native = nullptr;
    mutable std::optional<bool> m_wholeBlank;
    SDL_Renderer* m_nativeOwner = nullptr;
};

}  // namespace engine
