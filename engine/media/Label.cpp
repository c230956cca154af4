/*
 * Turns a string into positioned glyphs and draws them as textured quads. Setters that affect
 * geometry store their value and run layout(), which picks a pixel size and wrapping width,
 * fetches the fonts, breaks the lines, sets the content size and has placeLines rebuild m_glyphs.
 * Drawing only replays that list. The placed glyphs index m_codepoints and point into the current
 * fonts, so a change to either needs a new layout before the next draw. Colours are looked up
 * while drawing and need none.
 */
#include "engine/media/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawContext.h"
#include "engine/media/FontCache.h"
#include "engine/media/Renderer.h"

namespace engine {
namespace {

// Tints the colour and scales its alpha, where an opacity of 255 leaves alpha unchanged. The
// division truncates: alpha 128 at opacity 128 gives 64.
Color4B combine(const Color4B& color, const DrawState& state) {
    const Color3B tinted = color.rgb().modulate(state.color);
    return Color4B(tinted, static_cast<uint8_t>(color.a * state.opacity / 255));
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    m_fontFile = fontFile;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // Goes last because it runs the layout, which reads the fields set above.
    setString(text);
    return true;
}

namespace {
Label::TextFilter g_textFilter = nullptr;
}  // namespace

void Label::setTextFilter(TextFilter filter) {
    g_textFilter = filter;
}

void Label::setString(const std::string& text) {
    // The filtered text is what is stored, so getString() returns it and a filter set later does
    // not touch labels that already have their text.
    m_text = g_textFilter ? g_textFilter(text) : text;
    m_codepoints = TextLayout::decodeUtf8(m_text);
    // Also resizes the colour arrays to the new text; the index checks in setCharColor and
    // getCharColor compare with m_codepoints alone and rely on equal lengths.
    clearCharColors();
    layout();
}

void Label::enableOutline(const Color4B& color, int width) {
    m_outlineColor = color;
    m_outlineSize = std::max(0, width);
    layout();
}

void Label::setDimensions(float width, float height) {
    m_dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    layout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, m_vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    layout();
}

void Label::setLineSpacing(float spacing) {
    m_lineSpacing = std::max(0.0f, spacing);
    layout();
}

void Label::setCharColor(int index, const Color3B& color) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_codepoints.size()) return;
    m_charColors[static_cast<std::size_t>(index)] = color;
    m_hasCharColor[static_cast<std::size_t>(index)] = true;
}

void Label::setCharColorRange(int from, int to, const Color3B& color) {
    // A range running past the end is harmless, since setCharColor ignores those indices; to below
    // from colours nothing.
    for (int index = std::max(0, from); index <= to; ++index) setCharColor(index, color);
}

void Label::clearCharColors() {
    // White is only a filler. The flag decides, so characters without their own colour keep
    // following m_textColor when it changes.
    m_charColors.assign(m_codepoints.size(), Color3B::WHITE);
    m_hasCharColor.assign(m_codepoints.size(), false);
}

Color3B Label::getCharColor(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < m_codepoints.size() &&
        m_hasCharColor[static_cast<std::size_t>(index)]) {
        return m_charColors[static_cast<std::size_t>(index)];
    }
    return m_textColor.rgb();
}

void Label::setMaxWidth(float width) {
    m_maxWidth = std::max(0.0f, width);
    layout();
}

// Tries whole pixel sizes downwards until the widest line fits. With size 24 the floor is
// ceil(19.2) = 20, so 24, 23, 22, 21 and 20 are measured. The outline takes room on both sides: a
// maximum of 200 with outline 2 leaves 196 for the letters.
std::pair<int, float> Label::fitToMaxWidth(int pixelSize) const {
    const float wrapWidth = m_dimensions.width;
    if (m_maxWidth <= 0.0f) return {pixelSize, wrapWidth};
    const float limit = std::max(1.0f, m_maxWidth - 2.0f * static_cast<float>(m_outlineSize));
    // A wrapping label wraps at the narrower of its width and the limit.
    if (wrapWidth > 0.0f) return {pixelSize, std::min(wrapWidth, limit)};
    const int smallest =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(pixelSize) * kSmallestShrink)));
    for (int size = pixelSize; size >= smallest; --size) {
        Font* font = FontCache::getInstance().getFont(m_fontFile, size, 0);
        if (!font) break;
        float widest = 0.0f;
        for (const TextLayout::Line& line : TextLayout::breakLines(
                 m_codepoints, [font](char32_t c) { return font->glyph(c).advance; }, wrapWidth))
            widest = std::max(widest, line.width);
        if (widest <= limit) return {size, wrapWidth};
    }
    // Reached when even the smallest size is too wide, and also when a font cannot be had;
    // returning the limit as wrapping width makes layout() break the lines there.
    return {smallest, limit};
}

