/*
 * Turns a report into five PNG charts. writeAll builds the paths and calls one method per chart;
 * each method asks the report for a curve, the milestones or the dungeon figures, draws them on a
 * local Chart and returns the result of saving it. The charts over play hours share longestHours
 * for their width. The class holds the report by reference, so the report has to outlive it.
 */
#include "tools/sim/JourneyPlots.h"

#include <algorithm>
#include <cmath>

#include "tools/sim/Chart.h"
#include "tools/sim/policy/DesignBands.h"

namespace {

constexpr double kNormalDebt = 1e8;
constexpr double kBothDebts = 1.1e9;

// Index i belongs to curve.hours[i], so no band may be left out, not even one holding kNever.
struct Columns {
    std::vector<double> lows, medians, highs;
};

Columns columnsOf(const JourneyReport::Curve& curve) {
    Columns columns;
    for (const JourneyReport::Band& band : curve.values) {
        columns.lows.push_back(band.low);
        columns.medians.push_back(band.median);
        columns.highs.push_back(band.high);
    }
    return columns;
}

// Both limits are exclusive: an axis of 80 hours gives 10, one of 40 gives 5, one of 10 gives 1.
double hourStep(double hours) {
    return hours > 40 ? 10 : hours > 10 ? 5 : 1;
}

}  // namespace

// Starts from one hour so the axis has a width even without journeys, and rounds up: 37.2 becomes
// 38.
double JourneyPlots::longestHours() const {
    double longest = 1.0;
    for (const JourneyRecord& journey : m_report.journeys()) longest = std::max(longest, journey.hoursPlayed);
    return std::ceil(longest);
}

bool JourneyPlots::writeAll(const std::string& directory) const {
    const std::string base = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    bool written = repaid(base + "repaid.png");
    // The call stands left of && so that a chart is still attempted after an earlier one failed;
    // swapped, one failure would skip the rest.
    written = level(base + "level.png") && written;
    written = episodes(base + "episodes.png") && written;
    written = defeats(base + "first-entry-defeats.png") && written;
    return gold(base + "gold-per-hour.png") && written;
}

bool JourneyPlots::repaid(const std::string& path) const {
    const JourneyReport::Curve curve = m_report.repaidCurve();
    const Columns columns = columnsOf(curve);
    const double hours = longestHours();
    char title[96];
    std::snprintf(title, sizeof title, "Debt repaid over play time (%zu players)",
                  m_report.journeys().size());
    Chart chart(title, 0, hours, 1e4, 2e9, true);
    chart.axes("hours of play", "gold repaid (normal + hard)", hourStep(hours));
    chart.band(curve.hours, columns.lows, columns.highs, Chart::kBlue);
    chart.line(curve.hours, columns.medians, Chart::kBlue);
    chart.level(kNormalDebt, Chart::kGray, "normal debt");
    chart.level(kBothDebts, Chart::kRed, "hard debt");
    chart.legend({{"median", Chart::kBlue}, {"10 to 90 %", {0.7, 0.78, 0.92}}});
    return chart.save(path);
}

bool JourneyPlots::level(const std::string& path) const {
    const JourneyReport::Curve curve = m_report.levelCurve();
    const Columns columns = columnsOf(curve);
    const double hours = longestHours();
    Chart chart("Hero level over play time", 0, hours, 0, 200, false);
    chart.axes("hours of play", "level", hourStep(hours));
    chart.band(curve.hours, columns.lows, columns.highs, Chart::kGreen);
    chart.line(curve.hours, columns.medians, Chart::kGreen);
    chart.legend({{"median", Chart::kGreen}, {"10 to 90 %", {0.7, 0.85, 0.72}}});
    return chart.save(path);
}

bool JourneyPlots::episodes(const std::string& path) const {
    const std::vector<JourneyReport::Milestone> table = m_report.milestones();
    const double hours = longestHours();
    Chart chart("Episode unlock times (dot: median, line: 10 to 90 %)", 0, hours, 0, 12, false);
    chart.axes("hours of play", "episode", hourStep(hours));
    for (int episode = 2; episode <= 11; ++episode) {
        // Row 0 of the table is the first repayment, so episode 2 is row 1. Reordering
        // milestones() would shift the episodes here without an error.
        const JourneyReport::Band& band = table[static_cast<std::size_t>(episode - 1)].hours;
        chart.whisker(episode, band.low, band.median, band.high, episode <= 10 ? Chart::kBlue : Chart::kRed);
    }
    return chart.save(path);
}

bool JourneyPlots::defeats(const std::string& path) const {
    const std::vector<JourneyReport::DungeonFigures> figures = m_report.dungeons();
    // Starting at 1 keeps one slot when there are no figures. With 9 as the highest dungeon the
    // count is 10 and the axis runs from -0.6 to 9.6.
    int count = 1;
    for (const auto& entry : figures) count = std::max(count, entry.dungeon + 1);
    Chart chart("Runs lost at a dungeon's first entry", -0.6, count - 0.4, 0, 100, false);
    chart.axes("dungeon", "% of players", 0);
    std::vector<std::string> names;
    for (int dungeon = 0; dungeon < count; ++dungeon) names.push_back(std::to_string(dungeon));
    chart.categories(names);
    for (const auto& entry : figures) {
        // A dungeon met only as the tutorial's run has figures but no first entry, hence no rate
        // to draw.
        if (entry.firstEntries == 0) continue;
        chart.bar(entry.dungeon + (entry.hard ? 0.18 : -0.18), 0.34, entry.firstEntryDefeatRate() * 100,
                  entry.hard ? Chart::kRed : Chart::kBlue);
    }
    // The same limits designMisses() checks, scaled from a share to percent.
    chart.level(design_bands::kFirstEntryDefeatRateMax * 100, Chart::kGray, "wall");
    chart.level(design_bands::kFirstEntryDefeatRateMin * 100, Chart::kGray, "walk");
    chart.legend({{"normal", Chart::kBlue}, {"hard", Chart::kRed}});
    return chart.save(path);
}

bool JourneyPlots::gold(const std::string& path) const {
    const std::vector<JourneyReport::DungeonFigures> figures = m_report.dungeons();
    int count = 1;
    for (const auto& entry : figures) count = std::max(count, entry.dungeon + 1);
    Chart chart("Gold per hour of play in each dungeon", -0.6, count - 0.4, 1e3, 1e10, true);
    chart.axes("dungeon", "gold per hour", 0);
    std::vector<std::string> names;
    for (int dungeon = 0; dungeon < count; ++dungeon) names.push_back(std::to_string(dungeon));
    chart.categories(names);
    // No entry is skipped here: the tutorial's run counts towards gold and time as well.
    for (const auto& entry : figures)
        chart.bar(entry.dungeon + (entry.hard ? 0.18 : -0.18), 0.34, entry.goldPerHour,
                  entry.hard ? Chart::kRed : Chart::kBlue);
    chart.legend({{"normal", Chart::kBlue}, {"hard", Chart::kRed}});
    return chart.save(path);
}
