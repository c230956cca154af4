/*
 * Checks how text is cut into lines and how UTF-8 is decoded and encoded. The table-driven cases
 * go through lines, which decodes a text, asks breakLines for index ranges and encodes each range
 * again, so expectations can be written as plain strings. The remaining tests read the ranges and
 * widths directly and follow them from line to line to show that no character is lost or repeated.
 * Widths come from a fixed measuring function, so the results depend on no font.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/media/TextLayout.h"

using engine::TextLayout;

namespace {

// Full-width characters 10 points wide and ASCII 5, as the game's font draws them, so widths read as
// character counts.
float tenPoints(char32_t c) {
    // Anything outside ASCII counts as full width, including code units that are no characters, so
    // 40 points hold four kana or eight Latin letters.
    return c < 0x80 ? 5.0f : 10.0f;
}

std::vector<std::string> lines(const std::string& text, float width) {
    // The line ranges are indices into this decoded text, not bytes of the input, so it is kept
    // until every line has been cut out of it.
    const std::u32string codepoints = TextLayout::decodeUtf8(text);
    std::vector<std::string> result;
    for (const TextLayout::Line& line : TextLayout::breakLines(codepoints, tenPoints, width)) {
        // A range excludes its end, so the length is end - begin. Spaces or newlines between two
        // ranges do not show up in the result.
        result.push_back(TextLayout::encodeUtf8(
            std::u32string_view(codepoints).substr(line.begin, line.end - line.begin)));
    }
    return result;
}

struct BreakCase {
    // This becomes part of the test's name, so it must be made of letters and digits and be unique
    // within its list.
    const char* name;
    std::string text;
    // A width of 0 turns wrapping off and leaves only the newlines as breaks.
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

std::string caseName(const ::testing::TestParamInfo<BreakCase>& caseInfo) {
    return caseInfo.param.name;
}

// Lines of the game's windows at about the width they wrap to (18 full-width characters for the tutorial
// windows, 15 for the loan shark's bubble, 12 for the small windows).
INSTANTIATE_TEST_SUITE_P(
    GameTexts, LineBreakTest,
    ::testing::Values(
        BreakCase{"GoldStaysOneWord",
                  "しょうがない、モンスター退治してゴールドを稼ぐか。",
                  185,
                  {"しょうがない、モンスター", "退治してゴールドを稼ぐか。"}},
        BreakCase{"LastLineIsNotALoneMark",
                  "ダンジョンをクリアで必ず鍵を一つ手に入れることができるんだ。",
                  185,
                  {"ダンジョンをクリアで必ず鍵を一つ", "手に入れることができるんだ。"}},
        BreakCase{"LatinWordInJapaneseStaysWhole",
                  "たまに出現する動画広告を見れば鍵をもう一つGETできるらしいぜ？",
                  185,
                  {"たまに出現する動画広告を見れば", "鍵をもう一つGETできるらしいぜ？"}},
        // The phrase data alone would part the compounds (武器強化／石, 大／金槌).
        BreakCase{"KanjiCompoundStaysWhole",
                  "お金と武器強化石が足りません！",
                  100,
                  {"お金と武器強化石が", "足りません！"}},
        BreakCase{"KanjiCompoundAfterAVerbStaysWhole",
                  "釘も魔物も打ちのめす大金槌。空振りに注意。",
                  150,
                  {"釘も魔物も打ちのめす", "大金槌。空振りに注意。"}},
        BreakCase{"ThreeBalancedLines",
                  "※装備入手時は入れ替えないを選択するとプラス値が加算されて強化できます。",
                  185,
                  {"※装備入手時は入れ替えないを", "選択するとプラス値が", "加算されて強化できます。"}},
        BreakCase{"QuotedWordsStayWithTheirBrackets",
                  "やばいと思ったら「逃げる」や「アイテム」からHPを回復したりするのも手だからな。",
                  185,
                  {"やばいと思ったら「逃げる」や", "「アイテム」からHPを回復したり", "するのも手だからな。"}},
        BreakCase{"ShortWarningSplitsAtAPhrase",
                  "でも同じ種類の装備は複数持てないから注意な！",
                  185,
                  // After the particle: 複数持 is one run of kanji.
                  {"でも同じ種類の装備は", "複数持てないから注意な！"}},
        BreakCase{"AmountStaysWithItsUnit",
                  "って返済額は最低1万Gからだと！？",
                  150,
                  {"って返済額は最低", "1万Gからだと！？"}},
        BreakCase{"BubbleEndsWithAWholePhrase",
                  "うちは1万Gからしか受け取らねぇからな。",
                  150,
                  {"うちは1万Gからしか", "受け取らねぇからな。"}},
        BreakCase{"EllipsisAndPeriodStayWithTheirWord",
                  "同じ装備でも属性が付いてるやつがあるらしい…。",
                  150,
                  {"同じ装備でも属性が付いてる", "やつがあるらしい…。"}},
        BreakCase{"SentencesSplitAtTheirPeriod",
                  "さすが勇者様じゃねぇか。お前はうちの上客だな。",
                  150,
                  {"さすが勇者様じゃねぇか。", "お前はうちの上客だな。"}},
        BreakCase{"ExclamationNeverEndsAloneOnALine",
                  "よし！この1万Gで借金を返済してみよう！",
                  120,
                  {"よし！この1万Gで借金を", "返済してみよう！"}},
        BreakCase{"EllipsisNeverStartsALine",
                  "ぐぬぬぬ…初回の信用を得るために…",
                  120,
                  {"ぐぬぬぬ…初回の", "信用を得るために…"}},
        BreakCase{"NameOfAMonsterStaysWhole",
                  "ゴールドスライムのかけらです！",
                  100,
                  {"ゴールドスライムの", "かけらです！"}},
        BreakCase{"ALineThatFitsIsLeftAlone", "これ以上強化できません。", 120, {"これ以上強化できません。"}}),
    caseName);

// Lines are balanced and not simply filled. Fourteen Latin letters at 5 points need three lines of
// 30; six letters would fit on each, yet the expected cut is 5, 5 and 4. In the same way five kana
// at width 30 become two and three, not three and two.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    ::testing::Values(
        BreakCase{
            "JapaneseBreaksBetweenPhrases", "借金を返済してみよう", 40, {"借金を", "返済して", "みよう"}},
        BreakCase{"NewlinesAlwaysBreak", "って返済額は\nぐぬぬ", 0, {"って返済額は", "ぐぬぬ"}},
        BreakCase{"NewlinesAndWrappingTogether", "あいうえお\nかき", 30, {"あい", "うえお", "かき"}},
        BreakCase{"EmptyLinesStay", "あ\n\nい", 0, {"あ", "", "い"}},
        BreakCase{"LatinWordsBreakAtSpaces", "HP 100 Lv 20", 30, {"HP 100", "Lv 20"}},
        BreakCase{"SpacesAtTheBreakBelongToNoLine", "ab   cd", 10, {"ab", "cd"}},
        BreakCase{"AWordLongerThanTheLineIsCut", "abcdefghijklmn", 30, {"abcde", "fghij", "klmn"}},
        BreakCase{"MixedTextBreaksAfterTheParticle", "Lv5の勇者", 30, {"Lv5の", "勇者"}},
        BreakCase{"AWordIsNotSplitWhenTheLineHasRoom", "ゴールドを稼ぐ", 60, {"ゴールドを", "稼ぐ"}},
        BreakCase{"NoWidthMeansNoWrapping", "とても長い一行のテキスト", 0, {"とても長い一行のテキスト"}},
        BreakCase{"ExactFitStaysOnOneLine", "あいう", 30, {"あいう"}},
        BreakCase{"LeadingSpacesAreKept", "  ab", 0, {"  ab"}},
        BreakCase{"EmptyTextIsOneEmptyLine", "", 50, {""}}),
    caseName);

// Marks that must not start or end a wrapped line.
INSTANTIATE_TEST_SUITE_P(
    LineStartAndEndRules, LineBreakTest,
    ::testing::Values(
        BreakCase{"PeriodTakesThePreviousCharacterAlong", "あいうえ。かき", 40, {"あい", "うえ。", "かき"}},
        BreakCase{"CommaTakesThePreviousCharacterAlong", "あいうえ、お", 40, {"あい", "うえ、お"}},
        BreakCase{"ARunOfClosingMarksMovesTheBreakFurther", "あいう」。えお", 40, {"あい", "う」。", "えお"}},
        BreakCase{"SmallKanaStaysWithItsSyllable", "ボスのヒュドラ", 40, {"ボスの", "ヒュドラ"}},
        BreakCase{"LongVowelMarkStaysWithItsSyllable", "あいうコーヒー", 40, {"あいう", "コーヒー"}},
        BreakCase{"FullWidthQuestionMark", "よろしいですか？", 70, {"よろしい", "ですか？"}},
        BreakCase{"OpeningBracketMovesToTheNextLine", "あいう「えお」", 40, {"あいう", "「えお」"}},
        BreakCase{"OpeningQuoteMovesToTheNextLine", "あい“うえ”", 30, {"あい", "“う", "え”"}},
        BreakCase{"AsciiClosingMarkAfterJapanese", "あいうえ!お", 40, {"あい", "うえ!お"}},
        BreakCase{"AsciiOpeningParenthesisBeforeJapanese", "あいう(えお)", 40, {"あいう", "(えお)"}},
        BreakCase{"PeriodHangsWhenNoBreakFits", "Quill。あ", 25, {"Quill。", "あ"}},
        BreakCase{"HangingMarkBeforeASpace", "Quill。 Moor", 25, {"Quill。", "Moor"}},
        BreakCase{"LatinPunctuationStillBreaksAtSpaces", "Hello, world!", 30, {"Hello,", "world!"}},
        BreakCase{"ALineAfterANewlineMayStartWithAMark", "あいう\n。え", 30, {"あいう", "。え"}},
        BreakCase{"GlyphWiderThanTheLineStillMovesOn", "あいう", 5, {"あ", "い", "う"}},
        BreakCase{"OnlyClosingMarksInANarrowLine", "。。。。。", 5, {"。", "。", "。。。"}},
        BreakCase{"OnlyOpeningMarksInANarrowLine", "「「「", 5, {"「", "「", "「"}}),
    caseName);

// A dialogue line at the width the game's windows use: wherever it wraps, no line begins with a closing
// mark or ends with an opening one, and every character is shown exactly once.
TEST(TextLayout, WrappedDialogueNeverBreaksAgainstAMark) {
    // The text contains no spaces or newlines, which belong to no line. That is why each line
    // below can be expected to start exactly where the one before it ended.
    const std::u32string text = TextLayout::decodeUtf8(
        "「お前が新しい勇者か？」ふむ、借金は１００万Ｇ。ちょっと多いな……まあいい、ダンジョンへ行け！");
    // These are the marks from this text that may not begin a line: closing punctuation, small
    // kana and the long vowel mark.
    const std::u32string noStart = U"、。？！」ょっー";
    const std::u32string noEnd = U"「";
    // The widths run from two full-width characters to twenty, so the break falls at many
    // different places in the text.
    for (float width = 20; width <= 200; width += 10) {
        std::size_t next = 0;
        for (const TextLayout::Line& line : TextLayout::breakLines(text, tenPoints, width)) {
            ASSERT_EQ(line.begin, next) << width;
            // An empty line would make no progress through the text.
            ASSERT_GT(line.end, line.begin) << width;
            // The first line starts where the text does, so the rule applies only to starts that
            // wrapping has chosen.
            if (line.begin > 0) {
                EXPECT_EQ(noStart.find(text[line.begin]), std::u32string::npos) << width;
            }
            // The end of the text is likewise no chosen break. Since end is excluded, the last
            // character shown is at end - 1.
            if (line.end < text.size()) {
                EXPECT_EQ(noEnd.find(text[line.end - 1]), std::u32string::npos) << width;
            }
            // Closing marks may hang past the edge when no break fits, here by up to two
            // full-width characters.
            EXPECT_LE(line.width, width + 20) << width;
            next = line.end;
        }
        // The check inside the loop cannot notice text missing after the last line; this one does.
        EXPECT_EQ(next, text.size()) << width;
    }
}

// Text from outside UTF-8 decoding (surrogates, values past Unicode) still wraps and shows every character.
TEST(TextLayout, CodeUnitsThatAreNoCharactersStillWrap) {
    // 0xD800 is a lone surrogate and 0x110000 is the first value past the Unicode range. The list
    // is built by hand because decoding UTF-8 would not produce such values.
    const std::u32string text = {U'あ', 0xD800, U'い', 0x110000, U'う', 0xFFFFFFFF, U'。', U'え'};
    std::size_t next = 0;
    // Each entry measures 10 points, so a width of 20 forces breaks right beside the invalid ones.
    for (const TextLayout::Line& line : TextLayout::breakLines(text, tenPoints, 20)) {
        EXPECT_EQ(line.begin, next);
        next = line.end;
    }
    EXPECT_EQ(next, text.size());
}

TEST(TextLayout, LineWidthsLeaveTrailingSpacesOut) {
    const std::u32string text = TextLayout::decodeUtf8("ab  \ncd");
    const auto result = TextLayout::breakLines(text, tenPoints, 0);
    ASSERT_EQ(result.size(), 2u);
    // Two letters make 10 points; counting the two spaces before the newline would give 20.
    EXPECT_FLOAT_EQ(result[0].width, 10.0f);
    EXPECT_FLOAT_EQ(result[1].width, 10.0f);
    // The letters, the spaces and the newline take indices 0 to 4, so the second line begins at 5.
    EXPECT_EQ(result[1].begin, 5u);
}

TEST(TextLayout, CharacterIndicesCountCodePoints) {
    const std::u32string text = TextLayout::decodeUtf8("5 → 6");
    // The arrow takes three bytes in UTF-8, so the string has seven bytes but only five code
    // points.
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text[2], U'→');
    EXPECT_EQ(TextLayout::encodeUtf8(text), "5 → 6");
}

TEST(TextLayout, BrokenUtf8BecomesReplacementCharacters) {
    // The pieces are joined one by one because a hex escape takes in all hex digits after it, and
    // a b right behind \x81 would be read as part of the number.
    const std::string broken = std::string("a") + '\xE3' + '\x81' + "b" + '\xFF' + '\xC0' + '\xAF';
    const std::u32string text = TextLayout::decodeUtf8(broken);
    // The unfinished sequence E3 81 becomes a single replacement character, while FF, C0 and AF
    // give one each. The b after the broken sequence survives.
    EXPECT_EQ(text, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD, 0xFFFD}));
    // A complete four-byte sequence is one code point.
    EXPECT_EQ(TextLayout::decodeUtf8(std::string("\xF0\x9F\x98\x80", 4)), std::u32string{0x1F600});
    // The text ends in the middle of a three-byte sequence, which again gives one replacement
    // character.
    EXPECT_EQ(TextLayout::decodeUtf8(std::string("\xE3\x81", 2)), std::u32string{0xFFFD});
    // Here a letter follows the lead byte directly: the lead byte is replaced and the letter is
    // kept. The literal is split so that the a is not read as a hex digit.
    EXPECT_EQ(TextLayout::decodeUtf8(std::string("\xE3"
                                                 "a",
                                                 2)),
              (std::u32string{0xFFFD, U'a'}));
}

}  // namespace
