/*
 * Turns a group of simulated journeys into percentile bands over the players, curves over play
 * time, figures per dungeon, a list of missed design targets, and Markdown and CSV text. The
 * journeys are stored once by the constructor, and each query works its answer out from them
 * again. One number per player goes through bandOf, which reads NaN as "never got there", so an
 * unreached milestone needs no separate flag. The check functions append to one shared list of
 * misses and rely on the order in which milestones() and dungeons() return their rows. Boss ratios
 * are the one input that the caller hands to designMisses.
 */
#include "tools/sim/JourneyReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "tools/sim/policy/DesignBands.h"

namespace {

// Step of the curves' time axis. It equals the quarter of an hour between the samples of a
// journey, so a finer step would only repeat values.
constexpr double kSampleHours = 0.25;

// Interpolates linearly between the two nearest ranks of an ascending list. With four values and a
// share of 0.5, the position is 0.5 * 3 = 1.5, halfway between the second and third values. An
// empty list gives kNever.
double percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return JourneyRecord::kNever;
    const double at = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // Stops at the last element, so a share of 1 does not read past the end.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

// NaN would print as a platform-dependent word, so a milestone that was not reached becomes a dash
// in the tables.
std::string hoursText(double hours) {
    if (std::isnan(hours)) return "—";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", hours);
    return text;
}

// The pattern may only hold floating-point conversions, because the arguments are always passed as
// doubles. That is why whole numbers such as episodes are printed with %.0f. Patterns with fewer
// than three conversions ignore the rest, and text beyond 159 characters is cut.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

}  // namespace

JourneyReport::JourneyReport(std::vector<JourneyRecord> journeys) : m_journeys(std::move(journeys)) {}

// Reduces one value per player to the 10 %, 50 % and 90 % points plus the number who arrived. The
// players argument is the size of the whole group, so the band also reflects those whose value is
// NaN.
JourneyReport::Band JourneyReport::bandOf(std::vector<double> values, int players) {
    // NaN has to go before the sort: it compares false with everything, which breaks the ordering
    // std::sort requires.
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }),
                 values.end());
    std::sort(values.begin(), values.end());
    Band band;
    band.reached = static_cast<int>(values.size());
    // A player who never got there counts as later than everyone who did: the median is only known
    // when more than half arrived.
    std::vector<double> padded = values;
    // Infinity appended at the end keeps the list sorted. Taking the larger of the two counts
    // means the resize can only add entries, never drop real values. For example, 10 players with
    // 4 arrivals get 6 infinite entries, and the median falls among those.
    padded.resize(static_cast<std::size_t>(std::max(players, band.reached)), INFINITY);
    band.low = percentile(padded, 0.1);
    band.median = percentile(padded, 0.5);
    band.high = percentile(padded, 0.9);
    // A percentile among the padding comes out infinite, or NaN when infinity is subtracted from
    // infinity. Mapping infinity to kNever leaves callers with a single isnan test.
    for (double* value : {&band.low, &band.median, &band.high})
        if (std::isinf(*value)) *value = JourneyRecord::kNever;
    return band;
}

// The row order is a contract: checkDebts takes the first row as the first repayment and the last
// but one as the normal debt. New rows belong in between.
std::vector<JourneyReport::Milestone> JourneyReport::milestones() const {
    const int players = static_cast<int>(m_journeys.size());
    auto collect = [this](auto field) {
        std::vector<double> values;
        for (const JourneyRecord& journey : m_journeys) values.push_back(field(journey));
        return values;
    };
    std::vector<Milestone> table;
    table.push_back(
        {"First repayment", bandOf(collect([](const auto& j) { return j.firstRepaymentHours; }), players)});
    // Episodes are numbered from 1 but stored from index 0, hence the minus one. The table starts
    // with episode 2.
    for (int episode = 2; episode <= 11; ++episode) {
        char name[32];
        std::snprintf(name, sizeof name, "Episode %d", episode);
        table.push_back({name, bandOf(collect([episode](const auto& j) {
                                          return j.episodeHours[static_cast<std::size_t>(episode - 1)];
                                      }),
                                      players)});
    }
    table.push_back(
        {"Normal debt cleared", bandOf(collect([](const auto& j) { return j.normalDebtHours; }), players)});
    table.push_back(
        {"Hard debt cleared", bandOf(collect([](const auto& j) { return j.hardDebtHours; }), players)});
    return table;
}

