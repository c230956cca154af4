// quillmoor-sim: bot players play whole journeys on the game's own rules; writes the runs and samples as
// CSV, the plots as PNG and the milestone and dungeon tables as Markdown, and checks the design's bands.
//
//   quillmoor-sim --assets build/assets --out build/sim [--players 200] [--seed 1] [--hours 80] [--check]
//
// --check makes the exit status 1 when a band is missed (the CTest uses a few players).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "tools/sim/JourneyPlots.h"
#include "tools/sim/JourneyReport.h"
#include "tools/sim/JourneySimulation.h"

namespace {

struct Arguments {
    JourneySimulation::Options simulation;
    std::string out;
    bool check = false;
    bool plots = true;
};

void usage() {
    std::fprintf(stderr,
                 "usage: quillmoor-sim --assets DIR --out DIR [--players N] [--seed N] [--hours H] [--check] "
                 "[--no-plots]\n");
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
        } else if (option == "--no-plots") {
            arguments.plots = false;
        } else {
            return false;
        }
    }
    return !arguments.simulation.assetDir.empty() && !arguments.out.empty() &&
           arguments.simulation.players > 0;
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
    const std::filesystem::path out(arguments.out);
    std::filesystem::create_directories(out);
    // The rules log a line now and then (a table read, a level-up guard); keep them beside the results.
    std::freopen((out / "sim.log").c_str(), "w", stderr);

    const auto start = std::chrono::steady_clock::now();
    JourneySimulation simulation(arguments.simulation);
    const JourneyReport report(simulation.run());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    bool written =
        writeText(out / "runs.csv", report.runsCsv()) && writeText(out / "samples.csv", report.samplesCsv());
    std::string tables = "## Milestones (hours of play)\n\n" + report.milestoneMarkdown() +
                         "\n## Dungeons\n\n" + report.dungeonMarkdown();
    written = writeText(out / "milestones.md", tables) && written;
    if (arguments.plots) written = JourneyPlots(report).writeAll(out.string()) && written;

    std::printf("%d players in %.1f s of wall time\n\n%s", arguments.simulation.players, seconds,
                tables.c_str());
    const std::vector<std::string> misses = report.designMisses();
    for (const std::string& miss : misses) std::printf("outside the design: %s\n", miss.c_str());
    if (!written) {
        std::printf("could not write every result under %s\n", out.c_str());
        return 1;
    }
    return arguments.check && !misses.empty() ? 1 : 0;
}
