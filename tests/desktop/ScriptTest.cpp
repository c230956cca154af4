#include <gtest/gtest.h>

#include "desktop/Script.h"

using desktop::Script;

namespace {

Script parseOk(const std::string& text) {
    std::string error;
    auto script = Script::parse(text, &error);
    EXPECT_TRUE(script.has_value()) << error;
    return script.value_or(Script());
}

std::string parseError(const std::string& text) {
    std::string error;
    auto script = Script::parse(text, &error);
    EXPECT_FALSE(script.has_value()) << text;
    return error;
}

}  // namespace

TEST(Script, EveryCommandOfTheLanguageParses) {
    const std::string text =
        "wait 1.5\n"
        "tap BattleBtn\n"
        "tap-tag 205\n"
        "tap-at 384 512\n"
        "tap-image DungeonSelect/ok_btn.png\n"
        "press AttackBtn\n"
        "release\n"
        "drag 100 800 100 300 0.5\n"
        "back\n"
        "background\n"
        "foreground\n"
        "activity bgmPause\n"
        "clock +300\n"
        "clock 1800000000\n"
        "settle\n"
        "text NumLabel\n"
        "expect-text NumLabel 所持数:3\n"
        "expect-scene TitleScene\n"
        "expect-visible Menu\n"
        "expect-hidden MovieMenu\n"
        "dump\n"
        "calls\n"
        "screenshot out/title.png\n"
        "quit\n";
    Script script = parseOk(text);
    ASSERT_EQ(script.commands().size(), 24u);
    EXPECT_EQ(script.commands()[0].name, "wait");
    EXPECT_DOUBLE_EQ(script.commands()[0].number(0), 1.5);
    EXPECT_EQ(script.commands()[7].args.size(), 5u);
    EXPECT_EQ(script.commands()[16].args[1], "所持数:3");
    EXPECT_EQ(script.commands()[23].line, 24);
}

TEST(Script, CommentsBlankLinesAndLineNumbers) {
    Script script = parseOk("# a play-through\n\n   \nwait 1   # settle the fade\n\ttap Ok#Btn\n");
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands()[0].line, 4);
    EXPECT_EQ(script.commands()[1].line, 5);
    // A '#' inside a word is part of the word.
    EXPECT_EQ(script.commands()[1].args[0], "Ok#Btn");
}

TEST(Script, ExpectedTextKeepsSpacesQuotesAndEscapes) {
    struct Case {
        std::string line;
        std::string text;
    };
    const Case cases[] = {
        {"expect-text L hello world", "hello world"},
        {"expect-text L   padded   ", "padded"},
        {"expect-text L two\\nlines", "two\nlines"},
        {"expect-text L \" spaced \"", " spaced "},
        {"expect-text L \"has # hash\"", "has # hash"},
        {"expect-text L 1,000G # money after repayment", "1,000G"},
        {"expect-text L \"\"", ""},
    };
    for (const auto& c : cases) {
        Script script = parseOk(c.line);
        ASSERT_EQ(script.commands().size(), 1u) << c.line;
        EXPECT_EQ(script.commands()[0].args[1], c.text) << c.line;
    }
}

TEST(Script, MistakesAreReportedWithTheirLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"wait 1\nfly away\n", "script:2: unknown command \"fly\""},
        {"tap\n", "script:1: tap takes 1 argument, got 0"},
        {"release now\n", "script:1: release takes 0 arguments, got 1"},
        {"wait soon\n", "script:1: wait: argument 1 must be a number"},
        {"wait -1\n", "script:1: wait: seconds must not be negative"},
        {"wait inf\n", "script:1: wait: argument 1 must be a number"},
        {"tap-tag 2.5\n", "script:1: tap-tag: argument 1 must be a whole number"},
        {"\n\nclock +\n", "script:3: clock: argument 1 must be"},
        {"expect-text L \"open\n", "script:1: unterminated quote"},
        {"drag 1 2 3 4\n", "script:1: drag takes 5 arguments, got 4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseError(c.text).rfind(c.message, 0), 0u) << parseError(c.text);
    }
}

TEST(Script, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(Script::load("/nonexistent/none.qms", &error).has_value());
    EXPECT_NE(error.find("/nonexistent/none.qms"), std::string::npos);
}
