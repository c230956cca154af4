/*
 * Keeps pictures and drawing surfaces and turns them into SDL textures lazily. A picture enters
 * with its pixels, which are summarised at once so that later questions about opaque or blank
 * areas need no pixels. The first draw uploads them, then drops them if a pixel source can supply
 * them again. Later draws reuse that upload until another renderer asks or it is released. Objects
 * also register in one process-wide set, through which a renderer about to go has its uploads
 * freed.
 */
#include "engine/media/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Holds plain pointers and no references, so being listed keeps no texture alive; the constructor
// and destructor keep the set exact.
std::unordered_set<Texture*>& liveTextures() {
    static std::unordered_set<Texture*> textures;
    return textures;
}

SDL_ScaleMode scaleMode(bool smooth) {
    return smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

// An opaque picture goes up in the renderer's own first format, so that drawing it is a plain copy
// rather than a conversion per pixel.
SDL_Texture* uploadOpaque(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0)
        return SDL_CreateTextureFromSurface(renderer, surface);
    // The converted surface is a second one, freed here; the caller still owns and frees the one
    // it passed in.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, info.texture_formats[0], 0);
    if (!converted) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Texture* native = SDL_CreateTextureFromSurface(renderer, converted);
    SDL_FreeSurface(converted);
    return native;
}

}  // namespace

Texture::Texture() {
    static std::uint64_t made = 0;
    m_serial = ++made;
    liveTextures().insert(this);
}

bool Texture::isBlankIn(const Rect& rect) const {
    if (m_renderTarget || m_alpha.empty()) return false;
    // Rounds outwards, so a partly covered pixel counts: x from 10.4 to 20.2 checks columns 10 to
    // 20. An area wholly outside the picture ends up empty and counts as blank.
    const int left = std::max(0, static_cast<int>(rect.getMinX()));
    const int top = std::max(0, static_cast<int>(rect.getMinY()));
    const int right = std::min(m_width, static_cast<int>(std::ceil(rect.getMaxX())));
    const int bottom = std::min(m_height, static_cast<int>(std::ceil(rect.getMaxY())));
    if (right <= left || bottom <= top) return true;
    const bool whole = left == 0 && top == 0 && right == m_width && bottom == m_height;
    if (whole && m_wholeBlank) return *m_wholeBlank;
    const bool blank = m_alpha.allAtMost(left, top, right - left, bottom - top, AlphaSummary::Cover::Clear);
    if (whole) m_wholeBlank = blank;
    return blank;
}

Texture::~Texture() {
    releaseNative();
    liveTextures().erase(this);
}

Texture* Texture::createWithImage(RgbaImage image) {
    // The upload reads width * 4 bytes for each row without checking the buffer, so the size must
    // match exactly: 2 x 3 pixels need 24 bytes. Widening to size_t first keeps the product from
    // wrapping at 32 bits.
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != std::size_t{image.width} * image.height * 4) {
        log("texture not made: empty or inconsistent image");
        return nullptr;
    }
    auto* texture = new Texture();
    texture->m_width = static_cast<int>(image.width);
    texture->m_height = static_cast<int>(image.height);
    texture->m_image = std::move(image);
    // Built from m_image, as the parameter has just been moved from.
    texture->m_alpha = AlphaSummary(texture->m_image);
    texture->m_opaque =
        texture->m_alpha.allAtLeast(0, 0, texture->m_width, texture->m_height, AlphaSummary::Cover::Opaque);
    texture->autorelease();
    return texture;
}

Texture* Texture::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        logf("render target not made: size %d x %d", width, height);
        return nullptr;
    }
    auto* texture = new Texture();
    texture->m_width = width;
    texture->m_height = height;
    texture->m_renderTarget = true;
    texture->autorelease();
    return texture;
}

bool Texture::isOpaqueWithin(int x, int y, int width, int height) {
    if (m_opaque) return true;
    if (m_renderTarget || m_alpha.empty()) return false;
    // Only an identical rectangle matches; one lying inside a stored opaque part is still worked
    // out from the summary.
    for (const OpaquePart& part : m_opaqueParts)
        if (part.x == x && part.y == y && part.width == width && part.height == height) return part.opaque;
    const bool opaque = m_alpha.allAtLeast(x, y, width, height, AlphaSummary::Cover::Opaque);
    // Screens draw a few dozen parts of a picture at most; a picture drawn in ever new parts is not kept.
    if (m_opaqueParts.size() < 64) m_opaqueParts.push_back({x, y, width, height, opaque});
    return opaque;
}

