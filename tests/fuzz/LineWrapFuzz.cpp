// The line wrapper of every label: whatever the text and the width, lines come in order, never overlap,
// never swallow a visible character and report their own width. (How wide a line may grow is the rules'
// business: words stay whole, so one wider than the width has a line wider than it.) The first byte is the
// width (0: no wrapping), the rest the UTF-8 text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/TextLayout.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Whole numbers, so sums of advances are exact in float and widths can be compared exactly.
float advanceOf(char32_t c) {
    return static_cast<float>((static_cast<std::uint32_t>(c) * 2654435761u) >> 28);
}

// What may stand between lines without being shown: the line ends and the spaces at a wrap.
bool isGap(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u2028' ||
           c == U'\u2029';
}

float widthOf(std::u32string_view text, std::size_t begin, std::size_t end) {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) width += advanceOf(text[i]);
    return width;
}

// The width a line reports leaves out only spaces at its end.
bool reportsItsWidth(std::u32string_view text, const engine::TextLayout::Line& line) {
    std::size_t end = line.end;
    while (true) {
        if (line.width == widthOf(text, line.begin, end)) return true;
        if (end == line.begin || !isGap(text[end - 1])) return false;
        --end;
    }
}

void checkLines(std::u32string_view text, const std::vector<engine::TextLayout::Line>& lines) {
    fuzz::require(!lines.empty(), "no line at all");
    std::size_t shownUpTo = 0;
    for (const auto& line : lines) {
        fuzz::require(line.begin <= line.end && line.end <= text.size(), "a line outside the text");
        fuzz::require(line.begin >= shownUpTo, "lines overlap or go backwards");
        for (std::size_t i = shownUpTo; i < line.begin; ++i)
            fuzz::require(isGap(text[i]), "a visible character belongs to no line");
        for (std::size_t i = line.begin; i < line.end; ++i)
            fuzz::require(text[i] != U'\n', "a line runs on past a line end");
        fuzz::require(reportsItsWidth(text, line), "a line reports another width than its characters");
        shownUpTo = line.end;
    }
    for (std::size_t i = shownUpTo; i < text.size(); ++i)
        fuzz::require(isGap(text[i]), "the text's end belongs to no line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const float maxWidth = static_cast<float>(data[0]);
    const std::string utf8 = fuzz::text(data + 1, size - 1);
    const std::u32string text = engine::TextLayout::decodeUtf8(utf8);
    fuzz::require(engine::TextLayout::decodeUtf8(engine::TextLayout::encodeUtf8(text)) == text,
                  "decoded text does not survive encoding");
    checkLines(text, engine::TextLayout::breakLines(text, advanceOf, maxWidth));
    return 0;
}
