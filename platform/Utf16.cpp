/*
 * Converts between UTF-8 and UTF-16 one code point at a time, putting U+FFFD in place of malformed
 * input instead of failing. decodeOne() moves the index by at least one byte, so fromUtf8() ends
 * on any input. toUtf8() joins surrogate pairs before appendUtf8() encodes them.
 */
#include "platform/Utf16.h"

#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point starting at text[index]; index moves past it (past the first byte only when malformed).
char32_t decodeOne(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // The lead byte's top bits give the length. The smallest value needing that length is kept to
    // refuse overlong forms: C0 80 decodes to 0, below 0x80.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return kReplacement;
    }
    std::size_t next = index;
    for (int i = 1; i < length; ++i, ++next) {
        // The index still stands just after the lead byte, so the rest is decoded again: a cut-off
        // E2 82 gives two replacements.
        if (next >= text.size() || !isContinuation(static_cast<unsigned char>(text[next])))
            return kReplacement;
        value = (value << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    // Moving on before the range check makes a complete sequence with a refused value cost one
    // replacement.
    index = next;
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < smallest || value > 0x10FFFF || surrogate) return kReplacement;
    return value;
}

void appendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf16::fromUtf8(std::string_view text) {
    std::u16string out;
    // Enough room, since no sequence gives more units than it has bytes.
    out.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) {
        const char32_t value = decodeOne(text, index);
        if (value < 0x10000) {
            out += static_cast<char16_t>(value);
        } else {
            // U+1F600 leaves offset 0xF600, whose upper and lower 10 bits give D83D and DE00.
            const char32_t offset = value - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

std::string Utf16::toUtf8(std::u16string_view text) {
    std::string out;
    // A single unit takes at most three bytes, and a pair takes four for its two units.
    out.reserve(text.size() * 3);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        if (isHighSurrogate(unit) && index + 1 < text.size() && isLowSurrogate(text[index + 1])) {
            const char32_t high = unit - 0xD800;
            // Advancing the index here consumes the low half, which would otherwise be read again
            // as a lone surrogate.
            const char32_t low = text[++index] - 0xDC00;
            appendUtf8(out, 0x10000 + ((high << 10) | low));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace platform
