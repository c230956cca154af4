#include "engine/media/TextLayout.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/media/BreakOpportunities.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Wraps one paragraph (text between "\n") at a time. Each line ends at the latest allowed break that fits,
// preferring a phrase boundary, then a word boundary, as long as that still fills a good part of the line;
// only a run without any allowed break is cut. A wrapped paragraph is then balanced: wrapped again at the
// narrowest width that needs no more lines and no worse breaks, so its last line is never a lone word or
// mark left over from the lines above.
class ParagraphBreaker {
  public:
    using Quality = BreakOpportunities::Quality;

    ParagraphBreaker(std::u32string_view paragraph, std::size_t offset, const TextLayout::Advance& advance)
        : m_text(paragraph), m_offset(offset) {
        m_advances.reserve(paragraph.size());
        for (char32_t c : paragraph) m_advances.push_back(advance(c));
    }

    std::vector<TextLayout::Line> run(float maxWidth) {
        // Most labels fit on one line; they never need the break rules.
        if (firstOverflow(0, maxWidth) == m_text.size()) return {line(0, m_text.size())};
        m_breaks.emplace(m_text);
        Wrapping greedy = wrap(maxWidth);
        if (greedy.lines.size() < 2) return std::move(greedy.lines);
        float fits = maxWidth;
        float tooNarrow = 0.0f;
        while (fits - tooNarrow > kBalanceStep) {
            const float middle = (fits + tooNarrow) * 0.5f;
            if (asGoodAs(wrap(middle), greedy)) {
                fits = middle;
            } else {
                tooNarrow = middle;
            }
        }
        return std::move(wrap(fits).lines);
    }

  private:
    static constexpr float kTolerance = 0.001f;
    static constexpr float kBalanceStep = 0.5f;
    // A phrase or word break is taken only when the line it ends is at least this full; a shorter line
    // would leave a ragged gap, and a plain break reads better.
    static constexpr float kMinimumFill = 0.5f;
    static constexpr std::size_t kMaxHanging = 2;

    struct Wrapping {
        std::vector<TextLayout::Line> lines;
        Quality worst = Quality::Phrase;  // the weakest break taken; None when a run had to be cut or hung
    };

    static bool asGoodAs(const Wrapping& candidate, const Wrapping& reference) {
        return candidate.lines.size() <= reference.lines.size() && candidate.worst >= reference.worst;
    }

    // The last line of a paragraph keeps its trailing spaces in its range (not in its width); at a wrap
    // the spaces belong to no line.
    Wrapping wrap(float width) const {
        Wrapping result;
        const std::size_t end = m_text.size();
        std::size_t lineBegin = 0;
        while (true) {
            const std::size_t overflow = firstOverflow(lineBegin, width);
            if (overflow == end) break;
            const auto [breakAt, quality] = chooseBreak(lineBegin, overflow, width);
            result.worst = std::min(result.worst, quality);
            const std::size_t next = skipSpaces(breakAt);
            if (next == end) break;
            result.lines.push_back(line(lineBegin, trimSpaces(lineBegin, breakAt)));
            lineBegin = next;
        }
        result.lines.push_back(line(lineBegin, end));
        return result;
    }

    // The first character that no longer fits on a line starting at begin; the line's first visible
    // character always fits, so a width narrower than one glyph still moves on.
    std::size_t firstOverflow(std::size_t begin, float maxWidth) const {
        if (maxWidth <= 0.0f) return m_text.size();
        float width = 0.0f;
        bool shown = false;
        for (std::size_t i = begin; i < m_text.size(); ++i) {
            width += m_advances[i];
            if (isSpace(m_text[i])) continue;
            if (shown && width > maxWidth + kTolerance) return i;
            shown = true;
        }
        return m_text.size();
    }

