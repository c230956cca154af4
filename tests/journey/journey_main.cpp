// The journey bot: plays the game from an empty data directory the way a finger does, and fails naming
// the step where a screen, a save or the log let it down.
//
//   quillmoor-journey [--full] [--out DIR] [--max-hours H] [--tamper-save N]
//                     [game options: --seed N, --data-dir DIR, ...]
//
// Without --full it plays the slice from a fresh save to the third episode. Exit status: 0 arrived,
// 1 the journey failed, 2 a bad command line. The terminal gets one line per milestone and the report; the
// game's own log lines go to game.log in the output folder (by default journey/ in the build tree).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

}  // namespace

int main(int argc, char** argv) {
    BotArguments bot;
    takeBotArguments(std::vector<std::string>(argv + 1, argv + argc), bot);
    // The bot lives in the build tree beside the tests, not beside the program: the built assets are its own.
    if (std::find(bot.game.begin(), bot.game.end(), "--assets") == bot.game.end())
        bot.game.insert(bot.game.end(), {"--assets", QUILLMOOR_JOURNEY_ASSET_DIR});
    desktop::CommandLine::Result parsed = desktop::CommandLine::parse(bot.game);
    if (parsed.outcome != desktop::CommandLine::Outcome::Run) {
        std::cerr << "quillmoor-journey: " << parsed.error << "\n" << desktop::CommandLine::usage();
        return 2;
    }
    desktop::DesktopOptions options = parsed.options;
    options.app.headless = true;
    options.app.scripted = true;
    // The journey starts from nothing: a save left by an earlier run would be another journey.
    std::error_code ec;
    std::filesystem::remove_all(options.app.dataDir, ec);
    std::filesystem::create_directories(options.app.dataDir, ec);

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
            if (!player.report().writeRuns(journey.outDir + "runs.csv")) {
                std::cerr << "journey: " << journey.outDir << "runs.csv cannot be written" << std::endl;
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
