#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/TextureContainer.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One TrueType face opened at one pixel size, plain or outlined. Owned by FontCache; single-threaded.
class Font {
  public:
    // The font file's bytes, read once and shared by every size and outline opened from them.
    using FileBytes = std::shared_ptr<const std::vector<std::uint8_t>>;
    // Nothing (and a log line) when the bytes are not a font; name is for the log.
    static std::unique_ptr<Font> open(FileBytes bytes, const std::string& name, int size, int outline);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int size() const { return m_size; }
    int outline() const { return m_outline; }
    // Distance between baselines of consecutive lines, in points.
    int lineHeight() const;
    // Height of the bitmap every glyph is rendered into.
    int height() const;
    // Pen advance of the plain glyph (the outline does not widen the advance).
    float advance(char32_t c) const;
    // White glyph with straight alpha. Its top-left corner goes at (pen + left, line top + top), the line
    // top and pen being those of the plain face; an outlined glyph spills `outline` points to every side.
    // Nothing for a blank or missing glyph.
    std::optional<RgbaImage> renderGlyph(char32_t c, int* left, int* top) const;

    // A rendered glyph kept for reuse; texture is null for blanks. References stay valid while the font
    // lives.
    struct Glyph {
        RefPtr<Texture> texture;
        int left = 0;
        int top = 0;
        float advance = 0.0f;
    };
    const Glyph& glyph(char32_t c);
    std::size_t cachedGlyphCount() const { return m_glyphs.size(); }

  private:
    Font(TTF_Font* font, FileBytes bytes, int size, int outline)
        : m_font(font), m_bytes(std::move(bytes)), m_size(size), m_outline(outline) {}

    TTF_Font* m_font;
    FileBytes m_bytes;  // the face reads its glyphs from these as long as it is open
    int m_size;
    int m_outline;
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace engine