// Hours from clearing the normal debt to clearing the hard one. If either time is kNever the
// difference is NaN too, so bandOf leaves that player out of the reached count.
JourneyReport::Band JourneyReport::hardJourneyHours() const {
    std::vector<double> values;
    for (const JourneyRecord& journey : m_journeys)
        values.push_back(journey.hardDebtHours - journey.normalDebtHours);
    return bandOf(values, static_cast<int>(m_journeys.size()));
}

// Builds a band at each grid step by asking every journey for its latest sample up to that time.
// Journeys of different lengths can share one axis this way, and the longest one sets where it
// ends.
JourneyReport::Curve JourneyReport::curveOf(double (*value)(const JourneyRecord::Sample&)) const {
    Curve curve;
    double longest = 0.0;
    for (const JourneyRecord& journey : m_journeys) longest = std::max(longest, journey.hoursPlayed);
    // The small tolerance keeps the last grid point when the longest journey ends on a step but
    // its summed play time falls a hair short.
    for (double hours = 0.0; hours <= longest + 1e-9; hours += kSampleHours) {
        std::vector<double> values;
        for (const JourneyRecord& journey : m_journeys) {
            // A journey that ended stays where it ended.
            const JourneyRecord::Sample* last = nullptr;
            for (const JourneyRecord::Sample& sample : journey.samples) {
                // Stopping at the first later sample relies on samples being stored in ascending
                // time.
                if (sample.hours > hours + 1e-9) break;
                last = &sample;
            }
            if (last != nullptr) values.push_back(value(*last));
        }
        curve.hours.push_back(hours);
        // The group size here is the number of values found, so a journey without a sample yet is
        // left out of the band and not counted as late.
        curve.values.push_back(bandOf(values, static_cast<int>(values.size())));
    }
    return curve;
}

JourneyReport::Curve JourneyReport::repaidCurve() const {
    // The two debts are added as integers before the conversion, so the curve shows the total
    // repaid over both modes.
    return curveOf(
        [](const JourneyRecord::Sample& s) { return static_cast<double>(s.repaidNormal + s.repaidHard); });
}

JourneyReport::Curve JourneyReport::levelCurve() const {
    return curveOf([](const JourneyRecord::Sample& s) { return static_cast<double>(s.level); });
}

