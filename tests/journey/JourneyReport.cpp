/*
 * Turns the tallies of a journey into a readable summary and two CSV files. print() takes the
 * milestones in the order they were added and looks each one up by name among the expected bands,
 * while the totals come straight from the public counters. The CSV writers walk the recorded runs
 * and the same milestones, one row each. None of them changes the report, so they can be called in
 * any order.
 */
#include "tests/journey/JourneyReport.h"

#include <cstdio>
#include <fstream>
#include <ostream>

namespace {

std::string hours(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f h", value);
    return text;
}

// Puts a comma before a digit when the digits from it to the end are a multiple of three. For
// 1234567 that happens at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567; the i > 0 test
// keeps 123456 from starting with a comma.
std::string grouped(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

int JourneyReport::print(std::ostream& out, double gameHours, double machineSeconds,
                         const std::vector<Band>& bands) const {
    int outside = 0;
    out << "journey report\n";
    out << "  game time " << hours(gameHours) << ", machine time " << static_cast<int>(machineSeconds)
        << " s\n";
    out << "  milestones:\n";
    for (const Milestone& milestone : m_milestones) {
        out << "    " << hours(milestone.gameHours) << "  lv " << milestone.level << "  " << milestone.name;
        for (const Band& band : bands) {
            // A milestone without a band prints no verdict, and a band whose milestone never came
            // is not counted as outside.
            if (band.milestone != milestone.name) continue;
            // Both ends belong to the band: 2.0 hours is inside 2.0 to 3.0.
            const bool inside = milestone.gameHours >= band.lowHours && milestone.gameHours <= band.highHours;
            outside += inside ? 0 : 1;
            out << "  (simulated " << hours(band.lowHours) << " - " << hours(band.highHours) << ": "
                << (inside ? "inside" : "OUTSIDE") << ")";
        }
        out << "\n";
    }
    out << "  battles " << battles << ": cleared " << cleared << ", defeats " << defeats << ", escapes "
        << escapes << "\n";
    out << "  boxes opened " << boxesOpened << ", items drunk " << itemsDrunk << ", enhancements "
        << enhancements << ", episodes watched " << episodesWatched << ", lessons read " << lessonsRead
        << "\n";
    out << "  pauses for choices " << hours(thinkSeconds / 3600.0) << " of the game time\n";
    out << "  boost videos watched " << videosWatched << ", boosts used " << boostsUsed << "\n";
    out << "  gold earned: monsters " << grouped(goldFromMonsters) << " G, boxes " << grouped(goldFromBoxes)
        << " G\n";
    out << "  gold spent: shop " << grouped(spentOnItems) << " G, enhancement " << grouped(spentOnEnhancement)
        << " G, repaid " << grouped(repaid) << " G\n";
    if (outside > 0)
        out << "  " << outside << " milestone(s) OUTSIDE the simulator's bands: a balance observation for the"
            << " tables, not a failure of the game (the exit status says only whether the journey arrived)\n";
    return outside;
}

bool JourneyReport::writeRuns(const std::string& path) const {
    std::ofstream file(path);
    file << "hours,dungeon,hard,cleared,fled,level,kills,gold,seconds\n";
    char line[160];
    for (const Run& run : m_runs) {
        // %llu needs an unsigned long long, which std::uint64_t is not on every platform, hence
        // the cast of the gold.
        std::snprintf(line, sizeof line, "%.4f,%d,%d,%d,%d,%d,%d,%llu,%.1f\n", run.hours, run.dungeon,
                      run.hard ? 1 : 0, run.cleared ? 1 : 0, run.fled ? 1 : 0, run.levelBefore, run.kills,
                      static_cast<unsigned long long>(run.gold), run.seconds);
        file << line;
    }
    // A file that could not be opened leaves the stream failed, so the writes above do nothing and
    // this gives false.
    return static_cast<bool>(file);
}

bool JourneyReport::writeMilestones(const std::string& path) const {
    std::ofstream file(path);
    file << "player,milestone,hours,level\n";
    char line[160];
    for (const Milestone& milestone : m_milestones) {
        std::snprintf(line, sizeof line, "0,%s,%.4f,%d\n", milestone.name.c_str(), milestone.gameHours,
                      milestone.level);
        file << line;
    }
    return static_cast<bool>(file);
}
