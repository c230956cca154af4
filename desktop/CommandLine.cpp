/*
 * Turns the program's arguments and a few environment variables into one filled-in options record,
 * or into a help, version or error outcome. The argument loop runs first, using strict number
 * parsers that reject trailing text. Directories, asset search path and system language are
 * settled only after it, because they depend on which options were given. Variables are read
 * through a lookup passed in by the caller, so the same rules can run against a made-up
 * environment; the program's own folder is instead read from /proc.
 */
#include "desktop/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "BuildSettings.h"
#include "desktop/DirectoryText.h"

namespace desktop {
namespace {

// The target type sets the accepted range: with std::uint32_t a minus sign is refused, with
// std::int32_t it is allowed. A leading space or plus sign fails for both.
template <typename Number>
bool parseInteger(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Success needs the whole text consumed: "12x" stops at the x and is refused, although out
    // already holds 12 by then. A number too large for the type sets ec and leaves out unchanged.
    return ec == std::errc() && ptr == end && !text.empty();
}

// "WxH" with both sides from 64 to 16384 points.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    // Splitting at the first x makes "800x600" 800 and 600. "800x600x2" fails because "600x2" is
    // not a whole number, and "x600" fails on its empty left side.
    if (!parseInteger(text.substr(0, cross), width) || !parseInteger(text.substr(cross + 1), height))
        return false;
    constexpr int kSmallest = 64;
    constexpr int kLargest = 16384;
    return width >= kSmallest && height >= kSmallest && width <= kLargest && height <= kLargest;
}

bool parseScale(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The empty check is needed because strtod consumes nothing from "" and end would still equal
    // the end of the text. The two comparisons also turn away "nan", which fails both, and "inf".
    // out is written even when the answer is false, so look at the result before using it.
    return !text.empty() && end == text.c_str() + text.size() && out >= 0.1 && out <= 8.0;
}

}  // namespace

std::string CommandLine::systemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A null pointer must not reach std::string, so an unset variable becomes "" and callers treat
    // unset and empty alike.
    return value ? value : "";
}

std::string CommandLine::defaultDataDir(Environment environment) {
    std::string base = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (base.empty() || base.front() != '/') {
        const std::string home = environment("HOME");
        // With HOME at /home/me the base becomes /home/me/.local/share; with no HOME either, it is
        // relative to the working directory.
        base = (home.empty() ? std::string(".") : home) + "/.local/share";
    }
    return DirectoryText::withSlash(DirectoryText::withSlash(base) + "quillmoor");
}

std::string CommandLine::defaultConfigDir(Environment environment) {
    std::string base = environment("XDG_CONFIG_HOME");
    // Same rule as for the data directory: an empty or relative value falls back to HOME.
    if (base.empty() || base.front() != '/') {
        const std::string home = environment("HOME");
        base = (home.empty() ? std::string(".") : home) + "/.config";
    }
    return DirectoryText::withSlash(DirectoryText::withSlash(base) + "quillmoor");
}

std::string CommandLine::programDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty result means the link could not be read; assetSearchPathFor then skips the folders
    // beside the program.
    return ec ? std::string() : self.parent_path().string();
}

std::vector<std::string> CommandLine::assetSearchPathFor(const std::string& programDir) {
    std::vector<std::string> path;
    std::error_code ec;
    if (!programDir.empty()) {
        const std::filesystem::path dir(programDir);
        // Order matters, since parse takes the first entry as the asset directory: the share
        // folder comes before the plain assets folder, and both are kept if both exist. For a
        // program in /opt/q/bin the candidates are /opt/q/share/games/quillmoor and /opt/q/assets.
        for (const std::filesystem::path& candidate :
             {dir / ".." / "share" / "games" / "quillmoor", dir / ".." / "assets"}) {
            // The ec overload reports a missing or unreadable folder as false instead of throwing.
            if (std::filesystem::is_directory(candidate, ec))
                path.push_back(DirectoryText::withSlash(candidate.lexically_normal().string()));
        }
    }
    // Guarantees at least one entry, which parse relies on when it calls front().
    if (path.empty()) path.push_back("assets/");
    return path;
}

std::vector<std::string> CommandLine::defaultAssetSearchPath() {
    return assetSearchPathFor(programDir());
}

std::string CommandLine::systemLanguage(Environment environment) {
    // The first variable set decides, as setlocale() does for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = environment(name);
        if (locale.empty()) continue;
        // A C or POSIX locale names no language, and the search ends here: LC_ALL=C gives "" even
        // when LANG is ja_JP.UTF-8.
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "";
        // Cuts off territory, encoding and modifier: "ja_JP.UTF-8" gives "ja". With none of them,
        // as in "en", find_first_of returns npos and min limits the length to the whole text.
        return locale.substr(0, std::min(locale.find_first_of("_.@"), locale.size()));
    }
    return "";
}