// Adds up the runs of all players per mode and dungeon. The maps are keyed by (hard, dungeon) and
// false sorts before true, so the list has the normal dungeons first, then the hard ones, each by
// rising number. checkRisingDifficulty and checkRewardRises depend on that order.
std::vector<JourneyReport::DungeonFigures> JourneyReport::dungeons() const {
    std::map<std::pair<bool, std::int32_t>, DungeonFigures> figures;
    std::map<std::pair<bool, std::int32_t>, std::pair<double, double>> goldAndHours;
    std::map<std::pair<bool, std::int32_t>, double> expOf;
    std::map<std::pair<bool, std::int32_t>, std::vector<double>> tries;
    for (const JourneyRecord& journey : m_journeys) {
        // These three start empty for each journey, because first entries and runs to clear are
        // counted per player.
        std::map<std::pair<bool, std::int32_t>, int> runsToClear;
        std::set<std::pair<bool, std::int32_t>> clearedOnce;
        std::set<std::pair<bool, std::int32_t>> entered;
        // The tutorial's run is not a first entry the player chose.
        bool tutorial = true;
        for (const JourneyRecord::Run& run : journey.runs) {
            const std::pair<bool, std::int32_t> key{run.hard, run.dungeon};
            DungeonFigures& entry = figures[key];
            entry.dungeon = run.dungeon;
            entry.hard = run.hard;
            // insert reports true only for a key not seen before, so a dungeon counts once per
            // player as a first entry, and its defeat is judged on that run alone.
            if (!tutorial && entered.insert(key).second) {
                ++entry.firstEntries;
                if (!run.cleared) ++entry.firstEntryDefeats;
            }
            // Marks the tutorial's dungeon as entered, so a later return to it is not taken for a
            // first entry either. The run still counts towards runs, gold, experience and tries.
            if (tutorial) entered.insert(key);
            tutorial = false;
            auto& [gold, hours] = goldAndHours[key];
            gold += static_cast<double>(run.gold);
            hours += run.seconds / 3600.0;
            expOf[key] += static_cast<double>(run.exp);
            ++entry.runs;
            if (!run.cleared) ++entry.runsLost;
            // Counts runs up to and including the first clear, which is why the clear is recorded
            // only on the next line. Lost, lost, cleared, cleared gives 3.
            if (clearedOnce.count(key) == 0) ++runsToClear[key];
            if (run.cleared) clearedOnce.insert(key);
        }
        for (const auto& [key, count] : runsToClear)
            tries[key].push_back(clearedOnce.count(key) > 0 ? count : count + 1);
    }
    std::vector<DungeonFigures> list;
    for (auto& [key, entry] : figures) {
        const auto& [gold, hours] = goldAndHours[key];
        // Total gold over total hours, so long runs weigh more than short ones. The guard covers
        // dungeons with no time recorded.
        entry.goldPerHour = hours > 0 ? gold / hours : 0.0;
        entry.expPerHour = hours > 0 ? expOf[key] / hours : 0.0;
        std::vector<double>& counts = tries[key];
        std::sort(counts.begin(), counts.end());
        // The number of runs within which the kTriesShare part of the players who entered had
        // cleared the dungeon, interpolated between ranks.
        entry.triesForMostPlayers = percentile(counts, design_bands::kTriesShare);
        list.push_back(entry);
    }
    return list;
}

// The names used in the first field of each Miss. A new check needs its name added here as well,
// since nothing ties the two together.
const std::vector<std::string>& JourneyReport::designTargets() {
    static const std::vector<std::string> targets = {
        "debt-hours", "first-repayment", "walls-and-walks", "first-entry-curve", "runs-lost",
        "tries",      "boss-toughness",  "boss-blows",      "reward-rises",      "news",
        "story"};
    return targets;
}

// Takes the widest gap between news for each player, then the band over the players.
JourneyReport::Band JourneyReport::longestStretchWithoutNews() const {
    std::vector<double> stretches;
    for (const JourneyRecord& journey : m_journeys) {
        std::vector<double> news = journey.newsHours;
        // The start and the end of the journey act as news, so a quiet opening or ending counts as
        // a stretch. News at 1 h and 4 h in a journey ending at 6 h gives gaps of 1, 3 and 2, so
        // 3.
        news.push_back(0.0);
        news.push_back(std::isnan(journey.hardDebtHours) ? journey.hoursPlayed : journey.hardDebtHours);
        std::sort(news.begin(), news.end());
        double longest = 0.0;
        for (std::size_t i = 1; i < news.size(); ++i) longest = std::max(longest, news[i] - news[i - 1]);
        stretches.push_back(longest);
    }
    return bandOf(stretches, static_cast<int>(stretches.size()));
}

