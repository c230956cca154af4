/*
 * Opens a TrueType face from bytes in memory through SDL_ttf and turns its characters into white
 * RGBA bitmaps. glyph() is the cached route: it joins advance() and renderGlyph(), uploads the
 * picture as a texture and keeps the result for the font's life. Calling renderGlyph() directly
 * renders afresh each time.
 */
#include "engine/media/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool ensureTtf() {
    // TTF_Init() counts its calls, so it is skipped while the library is already up. After a
    // failure the next open() tries again.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        logf("font engine failed to start: %s", TTF_GetError());
        return false;
    }
    return true;
}

RgbaImage toRgba(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    RgbaImage image;
    if (!rgba) return image;
    image.width = static_cast<std::uint32_t>(rgba->w);
    image.height = static_cast<std::uint32_t>(rgba->h);
    const std::size_t rowBytes = image.width * 4u;
    image.pixels.resize(rowBytes * image.height);
    // Copied row by row because a surface's pitch may exceed width * 4, while the image's rows are
    // packed tightly.
    for (std::uint32_t y = 0; y < image.height; ++y) {
        std::memcpy(
            image.pixels.data() + y * rowBytes,
            static_cast<const std::uint8_t*>(rgba->pixels) + y * static_cast<std::size_t>(rgba->pitch),
            rowBytes);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

std::unique_ptr<Font> Font::open(FileBytes bytes, const std::string& name, int size, int outline) {
    if (!ensureTtf()) return nullptr;
    SDL_RWops* source = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    // The 1 hands the source to SDL_ttf, which closes it even when opening fails. Sizes below 1
    // are opened as 1.
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, std::max(1, size)) : nullptr;
    if (!font) {
        logf("font not loaded: %s: %s", name.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // SDL_RWFromConstMem() does not copy, so the Font takes a share of the bytes to keep them
    // alive for the face.
    return std::unique_ptr<Font>(new Font(font, std::move(bytes), size, outline));
}

Font::~Font() {
    // Members are destroyed after this body, so the bytes are still there while the face closes.
    TTF_CloseFont(m_font);
}

int Font::lineHeight() const {
    return TTF_FontLineSkip(m_font);
}

int Font::height() const {
    return TTF_FontHeight(m_font);
}

float Font::advance(char32_t c) const {
    if (c == U'\n') return 0.0f;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(m_font, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) != 0)
        return 0.0f;
    // The outlined face keeps the plain advance, so outline and fill glyphs line up.
    return static_cast<float>(advance);
}

std::optional<RgbaImage> Font::renderGlyph(char32_t c, int* left, int* top) const {
    // Zeroed before any early return, so a caller gets defined offsets for a blank or failed glyph
    // too.
    if (left) *left = 0;
    if (top) *top = 0;
    if (c == U' ' || c == U'\n' || c == U'\t') return std::nullopt;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(m_font, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return std::nullopt;
    }
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(m_font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (!surface) return std::nullopt;
    RgbaImage image = toRgba(surface);
    SDL_FreeSurface(surface);
    if (image.width == 0 || image.height == 0) return std::nullopt;
    // With an outline of 3, a glyph reaching 2 left of the pen (minX -2) gets left -5; one
    // starting at minX 1 gets -3, its own gap not being added.
    if (left) *left = std::min(0, minX) - m_outline;
    if (top) *top = -m_outline;
    return image;
}

const Font::Glyph& Font::glyph(char32_t c) {
    const auto found = m_glyphs.find(c);
    if (found != m_glyphs.end()) return found->second;
    Glyph entry;
    entry.advance = advance(c);
    if (std::optional<RgbaImage> image = renderGlyph(c, &entry.left, &entry.top)) {
        entry.texture = Texture::createWithImage(std::move(*image));
    }
    // Blanks and failures are stored too, with a null texture, so they are not rendered again. An
    // unordered_map does not move its elements when it grows, which keeps returned references
    // valid.
    return m_glyphs.emplace(c, std::move(entry)).first->second;
}

}  // namespace engine
