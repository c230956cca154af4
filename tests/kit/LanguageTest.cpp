/*
 * Checks how Japanese screen texts, sentences, numbers and pictures turn into English, against a
 * small catalogue that the fixture writes itself. SetUp puts two .po files into a temporary
 * directory and makes that directory the only search path. A test then switches with
 * Language::use() and looks at the results through translate(), sentence(), labels, number formats
 * or the texture cache. The language, the search paths and the cached textures are shared by the
 * whole process, so TearDown sets them back. Catalogue files have to be on disk before the switch
 * to their language.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/TextureCache.h"
#include "kit/GameLabel.h"
#include "kit/Language.h"
#include "kit/NumberFormat.h"

namespace {

// An asset tree of its own holding an English catalogue; Japanese again after each test.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/quillmoor-language-XXXXXX";
        // mkdtemp() writes the final name into the array, so it must be a writable copy and not a
        // pointer to the literal.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/locale/en");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before any test switches language. These entries have no context; those in tables.po
        // have one, so that both kinds of lookup are covered.
        std::ofstream(m_root + "/locale/en/screens.po") << "msgid \"ダンジョン選択\"\n"
                                                           "msgstr \"Choose a dungeon\"\n\n"
                                                           "msgid \"HP：{0}/{1}\"\n"
                                                           "msgstr \"HP: {0} of {1}\"\n\n"
                                                           "msgid \"借金残り:{0}G\"\n"
                                                           "msgstr \"Debt left: {0} G\"\n\n"
                                                           "msgid \"1億G返済した！！\"\n"
                                                           "msgstr \"Repaid 100,000,000 G!!\"\n\n"
                                                           "msgid \"{0}を{1}個購入しました！\"\n"
                                                           "msgstr \"Bought {1} × {0}!\"\n";
        std::ofstream(m_root + "/locale/en/tables.po") << "msgctxt \"monster\"\n"
                                                          "msgid \"スライム\"\n"
                                                          "msgstr \"Slime\"\n\n"
                                                          "msgctxt \"element\"\n"
                                                          "msgid \"木\"\n"
                                                          "msgstr \"Wood\"\n";
        // Kept for TearDown. The new list replaces the old one entirely, so no other catalogue or
        // picture can answer for a missing one.
        m_searchPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({m_root + "/"});
    }
    void TearDown() override {
        // Labels made by a test are released with the pool before the cached textures are dropped.
        engine::AutoreleasePool::getInstance().clear();
        Language::use(Language::kJapanese);
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths(m_searchPaths);
        std::filesystem::remove_all(m_root);
    }

    std::string m_root;
    std::vector<std::string> m_searchPaths;
};

TEST_F(LanguageTest, EnglishTranslatesWholeTextsAndTextsWhoseNumbersArePlaceholders) {
    ASSERT_TRUE(Language::use(Language::kEnglish));
    EXPECT_EQ(Language::current(), "en");
    // A text is looked up whole first, then with its numbers as blanks. "HP：11/20" becomes
    // "HP：{0}/{1}", and 11 and 20 are filled into the English entry. A number with its commas is
    // one blank, so 99,990,000 comes back as it was written.
    const std::pair<const char*, const char*> cases[] = {
        {"ダンジョン選択", "Choose a dungeon"},
        {"HP：11/20", "HP: 11 of 20"},
        {"借金残り:99,990,000G", "Debt left: 99,990,000 G"},
        {"1億G返済した！！", "Repaid 100,000,000 G!!"},  // a whole text first: its number is part of a word
        {"スライム", "Slime"},                           // a table's name, whichever context holds it
        {"まだ訳のない文", "まだ訳のない文"},            // nothing known: the text as it is
        {"HP 11/20", "HP 11/20"},                        // plain ASCII is never looked up
    };
    for (const auto& [japanese, english] : cases)
        EXPECT_EQ(Language::translate(japanese), english) << japanese;
    // With a context given, the entry is looked up under that context.
    EXPECT_EQ(Language::translate("element", "木"), "Wood");
}

TEST_F(LanguageTest, EveryLabelShowsTheTranslationAndJapaneseShowsTheTextAsWritten) {
    ASSERT_TRUE(Language::use(Language::kEnglish));
    engine::Label* english = GameLabel::create("HP：3/9", 20);
    EXPECT_EQ(english->getString(), "HP: 3 of 9");
    // "HP: 3 of 9" has 10 characters, the Japanese "HP：3/9" only 6.
    EXPECT_EQ(english->getStringLength(), 10) << "the letters laid out are the translation's";
    english->setString("ダンジョン選択");
    EXPECT_EQ(english->getString(), "Choose a dungeon");

    Language::use(Language::kJapanese);
    engine::Label* japanese = GameLabel::create("HP：3/9", 20);
    EXPECT_EQ(japanese->getString(), "HP：3/9");
    EXPECT_EQ(Language::translate("ダンジョン選択"), "ダンジョン選択");
}

// The return value is true even when the game falls back to Japanese, so it does not tell whether
// the language asked for is in use. Only current() does.
TEST_F(LanguageTest, AnUnknownLanguageOrOneWithoutCataloguesStaysJapanese) {
    EXPECT_TRUE(Language::use("fr"));
    EXPECT_EQ(Language::current(), "ja");
    std::filesystem::remove_all(m_root + "/locale");
    EXPECT_TRUE(Language::use(Language::kEnglish));
    EXPECT_EQ(Language::current(), "ja");
    EXPECT_EQ(Language::translate("ダンジョン選択"), "ダンジョン選択");
}

TEST_F(LanguageTest, ASentenceIsLookedUpWholeAndItsBlanksFilledWhereTheLanguagePutsThem) {
    const std::vector<std::string> slimes = {"スライム", "12"};
    EXPECT_EQ(Language::sentence("{0}を{1}個購入しました！", slimes), "スライムを12個購入しました！")
        << "Japanese fills the sentence as written";
    ASSERT_TRUE(Language::use(Language::kEnglish));
    // The name is translated before it is handed in. The values are numbered by their place in the
    // list, so "Bought {1} × {0}!" can put the second value, 12, ahead of the first.
    EXPECT_EQ(
        Language::sentence("{0}を{1}個購入しました！", {Language::translate("monster", "スライム"), "12"}),
        "Bought 12 × Slime!")
        << "the English sentence puts the count first";
    EXPECT_EQ(Language::sentence("まだ訳のない{0}の文", {"Slime"}), "まだ訳のないSlimeの文")
        << "without a translation, the Japanese sentence with its blanks filled";
    // One value fills {0}. There is no fourth value for {3}, so that blank is left standing.
    EXPECT_EQ(Language::sentence("{0}：{3}", {"Slime"}), "Slime：{3}")
        << "a blank given no value stays as written";
    // A sentence already made is shown as it is: a text without Japanese is the same in every language.
    for (const char* text : {"Bought 12 × Slime!", "+3 → +4", "★5"})
        EXPECT_EQ(Language::translate(text), text);
}

// count() follows the language, grouped() does not: 9999 is "9999" or "9,999" from the first and
// "9,999" from the second in Japanese too. 999 is too short for a comma.
TEST_F(LanguageTest, CountsAreWrittenTheLanguagesWayAmountsAlwaysGrouped) {
    EXPECT_EQ(NumberFormat::count(9999), "9999") << "Japanese counts as the game always wrote them";
    EXPECT_EQ(NumberFormat::grouped(9999), "9,999");
    ASSERT_TRUE(Language::use(Language::kEnglish));
    EXPECT_EQ(NumberFormat::count(9999), "9,999");
    EXPECT_EQ(NumberFormat::count(999), "999");
    EXPECT_EQ(NumberFormat::grouped(100000000), "100,000,000");
}

// A one-pixel picture of one colour at path under the test's asset tree.
void writePicture(const std::string& path, std::uint8_t red, std::uint8_t blue) {
    // The pictures lie in subdirectories that do not exist yet. The assertion below leaves only
    // this helper on failure, not the test that called it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(engine::Image::saveFile({1, 1, {red, 0, blue, 255}}, path)) << path;
}

// Byte 2 is the blue of the single pixel, stored as red, green, blue, alpha. A null texture reads
// as 0.
std::uint8_t blueOf(engine::Texture* texture) {
    return texture == nullptr ? 0 : texture->getImage().pixels.at(2);
}

TEST_F(LanguageTest, PicturesWithWordsComeInTheLanguageAndInJapaneseWhereItHasNone) {
    // The Japanese button is red and the English one blue, so the blue byte tells which file was
    // loaded. The background has no English file.
    writePicture(m_root + "/Title/start_btn.png", 255, 0);
    writePicture(m_root + "/locale/en/Title/start_btn.png", 0, 255);
    writePicture(m_root + "/Title/title_bg.png", 255, 0);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // Kept to compare pointers later: the same address means that the texture stayed in the cache
    // through the switch and was not loaded again.
    engine::Texture* plain = cache.addImage("Title/title_bg.png");
    EXPECT_EQ(blueOf(cache.addImage("Title/start_btn.png")), 0) << "Japanese first";

    ASSERT_TRUE(Language::use(Language::kEnglish));
    EXPECT_EQ(blueOf(cache.addImage("Title/start_btn.png")), 255)
        << "the English picture, though cached before";
    EXPECT_EQ(cache.addImage("Title/title_bg.png"), plain) << "a picture without an English one stays loaded";
    EXPECT_EQ(cache.addImage("Title/start_btn.png")->getPath(), "Title/start_btn.png")
        << "scripts find a button by its picture's name in either language";

    // Switching back replaces the button again and leaves the background's texture alone.
    Language::use(Language::kJapanese);
    EXPECT_EQ(blueOf(cache.addImage("Title/start_btn.png")), 0);
    EXPECT_EQ(cache.addImage("Title/title_bg.png"), plain);
}

}  // namespace