namespace {

using Miss = JourneyReport::Miss;

// A median of NaN means too few players arrived. It has to be tested on its own, because
// comparisons with NaN are false and would let the target pass.
void checkDebts(const JourneyReport& report, std::vector<Miss>& misses) {
    namespace bands = design_bands;
    const std::vector<JourneyReport::Milestone> table = report.milestones();
    // The last but one row of milestones() is the normal debt; the last is the hard one, counted
    // from the start of the journey. The hard target uses hardJourneyHours() instead.
    const JourneyReport::Band normal = table[table.size() - 2].hours;
    if (std::isnan(normal.median) || normal.median < bands::kNormalDebtHoursMin ||
        normal.median > bands::kNormalDebtHoursMax)
        misses.push_back(
            {"debt-hours", format("normal debt cleared at a median of %.2f h, outside %.0f to %.0f h",
                                  normal.median, bands::kNormalDebtHoursMin, bands::kNormalDebtHoursMax)});
    const JourneyReport::Band hard = report.hardJourneyHours();
    if (std::isnan(hard.median) || hard.median < bands::kHardJourneyHoursMin ||
        hard.median > bands::kHardJourneyHoursMax)
        misses.push_back(
            {"debt-hours", format("hard debt a median of %.2f h after the normal one, outside %.0f "
                                  "to %.0f h",
                                  hard.median, bands::kHardJourneyHoursMin, bands::kHardJourneyHoursMax)});
    const JourneyReport::Band first = table.front().hours;
    if (std::isnan(first.median) || first.median > bands::kFirstRepaymentHoursMax)
        misses.push_back(
            {"first-repayment", format("first repayment at a median of %.2f h, later than %.1f h",
                                       first.median, bands::kFirstRepaymentHoursMax)});
}

std::string dungeonName(const JourneyReport::DungeonFigures& entry) {
    return std::string(entry.hard ? "hard" : "normal") + " dungeon " + std::to_string(entry.dungeon);
}

// Holds each dungeon to its own limits, whatever its neighbours do. One dungeon can add several
// misses.
void checkEachDungeon(const std::vector<JourneyReport::DungeonFigures>& dungeons, std::vector<Miss>& misses) {
    namespace bands = design_bands;
    for (const JourneyReport::DungeonFigures& entry : dungeons) {
        const std::string name = dungeonName(entry);
        // A dungeon known only from the tutorial run has no first entries, so there is no rate to
        // judge.
        if (entry.firstEntries > 0) {
            const double rate = entry.firstEntryDefeatRate();
            if (rate > bands::kFirstEntryDefeatRateMax)
                misses.push_back({"walls-and-walks",
                                  name + format(": %.0f %% of first entries lost, a wall", rate * 100)});
            // A low defeat rate is only a miss from kChallengeFromDungeon on; earlier dungeons may
            // be easy.
            if (entry.dungeon >= bands::kChallengeFromDungeon && rate < bands::kFirstEntryDefeatRateMin)
                misses.push_back({"walls-and-walks",
                                  name + format(": %.0f %% of first entries lost, a walk", rate * 100)});
        }
        if (entry.runsLostShare() > bands::kRunsLostMax)
            misses.push_back(
                {"runs-lost", name + format(": %.0f %% of its runs lost, more than %.0f %%",
                                            entry.runsLostShare() * 100, bands::kRunsLostMax * 100)});
        if (entry.triesForMostPlayers > bands::kTriesMax)
            misses.push_back(
                {"tries", name + format(": 1 player in 100 needs %.0f runs or more to clear it, more "
                                        "than %.0f",
                                        entry.triesForMostPlayers, bands::kTriesMax)});
    }
}

// A least-squares line through the first-entry loss rates of one mode, read at its first and last dungeon.
void checkRisingDifficulty(const std::vector<JourneyReport::DungeonFigures>& dungeons, bool hard,
                           std::vector<Miss>& misses) {
    namespace bands = design_bands;
    std::vector<std::pair<double, double>> points;
    for (const JourneyReport::DungeonFigures& entry : dungeons)
        if (entry.hard == hard && entry.firstEntries > 0)
            points.push_back({static_cast<double>(entry.dungeon), entry.firstEntryDefeatRate()});
    // A line needs two points. Dungeon numbers differ within a mode, so two points also keep the
    // variance above zero for the division.
    if (points.size() < 2) return;
    double meanX = 0, meanY = 0;
    for (const auto& [x, y] : points) meanX += x / points.size(), meanY += y / points.size();
    double covariance = 0, variance = 0;
    for (const auto& [x, y] : points)
        covariance += (x - meanX) * (y - meanY), variance += (x - meanX) * (x - meanX);
    // Each dungeon weighs the same, however many players entered it. Rates of 0, 0.2 and 0.1 at
    // dungeons 0, 1 and 2 give a covariance of 0.1, a variance of 2 and a slope of 0.05, so the
    // line runs from 0.05 to 0.15.
    const double slope = covariance / variance;
    const double start = meanY + slope * (points.front().first - meanX);
    const double end = meanY + slope * (points.back().first - meanX);
    if (start > bands::kFirstEntryCurveStartMax || end < bands::kFirstEntryCurveEndMin ||
        end > bands::kFirstEntryCurveEndMax)
        misses.push_back(
            {"first-entry-curve",
             std::string(hard ? "hard" : "normal") +
                 format(" first entries: lost %.0f %% at the first dungeon to %.0f %% at the last "
                        "(fitted), not rising from at most %.0f %%",
                        start * 100, end * 100, bands::kFirstEntryCurveStartMax * 100) +
                 format(" to %.0f-%.0f %%", bands::kFirstEntryCurveEndMin * 100,
                        bands::kFirstEntryCurveEndMax * 100)});
}

// Compares each dungeon's hourly gold and experience with the entry before it in the list. Both
// must grow by kRewardStepMin, so a rise in one does not make up for the other.
void checkRewardRises(const std::vector<JourneyReport::DungeonFigures>& dungeons, std::vector<Miss>& misses) {
    const JourneyReport::DungeonFigures* previous = nullptr;
    for (const JourneyReport::DungeonFigures& entry : dungeons) {
        // The mode test keeps the first hard dungeon from being measured against the last normal
        // one.
        if (previous != nullptr && previous->hard == entry.hard && previous->runs > 0 && entry.runs > 0) {
            // The floor of 1 avoids a division by zero when the dungeon before paid nothing.
            const double gold = entry.goldPerHour / std::max(previous->goldPerHour, 1.0);
            const double exp = entry.expPerHour / std::max(previous->expPerHour, 1.0);
            if (gold < design_bands::kRewardStepMin || exp < design_bands::kRewardStepMin)
                misses.push_back(
                    {"reward-rises", dungeonName(entry) + format(": gold per hour %.2fx and EXP per "
                                                                 "hour %.2fx the dungeon before",
                                                                 gold, exp)});
        }
        previous = &entry;
    }
}

// Works on the ratios passed in, not on the journeys: a boss must be tough enough next to the
// strongest monster, yet not hit too much harder.
void checkClimax(const std::vector<DungeonClimax::Figures>& climax, std::vector<Miss>& misses) {
    namespace bands = design_bands;
    for (const DungeonClimax::Figures& boss : climax) {
        const std::string name =
            std::string(boss.hard ? "hard" : "normal") + " dungeon " + std::to_string(boss.dungeon);
        if (boss.toughnessRatio < bands::kBossToughnessMin)
            misses.push_back(
                {"boss-toughness",
                 name + format(": boss %.2fx as tough as the strongest monster", boss.toughnessRatio)});
        if (boss.blowRatio > bands::kBossBlowMax)
            misses.push_back(
                {"boss-blows", name + format(": boss blows %.1fx the strongest monster's", boss.blowRatio)});
    }
}

// The share of players for whom the castle was (or was not yet) cleared when an episode played.
double shareWith(const std::vector<JourneyRecord>& journeys, int episode, bool castleCleared) {
    // Players who never unlocked the episode are in neither count. If nobody did, the share is 0,
    // which checkStory treats as a miss.
    int players = 0, holding = 0;
    for (const JourneyRecord& journey : journeys) {
        const auto index = static_cast<std::size_t>(episode - 1);
        if (std::isnan(journey.episodeHours[index])) continue;
        ++players;
        // Dungeons count from 0, so clearing dungeon n means at least n + 1 clears. If the castle
        // were dungeon 5, 5 clears would leave it ahead, 6 would make it the last one cleared, and
        // 7 would mean the next one is beaten too. With castleCleared set, only the 6 holds.
        const bool cleared = journey.episodeNormalClears[index] > design_bands::kCastleDungeon;
        const bool abyssAhead = journey.episodeNormalClears[index] <= design_bands::kCastleDungeon + 1;
        if (castleCleared ? cleared && abyssAhead : !cleared) ++holding;
    }
    return players > 0 ? static_cast<double>(holding) / players : 0.0;
}

// The story's claims are checked by majority: each must be true for at least half of the players
// who unlocked the episode.
void checkStory(const std::vector<JourneyRecord>& journeys, std::vector<Miss>& misses) {
    namespace bands = design_bands;
    const double ahead = shareWith(journeys, bands::kCastleAheadEpisode, false);
    if (ahead < 0.5)
        misses.push_back(
            {"story", format("episode %.0f says the castle lies ahead, but %.0f %% of the players "
                             "have cleared it already",
                             bands::kCastleAheadEpisode, (1 - ahead) * 100)});
    const double beaten = shareWith(journeys, bands::kCastleBeatenEpisode, true);
    if (beaten < 0.5)
        misses.push_back(
            {"story", format("episode %.0f says the demon lord is beaten and the abyss ahead, true "
                             "for %.0f %% of the players",
                             bands::kCastleBeatenEpisode, beaten * 100)});
}

}  // namespace

