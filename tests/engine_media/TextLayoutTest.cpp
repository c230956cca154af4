#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/TextLayout.h"

using engine::TextLayout;

namespace {

// Every character 10 points wide, so widths read as character counts.
float tenPoints(char32_t) {
    return 10.0f;
}

std::vector<std::string> lines(const std::string& text, float width) {
    const std::u32string codepoints = TextLayout::decodeUtf8(text);
    std::vector<std::string> result;
    for (const TextLayout::Line& line : TextLayout::breakLines(codepoints, tenPoints, width)) {
        result.push_back(TextLayout::encodeUtf8(
            std::u32string_view(codepoints).substr(line.begin, line.end - line.begin)));
    }
    return result;
}

struct BreakCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> expected;
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, Breaks) {
    EXPECT_EQ(lines(GetParam().text, GetParam().width), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    ::testing::Values(
        BreakCase{"JapaneseBreaksBetweenAnyTwoCharacters",
                  "借金を返済してみよう",
                  40,
                  {"借金を返", "済してみ", "よう"}},
        BreakCase{"NewlinesAlwaysBreak", "って返済額は\nぐぬぬ", 0, {"って返済額は", "ぐぬぬ"}},
        BreakCase{"NewlinesAndWrappingTogether", "あいうえお\nかき", 30, {"あいう", "えお", "かき"}},
        BreakCase{"EmptyLinesStay", "あ\n\nい", 0, {"あ", "", "い"}},
        BreakCase{"LatinWordsBreakAtSpaces", "HP 100 Lv 20", 60, {"HP 100", "Lv 20"}},
        BreakCase{"SpacesAtTheBreakBelongToNoLine", "ab   cd", 20, {"ab", "cd"}},
        BreakCase{"AWordLongerThanTheLineIsCut", "abcdefgh", 30, {"abc", "def", "gh"}},
        BreakCase{"MixedTextBreaksBeforeKanaAfterAWord", "Lv5の勇者", 40, {"Lv5の", "勇者"}},
        BreakCase{"NoWidthMeansNoWrapping", "とても長い一行のテキスト", 0, {"とても長い一行のテキスト"}},
        BreakCase{"ExactFitStaysOnOneLine", "あいう", 30, {"あいう"}},
        BreakCase{"LeadingSpacesAreKept", "  ab", 0, {"  ab"}},
        BreakCase{"EmptyTextIsOneEmptyLine", "", 50, {""}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(TextLayout, LineWidthsLeaveTrailingSpacesOut) {
    const std::u32string text = TextLayout::decodeUtf8("ab  \ncd");
    const auto result = TextLayout::breakLines(text, tenPoints, 0);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_FLOAT_EQ(result[0].width, 20.0f);
    EXPECT_FLOAT_EQ(result[1].width, 20.0f);
    EXPECT_EQ(result[1].begin, 5u);
}

TEST(TextLayout, CharacterIndicesCountCodePoints) {
    const std::u32string text = TextLayout::decodeUtf8("5 → 6");
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text[2], U'→');
    EXPECT_EQ(TextLayout::encodeUtf8(text), "5 → 6");
}

TEST(TextLayout, BrokenUtf8BecomesReplacementCharacters) {
    const std::string broken = std::string("a") + '\xE3' + '\x81' + "b" + '\xFF' + '\xC0' + '\xAF';
    const std::u32string text = TextLayout::decodeUtf8(broken);
    EXPECT_EQ(text, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(TextLayout::decodeUtf8(std::string("\xF0\x9F\x98\x80", 4)), std::u32string{0x1F600});
    EXPECT_EQ(TextLayout::decodeUtf8(std::string("\xE3\x81", 2)), std::u32string{0xFFFD});
    EXPECT_EQ(TextLayout::decodeUtf8(std::string("\xE3"
                                                 "a",
                                                 2)),
              (std::u32string{0xFFFD, U'a'}));
}

}  // namespace
