// The journey bot: plays the game from an empty data directory the way a finger does, and fails naming
// the step where a screen, a save or the log let it down.
//
//   quillmoor-journey [--full] [--out DIR] [--max-hours H] [--tamper-save N]
//                     [game options: --seed N, --data-dir DIR, ...]
//
// Without --full it plays the slice from a fresh save to the third episode. Without --data-dir it plays in a
// fresh temporary directory, removed afterwards; a --data-dir is used only when it is missing, empty or one
// this tool made (it holds kOwnMark), so that a player's save is never cleared. Exit status: 0 arrived,
// 1 the journey failed, 2 a bad command line. The terminal gets one line per milestone and the report; the
// game's own log lines go to game.log in the output folder (by default journey/ in the build tree).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/DesktopProgram.h"
#include "engine/media/Driver.h"
#include "game/DesktopGame.h"
#include "game/GameScreens.h"
#include "tests/journey/JourneyBands.h"
#include "tests/journey/JourneyBot.h"
#include "tests/journey/JourneyFailure.h"
#include "tests/journey/JourneyFinger.h"

namespace {

struct BotArguments {
    bool full = false;
    std::string outDir = QUILLMOOR_JOURNEY_OUT_DIR;
    double maxHours = 60.0;
    int tamperAtSave = 0;
    std::vector<std::string> game;
};

bool takeBotArguments(const std::vector<std::string>& args, BotArguments& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--full") {
            out.full = true;
        } else if (arg == "--out" && hasValue) {
            out.outDir = args[++i];
            if (!out.outDir.ends_with('/')) out.outDir += '/';
        } else if (arg == "--tamper-save" && hasValue) {
            out.tamperAtSave = std::stoi(args[++i]);
        } else if (arg == "--max-hours" && hasValue) {
            out.maxHours = std::stod(args[++i]);
        } else {
            out.game.push_back(arg);
        }
    }
    return true;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The game logs to standard error as it runs (hundreds of thousands of lines over a journey): they go to
// <outDir>game.log, and the bot's own messages to the terminal's standard error kept here.
std::FILE* moveGameLogOffTheTerminal(const std::string& outDir) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    const std::string path = outDir + "game.log";
    const int terminal = ::dup(STDERR_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (terminal < 0 || file < 0 || ::dup2(file, STDERR_FILENO) < 0) {
        if (file >= 0) ::close(file);
        if (terminal >= 0) ::close(terminal);
        std::fprintf(stderr, "journey: %s cannot be written; the game's log stays on the terminal\n",
                     path.c_str());
        return stderr;
    }
    ::close(file);
    std::FILE* out = ::fdopen(terminal, "w");
    std::fprintf(out, "journey: the game's log is in %s\n", path.c_str());
    std::fflush(out);
    return out;
}

constexpr const char* kOwnMark = ".quillmoor-journey";

bool isEmptyDirectory(const std::filesystem::path& directory) {
    std::error_code ec;
    return std::filesystem::is_directory(directory, ec) && std::filesystem::is_empty(directory, ec);
}

// A data directory the journey may start from nothing in: created here, or made by an earlier journey
// (then emptied). Nullopt, with the reason, for any other directory: it may hold a player's save.
std::optional<std::string> claimDataDirectory(const std::string& requested, std::string& problem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path directory(requested);
    if (fs::is_symlink(directory, ec)) {
        problem = requested + " is a symbolic link";
        return std::nullopt;
    }
    if (fs::exists(directory / kOwnMark, ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec))
            if (entry.path().filename() != kOwnMark) fs::remove_all(entry.path(), ec);
    } else if (fs::exists(directory, ec) && !isEmptyDirectory(directory)) {
        problem = requested + " is not empty and was not made by this tool; give an empty or new --data-dir";
        return std::nullopt;
    } else if (!fs::create_directories(directory, ec) && !isEmptyDirectory(directory)) {
        problem = requested + " cannot be created";
        return std::nullopt;
    }
    std::FILE* mark = std::fopen((directory / kOwnMark).c_str(), "w");
    if (mark != nullptr) std::fclose(mark);
    return requested;
}

// A new directory of its own under the system's temporary one.
std::optional<std::string> freshDataDirectory(std::string& problem) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-journey-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        problem = "no temporary directory can be made";
        return std::nullopt;
    }
    return pattern + "/";
}

bool hasOption(const std::vector<std::string>& args, const std::string& name) {
    return std::find(args.begin(), args.end(), name) != args.end();
}

