/*
 * Checks conversion between UTF-8 and UTF-16 in both directions. Well-formed text must survive the
 * round trip, and malformed input must turn into U+FFFD while the valid characters around it are
 * kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf16.h"

using platform::Utf16;

namespace {

struct Case {
    const char* label;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16, CarriesEveryCharacterBothWays) {
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "Quillmoor 100G", u"Quillmoor 100G"},
        {"japanese", "借金返済！ゴールド", u"借金返済！ゴールド"},
        {"emoji is one surrogate pair", "勝った🎉", u"勝った\xD83C\xDF89"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16) << c.label;
        EXPECT_EQ(Utf16::toUtf8(c.utf16), c.utf8) << c.label;
    }
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    // A complete but forbidden sequence becomes one U+FFFD, so the three bytes ED A0 80 give one.
    // A sequence cut off by the end of the text gives one for each byte, so E3 81 gives two.
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence at the end", "ab\xE3\x81", u"ab\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"invalid lead byte", "\xFF!", u"\uFFFD!"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16) << c.label;
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    // EF BF BD is U+FFFD in UTF-8. A high half at the end and a low half at the start are both
    // unpaired.
    EXPECT_EQ(Utf16::toUtf8(u"a\xD83C"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf16::toUtf8(u"\xDF89z"), "\xEF\xBF\xBDz");
}

}  // namespace