void Label::layout() {
    const auto [pixelSize, wrapWidth] = fitToMaxWidth(std::max(1, static_cast<int>(std::lround(m_fontSize))));
    m_shownFontSize = static_cast<float>(pixelSize);
    m_font = FontCache::getInstance().getFont(m_fontFile, pixelSize, 0);
    m_outlineFont =
        m_outlineSize > 0 ? FontCache::getInstance().getFont(m_fontFile, pixelSize, m_outlineSize) : nullptr;
    m_glyphs.clear();
    if (!m_font) {
        // One empty line keeps the line count at 1 without a font.
        m_lines = {TextLayout::Line{}};
        m_lineHeight = 0.0f;
        setContentSize(m_dimensions);
        return;
    }
    Font* font = m_font;
    m_lineHeight = static_cast<float>(font->lineHeight());
    m_lines = TextLayout::breakLines(
        m_codepoints, [font](char32_t c) { return font->glyph(c).advance; }, wrapWidth);
    const float outline = static_cast<float>(m_outlineSize);
    float widest = 0.0f;
    for (const TextLayout::Line& line : m_lines) widest = std::max(widest, line.width);
    // A wrapping label takes its full wrapping width even if every line is shorter, which gives
    // the alignment room to work in.
    const float innerWidth = wrapWidth > 0.0f ? wrapWidth : widest;
    const float textHeight = m_lineHeight * static_cast<float>(m_lines.size()) +
                             m_lineSpacing * static_cast<float>(m_lines.size() - 1);
    const float boxHeight = m_dimensions.height > 0.0f ? m_dimensions.height : textHeight + 2.0f * outline;
    setContentSize(Size(innerWidth + 2.0f * outline, boxHeight));

    float textTop = boxHeight - outline;
    if (m_dimensions.height > 0.0f) {
        // Negative when the text is taller than a fixed box: centred text then sticks out equally
        // above and below, bottom-aligned text only above. With box 100, outline 2 and text 60,
        // spare is 36 and centring lowers the top from 98 to 80.
        const float spare = boxHeight - 2.0f * outline - textHeight;
        if (m_vAlignment == TextVAlignment::Center) textTop -= spare * 0.5f;
        if (m_vAlignment == TextVAlignment::Bottom) textTop -= spare;
    }
    placeLines(innerWidth, textTop);
}

// Needs m_font, which layout() guarantees by returning early without one.
void Label::placeLines(float innerWidth, float textTop) {
    const float outline = static_cast<float>(m_outlineSize);
    for (std::size_t row = 0; row < m_lines.size(); ++row) {
        const TextLayout::Line& line = m_lines[row];
        float penX = outline;
        if (m_hAlignment == TextHAlignment::Center) penX += (innerWidth - line.width) * 0.5f;
        if (m_hAlignment == TextHAlignment::Right) penX += innerWidth - line.width;
        // Whole points keep glyph bitmaps on the pixel grid, so letters stay sharp.
        penX = std::floor(penX + 0.5f);
        // Computed from textTop for each row, so rounding errors do not add up down the lines.
        const float lineTop =
            std::floor(textTop - (m_lineHeight + m_lineSpacing) * static_cast<float>(row) + 0.5f);
        for (std::size_t index = line.begin; index < line.end; ++index) {
            const char32_t c = m_codepoints[index];
            const Font::Glyph& fill = m_font->glyph(c);
            const Font::Glyph* outlineGlyph = m_outlineFont ? &m_outlineFont->glyph(c) : nullptr;
            // A glyph with no picture is not stored, but the pen still advances past it.
            if (fill.texture || (outlineGlyph && outlineGlyph->texture)) {
                m_glyphs.push_back({index, penX, lineTop, &fill, outlineGlyph});
            }
            penX += fill.advance;
        }
    }
}

void Label::draw(DrawContext& context, const AffineTransform& world, const DrawState& state) {
    auto* renderer = dynamic_cast<Renderer*>(&context);
    if (!renderer || m_glyphs.empty()) return;
    auto drawGlyph = [&](const Font::Glyph& glyph, const PlacedGlyph& placed, const Color4B& color) {
        if (!glyph.texture) return;
        const Size size = glyph.texture->getContentSize();
        TexturedQuad quad;
        quad.source = Rect(Vec2::ZERO, size);
        // Glyph.top counts down from the line's top while y points up, so the picture's height
        // comes off too: line top 80, top 5 and height 12 put the lower edge at 63.
        quad.destination =
            Rect(placed.penX + static_cast<float>(glyph.left),
                 placed.lineTop - static_cast<float>(glyph.top) - size.height, size.width, size.height);
        renderer->drawTexture(*glyph.texture, world, quad, color);
    };
    if (m_outlineFont && m_outlineColor.a > 0) {
        const Color4B outlineColor = combine(m_outlineColor, state);
        // All outlines are drawn before any letter, so an outline cannot cover its neighbour's
        // fill.
        for (const PlacedGlyph& placed : m_glyphs) {
            if (placed.outline) drawGlyph(*placed.outline, placed, outlineColor);
        }
    }
    for (const PlacedGlyph& placed : m_glyphs) {
        // A character's own colour replaces only the RGB; alpha still comes from the text colour.
        const Color4B own(getCharColor(static_cast<int>(placed.index)), m_textColor.a);
        drawGlyph(*placed.fill, placed, combine(own, state));
    }
}

}  // namespace engine
