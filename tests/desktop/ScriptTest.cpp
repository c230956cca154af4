/*
 * Exercises the parser and the file loader of desktop scripts. The text tests hand strings to
 * Script::parse through two helpers, one expecting a script and one expecting a message, and then
 * look at command names, arguments and line numbers. The file tests use a fixture with its own
 * temporary directory and go through Script::load, or through DesktopProgram::run to see that a
 * bad script ends the program before an application is made. The error tables compare messages by
 * prefix, which pins the line number and the start of the wording and leaves the tail free.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "desktop/DesktopProgram.h"
#include "desktop/Script.h"
#include "engine/media/Application.h"

using desktop::Script;

namespace {

// A failed parse is recorded with the parser's message, but the test carries on with a default
// Script. Callers therefore assert the number of commands before they index into them.
Script parseOk(const std::string& text) {
    std::string error;
    auto script = Script::parse(text, &error);
    EXPECT_TRUE(script.has_value()) << error;
    return script.value_or(Script());
}

// If the script is accepted by mistake there is no parser message to show, so the failure prints
// the script text instead.
std::string parseError(const std::string& text) {
    std::string error;
    auto script = Script::parse(text, &error);
    EXPECT_FALSE(script.has_value()) << text;
    return error;
}

}  // namespace

// Each line of the text holds one command, so the command at index n stands on line n + 1. A line
// added in the middle shifts the indexes used in the checks below.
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
        "key Escape\n"
        "key-down space\n"
        "key-up SPACE\n"
        "wheel List -3\n"
        "expect-focus BuyBtn\n"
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
    // Fatal on purpose: the checks that follow index as far as 28, which would run past the end of
    // a shorter list.
    ASSERT_EQ(script.commands().size(), 29u);
    EXPECT_EQ(script.commands()[0].name, "wait");
    EXPECT_DOUBLE_EQ(script.commands()[0].number(0), 1.5);
    EXPECT_EQ(script.commands()[7].args.size(), 5u);
    EXPECT_EQ(script.commands()[9].args[0], "Escape");
    EXPECT_DOUBLE_EQ(script.commands()[12].number(1), -3);
    EXPECT_EQ(script.commands()[21].args[1], "所持数:3");
    EXPECT_EQ(script.commands()[28].line, 29);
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
    // Unquoted text keeps its inner spaces and loses those at both ends, while quotes keep the
    // outer spaces and a '#' too. The doubled backslash puts a backslash and an n into the script,
    // which the parser turns into one line feed. Empty quotes still count as an argument, one with
    // no characters.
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
        {"clock +-5\n", "script:1: clock: argument 1 must be"},
        {"clock --5\n", "script:1: clock: argument 1 must be"},
        // As frames at 30 per second these no longer fit an int: the wait would wrap and advance nothing.
        {"wait 1e10\n", "script:1: wait: at most 86400 seconds (a day of game time), got 1e10"},
        {"wait 86400.5\n", "script:1: wait: at most 86400 seconds"},
        {"drag 0 0 10 10 1e300\n", "script:1: drag: at most 86400 seconds"},
        {"tap-at 1e300 5\n", "script:1: tap-at: argument 1 must lie between -100000 and 100000, got 1e300"},
        {"drag 1 2 3 -1e39 0.5\n", "script:1: drag: argument 4 must lie between"},
        {"key\n", "script:1: key takes 1 argument, got 0"},
        {"key Shift\n", "script:1: key: no desktop key \"Shift\" (known: Escape, Backspace, F11, Return"},
        {"key-down F12\n", "script:1: key-down: no desktop key \"F12\""},
        {"wheel List many\n", "script:1: wheel: argument 2 must be a number"},
        {"wheel List 1e9\n", "script:1: wheel: at most 1000 notches either way, got 1e9"},
    };
    for (const auto& c : cases) {
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the message begins with the expected text.
        EXPECT_EQ(parseError(c.text).rfind(c.message, 0), 0u) << parseError(c.text);
    }
}

TEST(Script, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(Script::load("/nonexistent/none.qms", &error).has_value());
    EXPECT_NE(error.find("/nonexistent/none.qms"), std::string::npos);
}

// The limits themselves are allowed: 86400 seconds passes here while 86400.5 is refused above, and
// both ends of the coordinate range are accepted.
TEST(Script, TheLargestUsableNumbersParse) {
    const Script longest = parseOk("wait 86400\ntap-at -100000 100000\ndrag 0 0 100000 1 86400\n");
    EXPECT_EQ(longest.commands().size(), 3u);
}

namespace {

// Gives each test a fresh directory, so the files and FIFOs of one test never meet those of
// another.
class ScriptFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // afterwards holds the real directory name.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-script-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string loadError(const std::string& path) {
        std::string error;
        EXPECT_FALSE(Script::load(path, &error).has_value()) << path;
        return error;
    }

    std::filesystem::path m_dir;
};

}  // namespace

TEST_F(ScriptFileTest, AFileOfAnyLineEndingLoads) {
    const std::string path = (m_dir / "play.qms").string();
    // Mixes a CRLF ending with a last line that has no ending at all. Binary mode keeps the bytes
    // as written, and the temporary stream closes at the end of the statement, before load opens
    // the file.
    std::ofstream(path, std::ios::binary) << "wait 1\r\ntap YesBtn";
    std::string error;
    const auto script = Script::load(path, &error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->commands().size(), 2u);
}

TEST_F(ScriptFileTest, WhatIsNotAScriptFileIsRefusedWithoutBeingRead) {
    // Without a writer, an ordinary open of a FIFO waits for ever; /dev/zero never ends.
    const std::string fifo = (m_dir / "pipe.qms").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (m_dir / "large.qms").string();
    {
        // The inner block closes the stream, so the whole file is on disk before it is loaded. Its
        // lines are valid commands, which leaves the size as the only reason to refuse it.
        std::ofstream out(large, std::ios::binary);
        const std::string line = "wait 0.1\n";
        // The loop still writes when size equals the limit, so the file always ends up larger.
        // With 1024 KiB, or 1048576 bytes, and 9 bytes a line, it stops after 116509 lines at
        // 1048581 bytes.
        for (std::size_t size = 0; size <= Script::kMaxFileBytes; size += line.size()) out << line;
    }
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {m_dir.string(), "script:0: " + m_dir.string() + " is a directory, not a script file"},
        {fifo, "script:0: " + fifo + " is not a regular file (a device, FIFO or socket)"},
        {"/dev/zero", "script:0: /dev/zero is not a regular file"},
        {large, "script:0: " + large + " is larger than the 1024 KiB a script may have"},
        {(m_dir / "missing.qms").string(),
         "script:0: cannot read " + (m_dir / "missing.qms").string() + ": "},
    };
    for (const Case& c : cases) {
        const std::string error = loadError(c.path);
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST_F(ScriptFileTest, TheProgramStopsWithStatusOneBeforeLaunching) {
    const std::string fifo = (m_dir / "pipe.qms").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    bool launched = false;
    // The factory only notes that it was asked for an application. One flag serves all the runs,
    // so a single launch among them fails the check at the end.
    const auto factory = [&launched]() -> std::unique_ptr<engine::Application> {
        launched = true;
        return nullptr;
    };
    // The elements of a braced list in a range-for must share one type, hence the std::string
    // around the literal.
    for (const std::string& script : {m_dir.string(), fifo, std::string("/dev/zero")}) {
        const std::vector<std::string> args = {"--headless", "--data-dir", (m_dir / "data").string(),
                                               "--script", script};
        EXPECT_EQ(desktop::DesktopProgram::run(args, factory), 1) << script;
    }
    EXPECT_FALSE(launched);
}
