// The source scanner that feeds the asset-tree test: it must find names, patterns and suffixes the
// way screens write them, and not be fooled by comments or characters.
#include <gtest/gtest.h>

#include <regex>

#include "tools/common/AssetIndex.h"
#include "tools/common/AssetReferences.h"

namespace {

using assetgen::AssetIndex;
using assetgen::AssetReferences;

// Keeps just the text of each finding, in the order found, so that a whole scan can be compared
// with one list.
std::vector<std::string> literals(const std::string& code) {
    std::vector<std::string> out;
    for (const auto& ref : AssetReferences::scanText(code, "x.cpp")) out.push_back(ref.literal);
    return out;
}

// The sample mixes what must be found with what must be passed over: a string that names no file,
// a quote as a character, and names inside both kinds of comment. A scanner that took the quote
// character for the start of a string would misread everything after it.
TEST(AssetReferences, FindsNamesPatternsAndSuffixesButNotOtherText) {
    const std::string code = R"cpp(
        auto a = Sprite::create("Battle/attack_btn.png");
        snprintf(name, sizeof name, "Battle/stage_bg%02d.jpg", dungeon);
        std::string frame = stem + "_0.png";
        log("no picture here");
        char quote = '"';
        auto b = "se/click.mp3";
        // "commented/out.png"
        /* "also/out.png" */
    )cpp";
    // The whole list is compared, so an extra name fails as well as a missing one. A name joined
    // at run time yields only its literal part, here _0.png.
    EXPECT_EQ(literals(code), (std::vector<std::string>{"Battle/attack_btn.png", "Battle/stage_bg%02d.jpg",
                                                        "_0.png", "se/click.mp3"}));
}

TEST(AssetReferences, ReportsTheLineOfEachName) {
    const auto refs = AssetReferences::scanText("int a;\n\nauto s = \"x_btn.png\";\n", "f.cpp");
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].line, 3);
}

// A number placeholder takes digits only, %s does not reach across a slash, and a dot in the
// pattern stands for a dot alone, which is why aXb1 must not match a.b%d.
TEST(AssetIndex, PrintfPatternsBecomeRegularExpressions) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"Battle/stage_bg%02d.jpg", "Battle/stage_bg07.jpg", true},
        {"Battle/stage_bg%02d.jpg", "Battle/stage_bgXX.jpg", false},
        {"EquipIcon/%s_icon.png", "EquipIcon/f_icon.png", true},
        {"EquipIcon/%s_icon.png", "EquipIcon/sub/f_icon.png", false},
        {"story/scenario%02d.plist", "story/scenario11.plist", true},
        {"a.b%d", "aXb1", false},
    };
    for (const auto& c : cases) {
        // The whole name has to match, so a pattern found somewhere inside a longer name is not
        // enough.
        const std::regex re(AssetIndex::patternToRegex(c.pattern));
        EXPECT_EQ(std::regex_match(std::string(c.name), re), c.matches) << c.pattern << " vs " << c.name;
    }
}

}  // namespace
