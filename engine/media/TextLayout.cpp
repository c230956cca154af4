#include "engine/media/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Run of characters handled as one piece while wrapping.
struct Token {
    enum class Kind { Newline, Space, Word } kind;
    std::size_t begin;
    std::size_t end;
};

std::vector<Token> tokenize(std::u32string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'\n') {
            tokens.push_back({Token::Kind::Newline, i, i + 1});
            ++i;
        } else if (isSpace(c)) {
            tokens.push_back({Token::Kind::Space, i, i + 1});
            ++i;
        } else if (TextLayout::isBreakableAnywhere(c)) {
            tokens.push_back({Token::Kind::Word, i, i + 1});
            ++i;
        } else {
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != U'\n' && !isSpace(text[end]) &&
                   !TextLayout::isBreakableAnywhere(text[end])) {
                ++end;
            }
            tokens.push_back({Token::Kind::Word, i, end});
            i = end;
        }
    }
    return tokens;
}

class LineBuilder {
  public:
    LineBuilder(std::u32string_view text, const TextLayout::Advance& advance, float maxWidth)
        : m_text(text), m_advance(advance), m_maxWidth(maxWidth) {}

    void newline(std::size_t at) {
        finish(at);
        m_current = {at + 1, at + 1, 0.0f};
        m_pendingSpaces = 0.0f;
    }

    // Spaces count only once a word follows them on the same line, so a wrap never starts or ends with one.
    void space(const Token& token) {
        m_pendingSpaces += measure(token.begin, token.end);
        m_current.end = token.end;
    }

    void word(const Token& token) {
        const float width = measure(token.begin, token.end);
        if (fits(width)) {
            append(token.end, width);
            return;
        }
        if (m_current.width > 0.0f) wrapBefore(token.begin);
        if (fits(width)) {
            append(token.end, width);
            return;
        }
        // Too wide even for an empty line: break between its characters.
        for (std::size_t i = token.begin; i < token.end; ++i) {
            const float glyph = m_advance(m_text[i]);
            if (!fits(glyph) && m_current.width > 0.0f) wrapBefore(i);
            append(i + 1, glyph);
        }
    }

    std::vector<TextLayout::Line> finishAll() {
        finish(m_text.size());
        return std::move(m_lines);
    }

  private:
    bool fits(float width) const {
        return m_maxWidth <= 0.0f || m_current.width + m_pendingSpaces + width <= m_maxWidth + 0.001f;
    }

    void append(std::size_t end, float width) {
        m_current.width += m_pendingSpaces + width;
        m_pendingSpaces = 0.0f;
        m_current.end = end;
    }

    void wrapBefore(std::size_t at) {
        // Trailing spaces stay out of the finished line.
        std::size_t end = m_current.end;
        while (end > m_current.begin && isSpace(m_text[end - 1])) --end;
        m_lines.push_back({m_current.begin, end, m_current.width});
        m_current = {at, at, 0.0f};
        m_pendingSpaces = 0.0f;
    }

    void finish(std::size_t at) {
        m_lines.push_back({m_current.begin, std::min(at, m_current.end), m_current.width});
    }

    float measure(std::size_t begin, std::size_t end) const {
        float width = 0.0f;
        for (std::size_t i = begin; i < end; ++i) width += m_advance(m_text[i]);
        return width;
    }

    std::u32string_view m_text;
    const TextLayout::Advance& m_advance;
    float m_maxWidth;
    std::vector<TextLayout::Line> m_lines;
    TextLayout::Line m_current;
    float m_pendingSpaces = 0.0f;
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
    LineBuilder builder(text, advance, maxWidth);
    for (const Token& token : tokenize(text)) {
        switch (token.kind) {
            case Token::Kind::Newline:
                builder.newline(token.begin);
                break;
            case Token::Kind::Space:
                builder.space(token);
                break;
            case Token::Kind::Word:
                builder.word(token);
                break;
        }
    }
    return builder.finishAll();
}

}  // namespace engine
