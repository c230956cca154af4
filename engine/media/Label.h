#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color3B.h"
#include "engine/core/Color4B.h"
#include "engine/core/Node.h"
#include "engine/media/Font.h"
#include "engine/media/TextLayout.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text in a TrueType font at a size in design points, optionally outlined (the outline drawn beneath the
// letters), wrapped to a width with line breaks that suit Japanese, aligned within its box. Characters
// are counted in Unicode code points, spaces and "\n" included; each may have its own colour. The content
// size is the laid-out box (the outline included), kept up to date by every setter.
class Label : public Node {
  public:
    // dimensions.width > 0 wraps lines to it; dimensions.height > 0 fixes the box height (vertical
    // alignment then places the lines in it). A font that cannot be opened leaves the text undrawn.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    const char* className() const override { return "Label"; }
    Description describe() const override { return {"", m_text}; }

    // A new text drops the per-character colours of the old one. With a text filter set, the label shows
    // what the filter makes of the text (the game's translation into the player's language).
    void setString(const std::string& text);
    using TextFilter = std::string (*)(const std::string& text);
    // nullptr: texts are shown as given. Set before the first label of a run.
    static void setTextFilter(TextFilter filter);
    const std::string& getString() const { return m_text; }
    int getStringLength() const { return static_cast<int>(m_codepoints.size()); }

    // The letters' colour and alpha (white by default), under the node's own colour and opacity.
    void setTextColor(const Color4B& color) { m_textColor = color; }
    // width in points; 0 or less removes the outline.
    void enableOutline(const Color4B& color, int width);
    int getOutlineSize() const { return m_outlineSize; }

    void setDimensions(float width, float height);
    // Wraps to width, height following the text.
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    // The most the label may take across, outline included (0: no limit). A text that would be wider is
    // drawn a step smaller, down to kSmallestShrink of the font size; what is still too wide then wraps at
    // the limit. A wrapping label wraps at the narrower of its width and the limit, at its own size.
    static constexpr float kSmallestShrink = 0.8f;
    void setMaxWidth(float width);
    float getMaxWidth() const { return m_maxWidth; }
    // The size the letters are drawn at: the font size, or less when the text was shrunk to its limit.
    float getShownFontSize() const { return m_shownFontSize; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    float getFontSize() const { return m_fontSize; }

    // Colours one character (out-of-range indices are ignored) or the characters from..to inclusive.
    void setCharColor(int index, const Color3B& color);
    void setCharColorRange(int from, int to, const Color3B& color);
    void clearCharColors();
    // The colour character index is drawn in before the node's tint: its own colour, else the text colour.
    Color3B getCharColor(int index) const;

    // Extra points between one line and the next (0 by default: the font's own line height).
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return m_lineSpacing; }

    int getLineCount() const { return static_cast<int>(m_lines.size()); }
    float getLineHeight() const { return m_lineHeight; }
    // The laid-out lines (character ranges and widths), for tests and tools.
    const std::vector<TextLayout::Line>& getLines() const { return m_lines; }

    void draw(DrawContext& context, const AffineTransform& world, const DrawState& state) override;

  protected:
    Label() = default;

  private:
    struct PlacedGlyph {
        std::size_t index;
        float penX;     // node space
        float lineTop;  // node space, y up
        const Font::Glyph* fill;
        const Font::Glyph* outline;
    };

    void layout();
    // The pixel size and wrapping width that keep the text within m_maxWidth.
    std::pair<int, float> fitToMaxWidth(int pixelSize) const;
    void placeLines(float innerWidth, float textTop);

    std::string m_text;
    std::u32string m_codepoints;
    std::string m_fontFile;
    float m_fontSize = 12.0f;
    float m_shownFontSize = 12.0f;
    float m_maxWidth = 0.0f;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_outlineColor = Color4B::BLACK;
    int m_outlineSize = 0;
    std::vector<Color3B> m_charColors;
    std::vector<bool> m_hasCharColor;

    Font* m_font = nullptr;
    Font* m_outlineFont = nullptr;
    float m_lineHeight = 0.0f;
    float m_lineSpacing = 0.0f;
    std::vector<TextLayout::Line> m_lines;
    std::vector<PlacedGlyph> m_glyphs;
};

}  // namespace engine