// The bot's own mind, for a simulation of players like it (quillmoor-sim --traits).
bool writeTraits(const JourneyPolicy::Traits& traits, const std::string& path) {
    std::ofstream file(path);
    file << JourneyPolicy::traitsText(traits) << "\n";
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    BotArguments bot;
    takeBotArguments(std::vector<std::string>(argv + 1, argv + argc), bot);
    // The bot lives in the build tree beside the tests, not beside the program: the built assets are its own.
    if (!hasOption(bot.game, "--assets"))
        bot.game.insert(bot.game.end(), {"--assets", QUILLMOOR_JOURNEY_ASSET_DIR});
    desktop::CommandLine::Result parsed = desktop::CommandLine::parse(bot.game);
    if (parsed.outcome != desktop::CommandLine::Outcome::Run) {
        std::cerr << "quillmoor-journey: " << parsed.error << "\n" << desktop::CommandLine::usage();
        return 2;
    }
    desktop::DesktopOptions options = parsed.options;
    options.app.headless = true;
    options.app.scripted = true;
    // The journey starts from nothing: a save left by an earlier run would be another journey. The default
    // data directory is the player's own, so without --data-dir the journey gets a fresh one.
    const bool ownTemporary = !hasOption(bot.game, "--data-dir");
    std::string refusal;
    const std::optional<std::string> dataDir =
        ownTemporary ? freshDataDirectory(refusal) : claimDataDirectory(options.app.dataDir, refusal);
    if (!dataDir) {
        std::cerr << "quillmoor-journey: " << refusal << "\n";
        return 2;
    }
    options.app.dataDir = *dataDir;
    struct RemoveWhenDone {
        std::string directory;
        ~RemoveWhenDone() {
            std::error_code ignored;
            if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
        }
    } temporary{ownTemporary ? *dataDir : std::string()};

    JourneyOptions journey;
    journey.dataDir = options.app.dataDir;
    if (!journey.dataDir.ends_with('/')) journey.dataDir += '/';
    journey.assetDir = options.app.assetDir;
    journey.outDir = bot.outDir;
    journey.full = bot.full;
    journey.maxGameHours = bot.maxHours;
    journey.tamperAtSave = bot.tamperAtSave;
    std::FILE* terminal = moveGameLogOffTheTerminal(journey.outDir);
    journey.progress = [](const std::string& line) { std::cout << "journey: " << line << std::endl; };

    GameScreens::registerAll();
    const auto started = std::chrono::steady_clock::now();
    return desktop::DesktopProgram::run(
        options, [] { return std::make_unique<DesktopGame>(); },
        [&](engine::Driver& driver, engine::Application&, engine::Renderer& renderer) {
            JourneyFinger finger(driver);
            JourneyBot player(finger, renderer, journey);
            int status = 0;
            try {
                player.play();
            } catch (const JourneyFailure& failure) {
                std::fprintf(terminal, "journey failed at %s\n", failure.what());
                std::fflush(terminal);
                status = 1;
            }
            const double machine =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::string problem;
            const std::string sheet = journey.outDir + "milestones.png";
            if (!player.pictures().empty() && !MilestoneSheet::write(player.pictures(), sheet, &problem)) {
                std::fprintf(terminal, "journey: %s\n", problem.c_str());
                status = 1;
            } else if (!player.pictures().empty()) {
                std::cout << "milestone sheet " << std::filesystem::absolute(sheet).string() << "\n";
            }
            if (!player.report().writeRuns(journey.outDir + "runs.csv") ||
                !player.report().writeMilestones(journey.outDir + "milestones.csv") ||
                !writeTraits(player.traits(), journey.outDir + "traits.txt")) {
                std::cerr << "journey: runs.csv, milestones.csv or traits.txt cannot be written under "
                          << journey.outDir << std::endl;
                status = 1;
            }
            std::optional<double> normalCleared;
            for (const JourneyReport::Milestone& milestone : player.report().milestones())
                if (milestone.name == "normal debt cleared") normalCleared = milestone.gameHours;
            player.report().print(std::cout, finger.gameHours(), machine,
                                  JourneyBands::milestones(normalCleared));
            std::cout << "  cpu time " << static_cast<int>(cpuSeconds()) << " s, frames " << finger.frames()
                      << (bot.full ? " (full journey)" : " (slice to the third episode)") << std::endl;
            return status;
        });
}