std::string CommandLine::usage() {
    return "usage: quillmoor [options]\n"
           "  --headless        run without a window, frames of 1/30 s as fast as possible\n"
           "  --script FILE     drive the game with a play-through script, exit 0 when it finishes\n"
           "  --data-dir DIR    writable directory for saves (default $XDG_DATA_HOME/quillmoor)\n"
           "  --assets DIR      asset directory (default: share/games/quillmoor beside the program's bin/, "
           "or\n"
           "                    the built asset tree beside the program's folder)\n"
           "  --seed N          reproducible random numbers from seed N\n"
           "  --clock EPOCH     fix the wall clock at EPOCH seconds (scripts move it with `clock`)\n"
           "  --info-url URL    scheme, host and port of the information endpoint\n"
           "  --no-video        offer no rewarded videos\n"
           "  --showcase        run the engine showcase instead of the game\n"
           "  --start-scene S   start at screen S (its class name, such as ShopScene) from the saved state\n"
           "  --fullscreen      start in a fullscreen window (F11 or Alt+Enter toggles it)\n"
           "  --scale F         window size as a factor of 768 x 1024 (default 0.75)\n"
           "  --window-size WxH window of W x H points; headless, a drawable of W x H pixels\n"
           "                    (without these three the window reopens as it was last left)\n"
           "  --lang ja|en      the language of the game (default: as last chosen, else the system's\n"
           "                    language in a window, else Japanese)\n"
           "  --verbose         log debug lines too\n"
           "  --version         print the version and exit\n"
           "  --help            print this list and exit\n";
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args, Environment environment) {
    Result result;
    DesktopOptions& options = result.options;
    options.app.infoUrl = build_settings::kInfoUrl;
    // Returns a copy of result, so options read before the bad argument are still in it; callers
    // must check outcome before using them.
    auto fail = [&result](std::string message) {
        result.outcome = Outcome::Error;
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto needsValue = arg == "--script" || arg == "--data-dir" || arg == "--assets" || arg == "--seed" ||
                          arg == "--clock" || arg == "--info-url" || arg == "--scale" ||
                          arg == "--window-size" || arg == "--lang";
        if (needsValue && i + 1 >= args.size()) return fail(arg + " needs a value");
        // The increment steps over the value so that the loop does not read it as an option.
        // Whatever follows is taken, even if it starts with dashes: "--script --help" names a
        // script called "--help".
        const std::string value = needsValue ? args[++i] : std::string();
        if (arg == "--help" || arg == "-h") {
            // Leaves at once: later arguments are not checked and the default directories below
            // are not filled in. A bad argument placed earlier still wins with its error.
            result.outcome = Outcome::Help;
            return result;
        } else if (arg == "--version") {
            result.outcome = Outcome::Version;
            return result;
        } else if (arg == "--headless") {
            options.app.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
            // Set by each of the three options that fix the window, so an explicit choice can be
            // told from the default size.
            options.windowChosen = true;
        } else if (arg == "--verbose") {
            options.logLevel = engine::LogLevel::Debug;
        } else if (arg == "--no-video") {
            options.app.noVideo = true;
        } else if (arg == "--script") {
            // An empty name would otherwise run the game unscripted.
            if (value.empty()) return fail("--script needs a file");
            options.scriptPath = value;
            options.app.scripted = true;
        } else if (arg == "--data-dir") {
            if (value.empty()) return fail("--data-dir needs a directory");
            options.app.dataDir = DirectoryText::withSlash(value);
        } else if (arg == "--assets") {
            if (value.empty()) return fail("--assets needs a directory");
            options.app.assetDir = DirectoryText::withSlash(value);
        } else if (arg == "--info-url") {
            options.app.infoUrl = value;
        } else if (arg == "--seed") {
            // Parsed into a local so that a refused value such as "12x" never reaches the options.
            std::uint32_t seed = 0;
            if (!parseInteger(value, seed))
                return fail("--seed needs a whole number from 0 to 4294967295: " + value);
            options.seed = seed;
        } else if (arg == "--clock") {
            std::int32_t epoch = 0;
            if (!parseInteger(value, epoch))
                return fail("--clock needs epoch seconds that fit 32 bits: " + value);
            options.clock = epoch;
        } else if (arg == "--scale") {
            if (!parseScale(value, options.scale))
                return fail("--scale needs a factor from 0.1 to 8: " + value);
            options.windowChosen = true;
        } else if (arg == "--lang") {
            if (value != "ja" && value != "en") return fail("--lang needs ja or en: " + value);
            options.app.language = value;
        } else if (arg == "--window-size") {
            int width = 0, height = 0;
            if (!parseWindowSize(value, width, height))
                return fail("--window-size needs WIDTHxHEIGHT, each from 64 to 16384: " + value);
            options.windowWidth = width;
            options.windowHeight = height;
            options.windowChosen = true;
        } else {
            return fail("unknown option " + arg);
        }
    }
    // Must wait for the end of the loop, as options may come in any order; the same holds for the
    // headless test below.
    if (options.app.dataDir.empty()) options.app.dataDir = defaultDataDir(environment);
    options.configDir = defaultConfigDir(environment);
    // Only a window takes the system's language: scripts and tests play the game as their commands say.
    if (!options.app.headless) options.app.systemLanguage = systemLanguage(environment);
    // A given asset directory replaces the default search path rather than being added to it.
    options.assetSearchPath = options.app.assetDir.empty() ? defaultAssetSearchPath()
                                                           : std::vector<std::string>{options.app.assetDir};
    // Has to follow the line above, which tests whether assetDir is still empty to know if the
    // option was given.
    options.app.assetDir = options.assetSearchPath.front();
    return result;
}

}  // namespace desktop
