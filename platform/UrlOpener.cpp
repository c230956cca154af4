#include "platform/UrlOpener.h"

#include <errno.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <algorithm>

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "platform/PackageId.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* kMarketPrefix = "market://details?id=";

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::char_traits<char>::length(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// Spaces and control characters have no place in a link and could confuse the opener.
bool hasOnlyLinkCharacters(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes above 0x7f would be negative and be refused as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

std::optional<std::string> UrlOpener::desktopUrlFor(const std::string& url) {
    if (!hasOnlyLinkCharacters(url)) return std::nullopt;
    if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) {
        const std::size_t hostStart = url.find("://") + 3;
        if (hostStart >= url.size()) return std::nullopt;
        return url;
    }
    if (url.rfind(kMarketPrefix, 0) == 0) {
        const std::string package = url.substr(std::char_traits<char>::length(kMarketPrefix));
        // The id must be valid as a whole, so an extra parameter such as "com.example.game&x=1" is
        // refused at the '&'.
        if (!PackageId::isValid(package)) return std::nullopt;
        return std::string(build_settings::kStoreWebUrl) + package;
    }
    return std::nullopt;
}

UrlOpener::UrlOpener() : m_spawner(spawnDetached) {}

UrlOpener::UrlOpener(Spawner spawner) : m_spawner(std::move(spawner)) {}

bool UrlOpener::open(const std::string& url) {
    const auto target = desktopUrlFor(url);
    if (!target) {
        engine::logf("url: refused to open %s", url.c_str());
        return false;
    }
    // True means the program started, not that the page opened.
    if (!m_spawner || !m_spawner({"xdg-open", *target})) {
        engine::logf("url: could not start the opener for %s", target->c_str());
        return false;
    }
    return true;
}

bool UrlOpener::spawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs: the browser build gives the stand-in an opener of its own (window.open).
    (void)argv;
    return false;
#else
    if (argv.empty()) return false;
    // A shell checks that the opener exists, starts it in the background and ends at once, so the opener is
    // no child of the game: nothing is left to reap however long it runs or however it fails, and its words
    // (a browser's complaints, a missing handler) go nowhere near the player's terminal. The arguments reach
    // it as the shell's positional parameters, never as shell text.
    std::vector<std::string> words = {
        "/bin/sh", "-c", "command -v \"$1\" >/dev/null || exit 127; \"$@\" </dev/null >/dev/null 2>&1 &",
        "quillmoor-open"};
    words.insert(words.end(), argv.begin(), argv.end());
    std::vector<char*> arguments;
    for (const auto& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

}  // namespace platform