    std::pair<std::size_t, Quality> chooseBreak(std::size_t lineBegin, std::size_t overflow,
                                                float width) const {
        const std::size_t firstShown = skipSpaces(lineBegin);
        for (Quality wanted : {Quality::Phrase, Quality::Word, Quality::Line}) {
            const std::size_t at = latestBreak(firstShown, overflow, wanted);
            if (at == 0) continue;
            if (wanted == Quality::Line || measure(lineBegin, at) >= kMinimumFill * width)
                return {at, wanted};
        }
        if (const std::size_t hung = hangingBreak(overflow)) return {hung, Quality::None};
        return {cut(firstShown, overflow), Quality::None};
    }

    // The latest break of at least the wanted quality in (firstShown, overflow], or 0.
    std::size_t latestBreak(std::size_t firstShown, std::size_t overflow, Quality wanted) const {
        for (std::size_t at = overflow; at > firstShown; --at) {
            if (m_breaks->quality(at) >= wanted) return at;
        }
        return 0;
    }

    // Up to two closing marks may hang past the width rather than open the next line.
    std::size_t hangingBreak(std::size_t overflow) const {
        for (std::size_t at = overflow; at < m_text.size() && at < overflow + kMaxHanging; ++at) {
            if (!BreakOpportunities::closesText(m_text[at])) return 0;
            const std::size_t after = at + 1;
            if (after == m_text.size() || isSpace(m_text[after]) ||
                m_breaks->quality(after) != Quality::None) {
                return after;
            }
        }
        return 0;
    }

    // A run with no allowed break (a long Latin word, a row of marks) is cut where it overflows, moved
    // earlier when that would start the next line with a closing mark or end this one with an opening one.
    std::size_t cut(std::size_t firstShown, std::size_t overflow) const {
        for (std::size_t at = overflow; at > firstShown; --at) {
            if (!BreakOpportunities::closesText(m_text[at]) &&
                !BreakOpportunities::opensText(m_text[at - 1])) {
                return at;
            }
        }
        return overflow;
    }

    std::size_t skipSpaces(std::size_t at) const {
        while (at < m_text.size() && isSpace(m_text[at])) ++at;
        return at;
    }

    std::size_t trimSpaces(std::size_t begin, std::size_t end) const {
        while (end > begin && isSpace(m_text[end - 1])) --end;
        return end;
    }

    // Leading spaces count, trailing ones do not.
    float measure(std::size_t begin, std::size_t end) const {
        const std::size_t shownEnd = trimSpaces(begin, end);
        float width = 0.0f;
        for (std::size_t i = begin; i < shownEnd; ++i) width += m_advances[i];
        return width;
    }

    TextLayout::Line line(std::size_t begin, std::size_t end) const {
        return {m_offset + begin, m_offset + end, measure(begin, end)};
    }

    std::u32string_view m_text;
    std::size_t m_offset;
    std::optional<BreakOpportunities> m_breaks;  // built only for a paragraph that wraps
    std::vector<float> m_advances;
};

}  // namespace

std::u32string TextLayout::decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int read = 1;
        while (read < length && i + static_cast<std::size_t>(read) < text.size() &&
               (static_cast<unsigned char>(text[i + static_cast<std::size_t>(read)]) & 0xC0) == 0x80) {
            code =
                (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(read)]) & 0x3F);
            ++read;
        }
        if (read < length) {
            // A cut-off sequence is one bad character; what follows it is read afresh.
            out.push_back(kReplacement);
            i += static_cast<std::size_t>(read);
            continue;
        }
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string TextLayout::encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::vector<TextLayout::Line> TextLayout::breakLines(std::u32string_view text, const Advance& advance,
                                                     float maxWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = std::min(text.find(U'\n', begin), text.size());
        std::vector<Line> paragraph =
            ParagraphBreaker(text.substr(begin, end - begin), begin, advance).run(maxWidth);
        lines.insert(lines.end(), paragraph.begin(), paragraph.end());
        if (end == text.size()) break;
        begin = end + 1;
    }
    return lines;
}

}  // namespace engine
