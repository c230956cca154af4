#include <gtest/gtest.h>

#include <ostream>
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

// Failures name the case instead of dumping its bytes.
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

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
    [](const ::testing::TestParamInfo<BreakCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Marks that must not start or end a wrapped line. Every character is 10 points wide.
INSTANTIATE_TEST_SUITE_P(
    LineStartAndEndRules, LineBreakTest,
    ::testing::Values(
        BreakCase{"PeriodTakesThePreviousCharacterAlong", "あいうえ。かき", 40, {"あいう", "え。かき"}},
        BreakCase{"CommaTakesThePreviousCharacterAlong", "あいうえ、お", 40, {"あいう", "え、お"}},
        BreakCase{"ARunOfClosingMarksMovesTheBreakFurther", "あいう」。えお", 40, {"あい", "う」。え", "お"}},
        BreakCase{"SmallKanaStaysWithItsSyllable", "ボスのヒュドラ", 40, {"ボスの", "ヒュドラ"}},
        BreakCase{"LongVowelMarkStaysWithItsSyllable", "あいうコーヒー", 40, {"あいう", "コーヒー"}},
        BreakCase{"FullWidthQuestionMark", "よろしいですか？", 70, {"よろしいです", "か？"}},
        BreakCase{"OpeningBracketMovesToTheNextLine", "あいう「えお」", 40, {"あいう", "「えお」"}},
        BreakCase{"OpeningQuoteMovesToTheNextLine", "あい“うえ”", 30, {"あい", "“う", "え”"}},
        BreakCase{"AsciiClosingMarkAfterJapanese", "あいうえ!お", 40, {"あいう", "え!お"}},
        BreakCase{"AsciiOpeningParenthesisBeforeJapanese", "あいう(えお)", 40, {"あいう", "(えお)"}},
        BreakCase{"PeriodHangsWhenTheBreakCannotMoveEarlier", "Quill。あ", 50, {"Quill。", "あ"}},
        BreakCase{"HangingMarkBeforeASpace", "Quill。 Moor", 50, {"Quill。", "Moor"}},
        BreakCase{"CommaHangsInsideALatinRun", "abc,def", 30, {"abc,", "def"}},
        BreakCase{"LatinPunctuationStillBreaksAtSpaces", "Hello, world!", 60, {"Hello,", "world!"}},
        BreakCase{"ALineAfterANewlineMayStartWithAMark", "あいう\n。え", 30, {"あいう", "。え"}},
        BreakCase{"GlyphWiderThanTheLineStillMovesOn", "あいう", 5, {"あ", "い", "う"}},
        BreakCase{"OnlyClosingMarksInANarrowLine", "。。。。。", 5, {"。", "。", "。。。"}},
        BreakCase{"OnlyOpeningMarksInANarrowLine", "「「「", 5, {"「", "「", "「"}}),
    [](const ::testing::TestParamInfo<BreakCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A dialogue line at the width the game's windows use: wherever it wraps, no line begins with a closing
// mark or ends with an opening one, and every character is shown exactly once.
TEST(TextLayout, WrappedDialogueNeverBreaksAgainstAMark) {
    const std::u32string text = TextLayout::decodeUtf8(
        "「お前が新しい勇者か？」ふむ、借金は１００万Ｇ。ちょっと多いな……まあいい、ダンジョンへ行け！");
    const std::u32string noStart = U"、。？！」ょっー";
    const std::u32string noEnd = U"「";
    for (float width = 20; width <= 200; width += 10) {
        std::size_t next = 0;
        for (const TextLayout::Line& line : TextLayout::breakLines(text, tenPoints, width)) {
            ASSERT_EQ(line.begin, next) << width;
            ASSERT_GT(line.end, line.begin) << width;
            if (line.begin > 0) {
                EXPECT_EQ(noStart.find(text[line.begin]), std::u32string::npos) << width;
            }
            if (line.end < text.size()) {
                EXPECT_EQ(noEnd.find(text[line.end - 1]), std::u32string::npos) << width;
            }
            EXPECT_LE(line.width, width + 20) << width;
            next = line.end;
        }
        EXPECT_EQ(next, text.size()) << width;
    }
}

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