// Runs all checks and returns the misses in the order of the calls; an empty list means every
// target is met.
std::vector<JourneyReport::Miss> JourneyReport::designMisses(
    const std::vector<DungeonClimax::Figures>& climax) const {
    std::vector<Miss> misses;
    checkDebts(*this, misses);
    // Kept in a local because dungeons() goes through all runs again on each call, and three of
    // the checks need the same list.
    const std::vector<DungeonFigures> list = dungeons();
    checkEachDungeon(list, misses);
    checkRisingDifficulty(list, false, misses);
    checkRisingDifficulty(list, true, misses);
    checkClimax(climax, misses);
    checkRewardRises(list, misses);
    const Band news = longestStretchWithoutNews();
    // Without journeys the median is NaN and this comparison is false, so no news miss is
    // reported.
    if (news.median > design_bands::kNewsGapHoursMax)
        misses.push_back(
            {"news", format("the median player's longest stretch without anything new is %.2f h, "
                            "longer than %.1f h",
                            news.median, design_bands::kNewsGapHoursMax)});
    checkStory(m_journeys, misses);
    return misses;
}

// The last column shows how many players arrived out of all, which tells a reader how far to rely
// on the percentiles beside it.
std::string JourneyReport::milestoneMarkdown() const {
    std::string text = "| Milestone | 10 % | median | 90 % | players |\n|---|---:|---:|---:|---:|\n";
    for (const Milestone& row : milestones()) {
        char players[32];
        std::snprintf(players, sizeof players, "%d / %zu", row.hours.reached, m_journeys.size());
        text += "| " + row.name + " | " + hoursText(row.hours.low) + " | " + hoursText(row.hours.median) +
                " | " + hoursText(row.hours.high) + " | " + players + " |\n";
    }
    const Band hard = hardJourneyHours();
    char players[32];
    std::snprintf(players, sizeof players, "%d / %zu", hard.reached, m_journeys.size());
    text += "| Hard debt, counted from the normal one | " + hoursText(hard.low) + " | " +
            hoursText(hard.median) + " | " + hoursText(hard.high) + " | " + players + " |\n";
    return text;
}

