// quillmoor-sim: bot players play whole journeys on the game's own rules; writes the runs and samples as
// CSV, the plots as PNG and the milestone and dungeon tables as Markdown, and checks the design's bands.
//
//   quillmoor-sim --assets build/assets --out build/sim [--players 200] [--seed 1] [--hours 80] [--check]
//                 [--traits FILE]
//   quillmoor-sim --assets build/assets --replay DATA_DIR --seed 1 --clock EPOCH [--runs 2] [--box 0]
//
// --traits gives every player the traits written in FILE (as a journey bot writes its own, "traits.txt");
// the players then differ only by their luck.
// --check makes the exit status 1 when a band is missed (the CTest uses a few players); --expect-miss TARGET
// (repeated) names a target whose bands may miss, and which then must.
// --replay plays, on the save in DATA_DIR, what a play-through script does with the real game started at
// the battle: the saved previous dungeon attacked to the end, the box at --box, then again from the
// dungeon selection --runs times in all; then saves there, so the two data directories can be compared.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/base/FileUtils.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"
#include "tools/sim/DungeonClimax.h"
#include "tools/sim/JourneyPlayer.h"
#include "tools/sim/JourneyPlots.h"
#include "tools/sim/JourneyReport.h"
#include "tools/sim/JourneySimulation.h"

