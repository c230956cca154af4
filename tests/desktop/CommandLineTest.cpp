/*
 * Checks how arguments and environment variables become the program's options. The parser is
 * handed a lookup function that reads the map g_env, so the variables of the real environment play
 * no part. A test that depends on a variable fills g_env before it parses; the map is shared and
 * not reset between tests, so a test that leaves it alone works with whatever the one before it
 * left. Accepted arguments are judged by the fields of result.options, refused ones by the outcome
 * and the text of the error. The search for assets is the part that looks at real directories,
 * beside the test program and in a temporary tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "BuildSettings.h"
#include "desktop/CommandLine.h"

using desktop::CommandLine;

namespace {

std::map<std::string, std::string> g_env;
// A name that is not in the map gives an empty string, so the parser cannot tell an unset variable
// from an empty one and has to treat both alike.
std::string fakeEnvironment(const char* name) {
    auto found = g_env.find(name);
    return found == g_env.end() ? "" : found->second;
}

CommandLine::Result parse(std::vector<std::string> args) {
    return CommandLine::parse(args, fakeEnvironment);
}

}  // namespace

TEST(CommandLine, EveryOptionLandsInItsField) {
    auto result = parse({"--headless", "--script", "play.qms", "--data-dir", "/tmp/q", "--assets", "/a",
                         "--seed", "42", "--clock", "1800000000", "--info-url", "http://127.0.0.1:8080",
                         "--no-video", "--fullscreen", "--scale", "0.5"});
    ASSERT_EQ(result.outcome, CommandLine::Outcome::Run) << result.error;
    const auto& o = result.options;
    EXPECT_TRUE(o.app.headless);
    // No option is called scripted: it follows from giving --script.
    EXPECT_TRUE(o.app.scripted);
    EXPECT_EQ(o.scriptPath, "play.qms");
    // Directories come back with a slash at the end even when given without one, so a file name
    // can be appended directly.
    EXPECT_EQ(o.app.dataDir, "/tmp/q/");
    EXPECT_EQ(o.app.assetDir, "/a/");
    // A directory given with --assets is the whole search path; the places around the program are
    // not added to it.
    EXPECT_EQ(o.assetSearchPath, std::vector<std::string>{"/a/"});
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.clock, 1800000000);
    EXPECT_EQ(o.app.infoUrl, "http://127.0.0.1:8080");
    EXPECT_TRUE(o.app.noVideo);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_DOUBLE_EQ(o.scale, 0.5);
}

TEST(CommandLine, DefaultsWithoutArguments) {
    // Replaces the whole map, so no XDG variable is left and both directories below have to come
    // from HOME.
    g_env = {{"HOME", "/home/player"}};
    auto result = parse({});
    ASSERT_EQ(result.outcome, CommandLine::Outcome::Run);
    EXPECT_FALSE(result.options.app.headless);
    EXPECT_FALSE(result.options.app.scripted);
    // Seed and clock are optional values: leaving them out is something other than giving 0.
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_FALSE(result.options.clock.has_value());
    EXPECT_EQ(result.options.app.infoUrl, build_settings::kInfoUrl);
    EXPECT_EQ(result.options.app.dataDir, "/home/player/.local/share/quillmoor/");
    EXPECT_EQ(result.options.configDir, "/home/player/.config/quillmoor/");
    EXPECT_EQ(result.options.logLevel, engine::LogLevel::Info);
    EXPECT_FALSE(result.options.windowChosen);
    // Found from where the program is: the test program sits in the build tree beside the built assets.
    const auto& path = result.options.assetSearchPath;
    // Has to stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(path.empty());
    // Normalising turns a path like build/desktop/../assets into build/assets by its text alone,
    // without asking the disk, and the slash is added because search path entries end in one.
    const std::filesystem::path built = std::filesystem::path(CommandLine::programDir()) / ".." / "assets";
    EXPECT_EQ(path.front(), built.lexically_normal().string() + "/");
    EXPECT_EQ(result.options.app.assetDir, path.front());
}

TEST(CommandLine, AssetsAreFoundFromWhereTheProgramIs) {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // tree, and clearing it first removes what an earlier run may have left.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quillmoor-assets-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // Three layouts, with the directories really created because the search depends on what
    // exists: installed, with bin beside share/games/quillmoor; a build tree, with desktop beside
    // assets; and a bare bin with neither, which falls back to assets/ relative to the working
    // directory.
    std::filesystem::create_directories(root / "installed" / "bin");
    std::filesystem::create_directories(root / "installed" / "share" / "games" / "quillmoor");
    std::filesystem::create_directories(root / "build" / "desktop");
    std::filesystem::create_directories(root / "build" / "assets");
    std::filesystem::create_directories(root / "bare" / "bin");
    EXPECT_EQ(
        CommandLine::assetSearchPathFor((root / "installed" / "bin").string()),
        std::vector<std::string>{(root / "installed" / "share" / "games" / "quillmoor").string() + "/"});
    EXPECT_EQ(CommandLine::assetSearchPathFor((root / "build" / "desktop").string()),
              std::vector<std::string>{(root / "build" / "assets").string() + "/"});
    EXPECT_EQ(CommandLine::assetSearchPathFor((root / "bare" / "bin").string()),
              std::vector<std::string>{"assets/"});
    std::filesystem::remove_all(root);
}

TEST(CommandLine, WindowSizeAndVerbosity) {
    struct Case {
        std::string value;
        bool accepted;
        int width;
        int height;
    };
    // The lower bound is exact, 64 passing and 63 not, while 20000 only shows that there is an
    // upper one. The whole text has to be two numbers around one x, so a missing side, a sign or a
    // second x is refused.
    const Case cases[] = {{"1920x1080", true, 1920, 1080}, {"64x64", true, 64, 64},
                          {"800x600", true, 800, 600},     {"63x600", false, 0, 0},
                          {"800x", false, 0, 0},           {"x600", false, 0, 0},
                          {"800*600", false, 0, 0},        {"-800x600", false, 0, 0},
                          {"20000x600", false, 0, 0},      {"800x600x2", false, 0, 0}};
    for (const Case& c : cases) {
        auto result = parse({"--window-size", c.value});
        if (!c.accepted) {
            EXPECT_EQ(result.outcome, CommandLine::Outcome::Error) << c.value;
            continue;
        }
        ASSERT_EQ(result.outcome, CommandLine::Outcome::Run) << c.value << ": " << result.error;
        EXPECT_EQ(result.options.windowWidth, c.width);
        EXPECT_EQ(result.options.windowHeight, c.height);
        // Tells a size that was asked for from the default one; without the option the flag stays
        // false, as the defaults test checks.
        EXPECT_TRUE(result.options.windowChosen);
    }
    EXPECT_EQ(parse({"--verbose"}).options.logLevel, engine::LogLevel::Debug);
}

TEST(CommandLine, ConfigDirFollowsXdgRules) {
    g_env = {{"XDG_CONFIG_HOME", "/xdg-config"}, {"HOME", "/h"}};
    EXPECT_EQ(parse({}).options.configDir, "/xdg-config/quillmoor/");
    // A relative path in the variable is passed over as if it were not set, and the directory
    // falls back to the one under HOME.
    g_env = {{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}};
    EXPECT_EQ(parse({}).options.configDir, "/h/.config/quillmoor/");
}

TEST(CommandLine, DataDirFollowsXdgRules) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // The first two cases differ only in the slash at the end of the variable and must give the
    // same path, without a double slash. The empty one counts as unset.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}}, "/xdg/quillmoor/"},
        {{{"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/h"}}, "/xdg/quillmoor/"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/quillmoor/"},
        // A relative XDG_DATA_HOME must be ignored.
        {{{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/h"}}, "/h/.local/share/quillmoor/"},
    };
    for (const auto& c : cases) {
        g_env = c.env;
        EXPECT_EQ(CommandLine::defaultDataDir(fakeEnvironment), c.expected);
    }
}

TEST(CommandLine, HelpAndVersionWin) {
    EXPECT_EQ(parse({"--help"}).outcome, CommandLine::Outcome::Help);
    // The version is reported although an ordinary option comes before it, so its place in the
    // list does not matter here.
    EXPECT_EQ(parse({"--headless", "--version"}).outcome, CommandLine::Outcome::Version);
    const std::string usage = CommandLine::usage();
    for (const char* option : {"--headless", "--script", "--data-dir", "--assets", "--seed", "--clock",
                               "--info-url", "--no-video", "--fullscreen", "--scale", "--version", "--help",
                               "--showcase", "--start-scene", "--window-size", "--verbose"}) {
        // A plain search for the option's name, which leaves the wording and layout of the help
        // free to change.
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, BadArgumentsAreErrorsNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    // An option with nothing after it and one followed by an empty text are different errors with
    // different messages. 4294967296 is 2 to the 32nd, one more than 32 bits can hold, and 12x
    // shows that a number followed by other text is refused and not read as 12.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--script"}, "--script needs a value"},
        {{"--script", ""}, "--script needs a file"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--clock", "99999999999"}, "--clock"},
        {{"--clock", "12x"}, "--clock"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "big"}, "--scale"},
        {{"--data-dir", ""}, "--data-dir"},
    };
    for (const auto& c : cases) {
        auto result = parse(c.args);
        EXPECT_EQ(result.outcome, CommandLine::Outcome::Error) << c.args[0];
        // Compared as a part of the message: the option at fault has to be named, the rest may be
        // reworded.
        EXPECT_NE(result.error.find(c.mention), std::string::npos) << result.error;
    }
}

TEST(CommandLine, TheLanguageIsAskedForByNameAndAWindowTakesTheSystemsOwn) {
    // Clears what the tests before left behind, since a language variable among it would reach the
    // parser.
    g_env.clear();
    EXPECT_EQ(parse({"--lang", "en"}).options.app.language, "en");
    EXPECT_EQ(parse({"--lang", "ja"}).options.app.language, "ja");
    // Stays empty when --lang is not given. What the system prefers goes into a field of its own,
    // systemLanguage, so a choice by the player can be told from a guess.
    EXPECT_EQ(parse({}).options.app.language, "");
    EXPECT_EQ(parse({"--lang", "fr"}).outcome, CommandLine::Outcome::Error);
    EXPECT_EQ(parse({"--lang"}).outcome, CommandLine::Outcome::Error);

    // The order of the variables is LC_ALL, then LC_MESSAGES, then LANG. Only the language at the
    // front of the value counts, so en_GB.UTF-8 gives en. C and POSIX name no language and give an
    // empty string, the same as no variable at all.
    const struct {
        std::map<std::string, std::string> environment;
        const char* language;
    } cases[] = {
        {{{"LANG", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US"}}, "en"},    // messages are what a player reads
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US"}}, "ja"},  // and LC_ALL rules over them
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LANG", "POSIX"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        g_env = c.environment;
        EXPECT_EQ(parse({}).options.app.systemLanguage, c.language) << c.language;
        // The same environment is parsed again with --headless, which must give an empty language
        // even where LANG is set, so that a scripted run does not change with the machine it runs
        // on.
        EXPECT_EQ(parse({"--headless"}).options.app.systemLanguage, "")
            << "scripts and tests choose their own";
    }
    // Leaves the shared map empty, so the last case cannot leak into a test that runs after this
    // one.
    g_env.clear();
}