std::string JourneyReport::dungeonMarkdown() const {
    // The 99 % in the heading is fixed text, while the figure below it follows kTriesShare.
    // Changing the constant means changing this heading and the message in checkEachDungeon.
    std::string text =
        "| Dungeon | mode | first entries | lost at first entry | runs lost | runs to clear (99 %) | gold "
        "per "
        "hour | EXP per hour |\n"
        "|---:|---|---:|---:|---:|---:|---:|---:|\n";
    for (const DungeonFigures& entry : dungeons()) {
        char row[200];
        std::snprintf(row, sizeof row, "| %d | %s | %d | %.0f %% | %.0f %% | %.0f | %.0f | %.0f |\n",
                      entry.dungeon, entry.hard ? "hard" : "normal", entry.firstEntries,
                      entry.firstEntryDefeatRate() * 100, entry.runsLostShare() * 100,
                      entry.triesForMostPlayers, entry.goldPerHour, entry.expPerHour);
        text += row;
    }
    return text;
}

// One row per run, with players numbered from 0 in the order of m_journeys. The header and the
// format string must keep the same column order. The experience of a run is not exported.
std::string JourneyReport::runsCsv() const {
    std::string text = "player,seed,hours,dungeon,hard,cleared,fled,level,kills,gold,seconds\n";
    for (std::size_t player = 0; player < m_journeys.size(); ++player) {
        for (const JourneyRecord::Run& run : m_journeys[player].runs) {
            char row[200];
            std::snprintf(row, sizeof row, "%zu,%u,%.4f,%d,%d,%d,%d,%d,%d,%llu,%.1f\n", player,
                          m_journeys[player].seed, run.hours, run.dungeon, run.hard ? 1 : 0,
                          run.cleared ? 1 : 0, run.fled ? 1 : 0, run.levelBefore, run.kills,
                          static_cast<unsigned long long>(run.gold), run.seconds);
            text += row;
        }
    }
    return text;
}