namespace {

struct Arguments {
    JourneySimulation::Options simulation;
    std::string out;
    bool check = false;
    // Targets still missed on purpose (until the tables are retuned to them); --check fails when one of
    // them holds after all, so the list only shrinks.
    std::set<std::string> expectedMisses;
    bool plots = true;
    std::string replayDir;
    std::int32_t clock = 1800000000;
    int runs = 2;
    int box = 0;
};

void usage() {
    std::fprintf(stderr,
                 "usage: quillmoor-sim --assets DIR --out DIR [--players N] [--seed N] [--hours H] [--check] "
                 "[--no-plots] [--traits FILE]\n");
}

bool parse(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--assets" && hasValue) {
            arguments.simulation.assetDir = argv[++i];
        } else if (option == "--out" && hasValue) {
            arguments.out = argv[++i];
        } else if (option == "--players" && hasValue) {
            arguments.simulation.players = std::atoi(argv[++i]);
        } else if (option == "--seed" && hasValue) {
            arguments.simulation.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (option == "--hours" && hasValue) {
            arguments.simulation.journey.hoursLimit = std::atof(argv[++i]);
        } else if (option == "--check") {
            arguments.check = true;
        } else if (option == "--expect-miss" && hasValue) {
            arguments.expectedMisses.insert(argv[++i]);
        } else if (option == "--traits" && hasValue) {
            std::ifstream file(argv[++i]);
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            arguments.simulation.traits = JourneyPolicy::traitsFromText(text);
            if (!arguments.simulation.traits) {
                std::fprintf(stderr, "quillmoor-sim: no traits in %s\n", argv[i]);
                return false;
            }
        } else if (option == "--no-plots") {
            arguments.plots = false;
        } else if (option == "--replay" && hasValue) {
            arguments.replayDir = argv[++i];
        } else if (option == "--clock" && hasValue) {
            arguments.clock = static_cast<std::int32_t>(std::strtol(argv[++i], nullptr, 10));
        } else if (option == "--runs" && hasValue) {
            arguments.runs = std::atoi(argv[++i]);
        } else if (option == "--box" && hasValue) {
            arguments.box = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    for (const std::string& target : arguments.expectedMisses) {
        const auto& targets = JourneyReport::designTargets();
        if (std::find(targets.begin(), targets.end(), target) == targets.end()) {
            std::fprintf(stderr, "quillmoor-sim: no design target %s\n", target.c_str());
            return false;
        }
    }
    if (arguments.simulation.assetDir.empty()) return false;
    if (!arguments.replayDir.empty()) return arguments.runs > 0;
    return !arguments.out.empty() && arguments.simulation.players > 0;
}

int totalKills() {
    int kills = 0;
    for (const MonsterData& monster : DataManager::getInstance()->getMonsterDataList()) kills += monster.kill;
    return kills;
}

// The replay of a scripted run: the same save, seed, clock and choices as the game's.
int replay(const Arguments& arguments) {
    auto& files = engine::FileUtils::getInstance();
    const std::string& assets = arguments.simulation.assetDir;
    files.setSearchPaths({assets.back() == '/' ? assets : assets + "/"});
    files.setWritablePath(arguments.replayDir);
    platform::Random::setSource(std::make_shared<platform::SeededRandom>(arguments.simulation.seed));
    DataManager* data = DataManager::getInstance();
    data->load();

    JourneyPlayer::Options options;
    options.clockStart = arguments.clock;
    options.clockFollowsPlay = false;
    JourneyPlayer player(JourneyPolicy(JourneyPolicy::Traits{}), options);
    const DungeonChoice previous{data->getPrevDungeon(), data->isPrevHardMode()};
    for (int run = 0; run < arguments.runs; ++run) {
        const JourneyRecord::Run row =
            run == 0 ? player.runPreviousDungeon(JourneyPlayer::Turns::AttackOnly, arguments.box)
                     : player.runDungeon(previous, JourneyPlayer::Turns::AttackOnly, arguments.box);
        std::printf("run %d: dungeon %d%s %s, %d kills, %llu G\n", run + 1, row.dungeon,
                    row.hard ? " (hard)" : "", row.cleared ? "cleared" : "lost", row.kills,
                    static_cast<unsigned long long>(row.gold));
    }
    const bool saved = data->save();
    std::printf("money %llu, level %d, exp %d, kills %d\n", static_cast<unsigned long long>(data->getMoney()),
                data->getLv(), data->getExp(), totalKills());
    return saved ? 0 : 1;
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream stream(path, std::ios::binary);
    stream << text;
    return static_cast<bool>(stream);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!parse(argc, argv, arguments)) {
        usage();
        return 2;
    }
    if (!arguments.replayDir.empty()) return replay(arguments);
    const std::filesystem::path out(arguments.out);
    std::filesystem::create_directories(out);
    // The rules log a line now and then (a table read, a level-up guard); keep them beside the results.
    std::freopen((out / "sim.log").c_str(), "w", stderr);

    const auto start = std::chrono::steady_clock::now();
    JourneySimulation simulation(arguments.simulation);
    const JourneyReport report(simulation.run());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    bool written = writeText(out / "runs.csv", report.runsCsv()) &&
                   writeText(out / "samples.csv", report.samplesCsv()) &&
                   writeText(out / "milestones.csv", report.milestonesCsv());
    std::string tables = "## Milestones (hours of play)\n\n" + report.milestoneMarkdown() +
                         "\n## Dungeons\n\n" + report.dungeonMarkdown();
    written = writeText(out / "milestones.md", tables) && written;
    if (arguments.plots) written = JourneyPlots(report).writeAll(out.string()) && written;

    std::printf("%d players in %.1f s of wall time\n\n%s", arguments.simulation.players, seconds,
                tables.c_str());
    const std::vector<JourneyReport::Miss> misses = report.designMisses(DungeonClimax::ofTables());
    bool unexpected = false;
    std::set<std::string> missedTargets;
    for (const JourneyReport::Miss& miss : misses) {
        const bool expected = arguments.expectedMisses.count(miss.target) > 0;
        std::printf("outside the design (%s%s): %s\n", miss.target.c_str(), expected ? ", expected" : "",
                    miss.text.c_str());
        unexpected = unexpected || !expected;
        missedTargets.insert(miss.target);
    }
    for (const std::string& target : arguments.expectedMisses) {
        if (missedTargets.count(target) > 0) continue;
        std::printf("the design's %s target holds now: it is no longer an expected miss\n", target.c_str());
        unexpected = true;
    }
    if (misses.empty()) std::printf("every design band holds\n");
    if (!written) {
        std::printf("could not write every result under %s\n", out.c_str());
        return 1;
    }
    return arguments.check && unexpected ? 1 : 0;
}
