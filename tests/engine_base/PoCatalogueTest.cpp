/*
 * Feeds small translation files to PoCatalogue as strings and checks which entries can be looked
 * up and what is logged. The fixture redirects the log into g_logged for the length of a test, so
 * a test can demand silence for good input and a single message for a bad entry. Lookups return
 * null for an entry that was not kept, so tests check the pointer before they read the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PoCatalogue.h"

namespace {

std::vector<std::string> g_logged;

// The sink is a plain function pointer, so the lines go to a global. Each is copied, as a
// string_view does not own its text.
void keep(std::string_view line, void*) {
    g_logged.emplace_back(line);
}

class PoCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_logged.clear();
        engine::setLogSink(&keep, nullptr);
    }
    // Taken out again so that other tests do not log into g_logged.
    void TearDown() override { engine::setLogSink(nullptr, nullptr); }

    // The second argument is the name that log messages give for the text.
    engine::PoCatalogue read(const std::string& text) {
        engine::PoCatalogue catalogue;
        catalogue.read(text, "test.po");
        return catalogue;
    }
};

// In this format the header is the entry with an empty msgid. It has a non-empty msgstr, so it is
// not dropped merely for lacking a translation.
const char* const kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n";

TEST_F(PoCatalogueTest, ReadsContinuedStringsEscapesAndContextsAndLeavesTheHeaderOut) {
    const engine::PoCatalogue po = read(std::string(kHeader) +
                                        "# a comment\n"
                                        "#: story.plist:3\n"
                                        "msgid \"\"\n"
                                        "\"一行目\\n\"\n"
                                        "\"二行目\"\n"
                                        "msgstr \"\"\n"
                                        "\"Line one\\n\"\n"
                                        "\"line \\\"two\\\"\"\n"
                                        "\n"
                                        "msgctxt \"monster\"\n"
                                        "msgid \"スライム\"\n"
                                        "msgstr \"Slime\"\n");
    EXPECT_EQ(po.size(), 2u) << "the header entry is not a translation";
    // Quoted pieces are joined with nothing between them, so the only line break in the key is the
    // one from the \n escape.
    ASSERT_NE(po.find("", "一行目\n二行目"), nullptr);
    EXPECT_EQ(*po.find("", "一行目\n二行目"), "Line one\nline \"two\"");
    ASSERT_NE(po.find("monster", "スライム"), nullptr);
    EXPECT_EQ(po.find("", "スライム"), nullptr) << "a context is part of the key";
    // findAnyContext reaches the entry that find with an empty context does not.
    ASSERT_NE(po.findAnyContext("スライム"), nullptr);
    EXPECT_EQ(*po.findAnyContext("スライム"), "Slime");
    EXPECT_TRUE(g_logged.empty());
}

TEST_F(PoCatalogueTest, LeavesOutWhatGettextLeavesOut) {
    const engine::PoCatalogue po = read(std::string(kHeader) +
                                        "msgid \"未訳\"\n"
                                        "msgstr \"\"\n"
                                        "\n"
                                        "msgid \"個\"\n"
                                        "msgid_plural \"個\"\n"
                                        "msgstr[0] \"piece\"\n"
                                        "msgstr[1] \"pieces\"\n"
                                        "\n"
                                        "msgid \"訳\"\n"
                                        "msgstr \"done\"\n");
    // Three entries after the header, of which only the last is kept. It follows the plural entry,
    // so skipping that one must not swallow its neighbour.
    EXPECT_EQ(po.size(), 1u);
    EXPECT_EQ(po.find("", "未訳"), nullptr) << "an empty translation is no translation";
    EXPECT_EQ(po.find("", "個"), nullptr) << "plural forms are not read";
    EXPECT_NE(po.find("", "訳"), nullptr);
}

TEST_F(PoCatalogueTest, AMalformedEntryIsLoggedWithItsLineAndTheRestIsStillRead) {
    // Each text breaks in a different way but ends with a line break. The one added below then
    // makes the blank line that separates it from the good entry.
    const std::string broken[] = {
        "msgid \"壊れ\nmsgstr \"broken\"\n",     // an unterminated string
        "msgid \"壊れ\"\nmsgstr \"bad \\q\"\n",  // an unknown escape
        "msgid \"壊れ\"\nmsgstr broken\n",       // no quotes
        "msgid \"壊れ\"\nmsgfoo \"broken\"\n",   // an unknown keyword
    };
    for (const std::string& entry : broken) {
        g_logged.clear();
        const engine::PoCatalogue po = read(entry + "\nmsgid \"良い\"\nmsgstr \"good\"\n");
        EXPECT_EQ(po.find("", "壊れ"), nullptr) << entry;
        EXPECT_NE(po.find("", "良い"), nullptr) << entry;
        // One message per broken entry, even where the fault on the first line is followed by a
        // line that is fine by itself.
        ASSERT_EQ(g_logged.size(), 1u) << entry;
        EXPECT_NE(g_logged.front().find("test.po:"), std::string::npos) << g_logged.front();
    }
}

}  // namespace