// The raw samples behind the curves, one row each. A shorter journey simply has fewer rows; its
// last value is not carried forward as curveOf does.
std::string JourneyReport::samplesCsv() const {
    std::string text = "player,hours,repaid_normal,repaid_hard,level,money\n";
    for (std::size_t player = 0; player < m_journeys.size(); ++player) {
        for (const JourneyRecord::Sample& sample : m_journeys[player].samples) {
            char row[160];
            std::snprintf(row, sizeof row, "%zu,%.2f,%llu,%llu,%d,%llu\n", player, sample.hours,
                          static_cast<unsigned long long>(sample.repaidNormal),
                          static_cast<unsigned long long>(sample.repaidHard), sample.level,
                          static_cast<unsigned long long>(sample.money));
            text += row;
        }
    }
    return text;
}

// Lists when each player reached an episode or cleared a debt, and at which level. The first
// repayment is left out; the record holds no level for it.
std::string JourneyReport::milestonesCsv() const {
    std::string text = "player,milestone,hours,level\n";
    auto line = [&text](std::size_t player, const std::string& name, double hours, std::int32_t level) {
        // Milestones not reached get no row, so a reader has to take a missing row as never.
        if (std::isnan(hours)) return;
        char row[120];
        std::snprintf(row, sizeof row, "%zu,%s,%.4f,%d\n", player, name.c_str(), hours, level);
        text += row;
    };
    for (std::size_t player = 0; player < m_journeys.size(); ++player) {
        const JourneyRecord& journey = m_journeys[player];
        // Starts at index 1, which is episode 2, like the table in milestones().
        for (std::size_t episode = 1; episode < journey.episodeHours.size(); ++episode)
            line(player, "episode " + std::to_string(episode + 1), journey.episodeHours[episode],
                 journey.episodeLevels[episode]);
        line(player, "normal debt cleared", journey.normalDebtHours, journey.normalDebtLevel);
        line(player, "hard debt cleared", journey.hardDebtHours, journey.hardDebtLevel);
    }
    return text;
}
