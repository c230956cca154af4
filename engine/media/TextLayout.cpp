#include "engine/media/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Closing marks, small kana and the long-vowel mark belong to what comes before them; at the start of a
// line they read as a stray fragment.
bool mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"、。，．・：；？！ー」』）】〕〉》”’ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.!?:;)]}";
    return kMarks.find(c) != std::u32string_view::npos;
}

// Opening marks belong to what follows them.
bool mayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kMarks = U"「『（【〔〈《“‘([{";
    return kMarks.find(c) != std::u32string_view::npos;
}

// Greedy wrapping, one paragraph (text between "\n") at a time. When the natural break would put a mark on
// the wrong side of it, the break moves earlier; only when no earlier break exists do up to two closing
// marks hang past the width, and only when even that fails is the run cut, so every line shows something.
class LineBreaker {
  public:
    LineBreaker(std::u32string_view text, const TextLayout::Advance& advance, float maxWidth)
        : m_text(text), m_advance(advance), m_maxWidth(maxWidth) {}

    std::vector<TextLayout::Line> run() {
        std::size_t begin = 0;
        while (true) {
            const std::size_t end = std::min(m_text.find(U'\n', begin), m_text.size());
            breakParagraph(begin, end);
            if (end == m_text.size()) break;
            begin = end + 1;
        }
        return std::move(m_lines);
    }

  private:
    static constexpr std::size_t kMaxHanging = 2;
    static constexpr float kTolerance = 0.001f;

    // The last line of a paragraph keeps its trailing spaces in its range (not in its width); at a wrap
    // the spaces belong to no line.
    void breakParagraph(std::size_t begin, std::size_t end) {
        std::size_t lineBegin = begin;
        while (true) {
            const std::size_t overflow = firstOverflow(lineBegin, end);
            if (overflow == end) break;
            const std::size_t breakAt = chooseBreak(lineBegin, overflow, end);
            const std::size_t next = skipSpaces(breakAt, end);
            if (next == end) break;
            m_lines.push_back({lineBegin, trimSpaces(lineBegin, breakAt), measure(lineBegin, breakAt)});
            lineBegin = next;
        }
        m_lines.push_back({lineBegin, end, measure(lineBegin, end)});
    }

    // The first character that no longer fits on a line starting at begin; the line's first visible
    // character always fits, so a width narrower than one glyph still moves on.
    std::size_t firstOverflow(std::size_t begin, std::size_t end) const {
        if (m_maxWidth <= 0.0f) return end;
        float width = 0.0f;
        bool shown = false;
        for (std::size_t i = begin; i < end; ++i) {
            width += m_advance(m_text[i]);
            if (isSpace(m_text[i])) continue;
            if (shown && width > m_maxWidth + kTolerance) return i;
            shown = true;
        }
        return end;
    }

    std::size_t chooseBreak(std::size_t lineBegin, std::size_t overflow, std::size_t end) const {
        const std::size_t firstShown = skipSpaces(lineBegin, end);
        for (std::size_t at = overflow; at > firstShown; --at) {
            if (isBreakOpportunity(at)) return at;
        }
        for (std::size_t hung = 1; hung <= kMaxHanging && overflow + hung <= end; ++hung) {
            if (!mayNotStartLine(m_text[overflow + hung - 1])) break;
            const std::size_t at = overflow + hung;
            if (at == end || isSpace(m_text[at]) || marksAllowBreak(at)) return at;
        }
        for (std::size_t at = overflow; at > firstShown; --at) {
            if (marksAllowBreak(at)) return at;
        }
        return overflow;
    }

    // A break before index at: after spaces, or beside a character that breaks anywhere (but not inside a
    // run of Latin letters and digits), and never against a mark's side.
    bool isBreakOpportunity(std::size_t at) const {
        const char32_t before = m_text[at - 1];
        const char32_t after = m_text[at];
        if (isSpace(after)) return false;
        if (isSpace(before)) return true;
        if (!TextLayout::isBreakableAnywhere(before) && !TextLayout::isBreakableAnywhere(after)) return false;
        return marksAllowBreak(at);
    }

    bool marksAllowBreak(std::size_t at) const {
        return !mayNotStartLine(m_text[at]) && !mayNotEndLine(m_text[at - 1]);
    }

    std::size_t skipSpaces(std::size_t at, std::size_t end) const {
        while (at < end && isSpace(m_text[at])) ++at;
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
        for (std::size_t i = begin; i < shownEnd; ++i) width += m_advance(m_text[i]);
        return width;
    }

    std::u32string_view m_text;
    const TextLayout::Advance& m_advance;
    float m_maxWidth;
    std::vector<TextLayout::Line> m_lines;
};

}  // namespace

bool TextLayout::isBreakableAnywhere(char32_t c) {
    // CJK punctuation, kana, ideographs, Hangul, compatibility and full-width forms, and the arrows and
    // symbols the game writes between numbers.
    return (c >= 0x2190 && c <= 0x2BFF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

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
    return LineBreaker(text, advance, maxWidth).run();
}

}  // namespace engine
