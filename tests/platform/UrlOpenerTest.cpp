/*
 * Checks which links are handed to xdg-open and how the program is started. The link tests give
 * UrlOpener a spawner of their own, so no browser opens; the others run real programs through
 * spawnDetached. Those pause after the spawn, because a true result says that the program started,
 * not that it has finished.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "BuildSettings.h"
#include "platform/UrlOpener.h"

using platform::UrlOpener;

TEST(UrlOpener, OpensOnlyWebAndStoreLinks) {
    const std::string store = build_settings::kStoreWebUrl;
    struct Case {
        std::string url;
        std::optional<std::string> opened;
    };
    // A market link becomes the store's web address with the package id appended; a web link comes
    // back unchanged, capitals in the scheme included.
    const std::vector<Case> cases = {
        {"https://example.com/page?a=1", "https://example.com/page?a=1"},
        {"http://example.com/", "http://example.com/"},
        {"HTTPS://example.com/", "HTTPS://example.com/"},
        {"market://details?id=com.example.game", store + "com.example.game"},
        {"market://details?id=not a package", std::nullopt},
        {"market://details?id=", std::nullopt},
        {"market://search?q=game", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"ftp://example.com/", std::nullopt},
        {"--help", std::nullopt},
        {"https://", std::nullopt},
        {"https://example.com/a b", std::nullopt},
        {"https://example.com/\n--x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so the count below belongs to this link alone. The spawner
        // reports success, which leaves the link check as the one reason for open to fail.
        std::vector<std::vector<std::string>> spawned;
        UrlOpener opener([&](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
        EXPECT_EQ(UrlOpener::desktopUrlFor(c.url), c.opened) << c.url;
        EXPECT_EQ(opener.open(c.url), c.opened.has_value()) << c.url;
        if (c.opened) {
            ASSERT_EQ(spawned.size(), 1u) << c.url;
            EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", *c.opened})) << c.url;
        } else {
            EXPECT_TRUE(spawned.empty()) << c.url;
        }
    }
}

TEST(UrlOpener, TheArgumentsReachTheProgramAsTheyAre) {
    // Expanded as shell text, the substitution would make the file; as an argument, "true" ignores it.
    std::filesystem::remove("/tmp/quillmoor-must-not-exist");
    EXPECT_TRUE(UrlOpener::spawnDetached({"true", "$(touch /tmp/quillmoor-must-not-exist)"}));
    EXPECT_FALSE(UrlOpener::spawnDetached({"quillmoor-no-such-program"}));
    EXPECT_FALSE(UrlOpener::spawnDetached({}));
    // The program runs on its own after the spawn returns; looking for the file at once could pass
    // before it had a chance to appear.
    usleep(200 * 1000);
    EXPECT_FALSE(std::filesystem::exists("/tmp/quillmoor-must-not-exist"));
}

TEST(UrlOpener, AFailingOpenerLeavesNoChildBehind) {
    // The opener's exit code 3 comes too late to count: starting the shell is enough for true.
    ASSERT_TRUE(UrlOpener::spawnDetached({"sh", "-c", "echo 'opener noise' >&2; exit 3"}));
    usleep(200 * 1000);
    errno = 0;
    // With WNOHANG, waitpid gives 0 for a child still running and a process id for one that ended
    // unreaped. Only -1 with ECHILD means there is none.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child of ours, ended or not";
    EXPECT_EQ(errno, ECHILD);
}

TEST(UrlOpener, AnOpenerThatCannotStartReportsFailure) {
    UrlOpener opener([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(opener.open("https://example.com/"));
}
