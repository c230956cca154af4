#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits text into lines: "\n" always ends a line; with a width, lines are wrapped by the Japanese line-break
// rules (BreakOpportunities): no line starts with a closing mark, small kana or the long-vowel mark, none
// ends with an opening mark, words and numbers stay whole, and a wrapped paragraph's lines are balanced so
// that none holds only a word or a mark.
class TextLayout {
  public:
    struct Line {
        std::size_t begin = 0;  // index of the first character shown on the line
        std::size_t end = 0;    // one past the last; spaces at a wrap point belong to no line
        float width = 0.0f;     // sum of the advances, trailing spaces excluded
    };
    using Advance = std::function<float(char32_t)>;

    // Invalid UTF-8 bytes become U+FFFD, so a bad string still shows something and never crashes.
    static std::u32string decodeUtf8(std::string_view text);
    static std::string encodeUtf8(std::u32string_view text);

    // maxWidth <= 0 means no wrapping. Always returns at least one line.
    static std::vector<Line> breakLines(std::u32string_view text, const Advance& advance, float maxWidth);
};

}  // namespace engine