std::optional<RgbaImage> Texture::copyPixels() const {
    if (m_renderTarget) return std::nullopt;
    if (!m_image.pixels.empty()) return m_image;
    if (m_pixelSource) return m_pixelSource();
    return std::nullopt;
}

void Texture::setAntiAliased(bool smooth) {
    m_smooth = smooth;
    if (m_native) SDL_SetTextureScaleMode(m_native, scaleMode(smooth));
}

SDL_Texture* Texture::getNative(SDL_Renderer* renderer) {
    if (m_native && m_nativeOwner == renderer) return m_native;
    if (m_native && m_renderTarget) return nullptr;  // its content belongs to the other renderer
    // A picture has one upload at a time, so a change of renderer frees the old one before making
    // the new.
    releaseNative();
    if (m_image.pixels.empty() && m_pixelSource && !m_renderTarget) {
        std::optional<RgbaImage> again = m_pixelSource();
        // The upload and the alpha summary both rely on the first image's dimensions, so a source
        // that now gives another size is refused.
        if (!again || again->width != static_cast<std::uint32_t>(m_width) ||
            again->height != static_cast<std::uint32_t>(m_height)) {
            logf("texture %s: its pixels could not be read again", m_path.c_str());
            return nullptr;
        }
        m_image = std::move(*again);
    }
    m_native = createNative(renderer);
    if (m_native) m_nativeOwner = renderer;
    // Only after a successful upload: on failure the pixels stay, and the next call tries again
    // with them.
    if (m_native) releasePixels();
    return m_native;
}

SDL_Texture* Texture::createNative(SDL_Renderer* renderer) {
    SDL_Texture* native = nullptr;
    if (m_renderTarget) {
        native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width,
                                   m_height);
    } else {
        // The surface borrows m_image's buffer without copying it, so it must be freed before
        // those pixels are released; freeing it leaves the buffer alone.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(m_image.pixels.data(), m_width, m_height,
                                                                  32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            native =
                m_opaque ? uploadOpaque(renderer, surface) : SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
        }
    }
    if (!native) {
        logf("texture not uploaded (%s, %d x %d): %s", m_path.c_str(), m_width, m_height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, scaleMode(m_smooth));
    if (m_renderTarget) {
        // A new target's content is undefined until cleared. This may happen in the middle of
        // drawing to another target, so that one is put back afterwards; the draw colour and blend
        // mode stay as set here.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, native);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, previous);
    }
    return native;
}

bool Texture::releasePixels() {
    // Without a pixel source this is the only copy, and another renderer would have nothing to
    // upload.
    if (m_renderTarget || !m_pixelSource || m_image.pixels.empty()) return false;
    // Assigning {} would empty the vector and keep its memory.
    std::vector<std::uint8_t>().swap(m_image.pixels);
    return true;
}

std::size_t Texture::nativeBytes() const {
    // Counts four bytes a pixel whatever format the renderer chose: 1024 x 512 gives 2,097,152.
    return m_native ? std::size_t(m_width) * std::size_t(m_height) * 4 : 0;
}

bool Texture::releaseRemakeableNative() {
    if (m_renderTarget || !m_pixelSource || !m_native) return false;
    releaseNative();
    return true;
}

void Texture::releaseNative() {
    if (m_native) SDL_DestroyTexture(m_native);
    m_native = nullptr;
    m_nativeOwner = nullptr;
}

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with it
// and m_native would be left dangling. The set itself is not changed during the loop, and the
// Texture objects live on: pictures upload again at the next draw, while render targets start
// again cleared.
void Texture::releaseNativeTextures(SDL_Renderer* renderer) {
    for (Texture* texture : liveTextures()) {
        if (texture->m_nativeOwner == renderer) texture->releaseNative();
    }
}

}  // namespace engine
