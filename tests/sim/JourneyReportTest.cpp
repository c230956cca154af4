/*
 * Builds play records by hand and checks the figures a report draws from them, then checks what
 * the simulated battle view remembers of a fight. The report tests fill JourneyRecord rows, mostly
 * through run(), hand one record per player to JourneyReport and read back bands, dungeon figures
 * or missed design targets. misses() turns the list of missed targets into a yes or no. The tests
 * share no state, since the records, reports and views are all local.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sim/JourneyReport.h"
#include "tools/sim/SimBattleView.h"

namespace {

JourneyRecord::Run run(std::int32_t dungeon, bool hard, bool cleared, std::uint64_t gold, double seconds) {
    JourneyRecord::Run row;
    row.dungeon = dungeon;
    row.hard = hard;
    row.cleared = cleared;
    row.gold = gold;
    row.seconds = seconds;
    return row;
}

TEST(JourneyReportTest, PlayersWhoNeverArrivedCountAsLaterThanEveryoneWhoDid) {
    // The median sits at rank 0.5 x (4 - 1) = 1.5, halfway between 2.0 and 3.0. The 90th
    // percentile sits at rank 2.7, between 3.0 and the missing player, so it has no number.
    const JourneyReport::Band most = JourneyReport::bandOf({1.0, 2.0, 3.0, NAN}, 4);
    EXPECT_EQ(most.reached, 3);
    EXPECT_DOUBLE_EQ(most.median, 2.5);
    EXPECT_TRUE(std::isnan(most.high)) << "the 90th percentile falls among those who never arrived";

    // The second argument is the count of all players, so eight are missing here without a NAN for
    // them in the list. The low end sits at rank 0.1 x 9 = 0.9, which gives 1.9.
    const JourneyReport::Band few = JourneyReport::bandOf({1.0, 2.0}, 10);
    EXPECT_EQ(few.reached, 2);
    EXPECT_TRUE(std::isnan(few.median)) << "no median while fewer than half arrived";
    EXPECT_DOUBLE_EQ(few.low, 1.9);
}

TEST(JourneyReportTest, FirstEntriesLeaveTheTutorialRunOutAndCountEachDungeonAndModeOnce) {
    JourneyRecord journey;
    journey.runs = {run(0, false, true, 100, 60), run(0, false, true, 100, 60), run(1, false, false, 50, 30),
                    run(1, false, true, 300, 90), run(0, true, false, 10, 10)};
    JourneyRecord other;
    other.runs = {run(0, false, true, 100, 60), run(1, false, true, 200, 90)};
    const JourneyReport report({journey, other});
    for (const JourneyReport::DungeonFigures& entry : report.dungeons()) {
        if (entry.dungeon == 0 && !entry.hard) {
            EXPECT_EQ(entry.firstEntries, 0) << "the tutorial's grassland run is not a choice";
            // The tutorial and repeat runs still count towards income: 300 gold in 180 seconds is
            // 6000 an hour.
            EXPECT_DOUBLE_EQ(entry.goldPerHour, 300.0 / (180.0 / 3600.0));
        } else if (entry.dungeon == 1) {
            EXPECT_EQ(entry.firstEntries, 2);
            // The first player lost his first entry, and his later win does not undo that.
            EXPECT_EQ(entry.firstEntryDefeats, 1);
        } else {
            EXPECT_TRUE(entry.hard);
            EXPECT_EQ(entry.firstEntries, 1);
            EXPECT_DOUBLE_EQ(entry.firstEntryDefeatRate(), 1.0);
        }
    }
}

bool misses(const JourneyReport& report, const std::string& target) {
    for (const JourneyReport::Miss& miss : report.designMisses({}))
        if (miss.target == target) return true;
    return false;
}

TEST(JourneyReportTest, ADungeonThatBeatsMostRunsOrOnePlayerTooOftenMissesItsTargets) {
    JourneyRecord patient;
    patient.runs = {run(0, false, true, 100, 60)};
    for (int lost = 0; lost < 10; ++lost) patient.runs.push_back(run(1, false, false, 50, 30));
    patient.runs.push_back(run(1, false, true, 300, 90));
    JourneyRecord lucky;
    lucky.runs = {run(0, false, true, 100, 60), run(1, false, true, 300, 90)};
    const JourneyReport report({patient, lucky});
    // Kept in a local so that both iterators given to find_if, and the result, belong to one list
    // that is still alive below.
    const auto list = report.dungeons();
    const auto one = std::find_if(list.begin(), list.end(), [](const auto& d) { return d.dungeon == 1; });
    ASSERT_NE(one, list.end());
    EXPECT_EQ(one->runs, 12);
    EXPECT_EQ(one->runsLost, 10);
    EXPECT_GT(one->triesForMostPlayers, 10.0) << "eleven runs to the first clear";
    EXPECT_TRUE(misses(report, "runs-lost"));
    EXPECT_TRUE(misses(report, "tries"));

    const JourneyReport fair({lucky, lucky});
    EXPECT_FALSE(misses(fair, "runs-lost"));
    EXPECT_FALSE(misses(fair, "tries"));
}

TEST(JourneyReportTest, TheLongestStretchWithoutNewsRunsToTheHardDebtRepaid) {
    JourneyRecord journey;
    journey.newsHours = {0.5, 1.0, 3.0};
    journey.hardDebtHours = 3.5;
    // The gaps are 0.5, 0.5, 2.0 and, up to the debt, 0.5. Moving the debt to 6.0 stretches the
    // last gap to 3.0.
    EXPECT_DOUBLE_EQ(JourneyReport({journey}).longestStretchWithoutNews().median, 2.0);
    journey.hardDebtHours = 6.0;
    EXPECT_DOUBLE_EQ(JourneyReport({journey}).longestStretchWithoutNews().median, 3.0)
        << "the farming after the last news counts";
    EXPECT_TRUE(misses(JourneyReport({journey}), "news"));
}

TEST(JourneyReportTest, RewardMustRiseFromEachDungeonToTheNextInTheSameMode) {
    auto paying = [](std::int32_t dungeon, bool hard, std::uint64_t gold, std::int64_t exp) {
        // A run of 3600 seconds makes the gold and EXP of a row equal to its hourly rates.
        JourneyRecord::Run row = run(dungeon, hard, true, gold, 3600);
        row.exp = exp;
        return row;
    };
    JourneyRecord rising;
    rising.runs = {paying(0, false, 100, 100), paying(1, false, 120, 120), paying(0, true, 50, 50),
                   paying(1, true, 60, 60)};
    EXPECT_FALSE(misses(JourneyReport({rising}), "reward-rises")) << "hard 0 after normal 1 is a new mode";
    JourneyRecord flat = rising;
    flat.runs[1].exp = 105;
    EXPECT_TRUE(misses(JourneyReport({flat}), "reward-rises")) << "gold rose 1.2x but EXP only 1.05x";
}

TEST(SimBattleViewTest, RemembersTheHardestBlowTheHeroTookAndWhatTheScreenOwes) {
    using Fighter = BattleFlowView::Fighter;
    using Blow = BattleFormulas::Blow;
    SimBattleView view;
    view.showBlow(Fighter::Monster, {Blow::Critical, 300});
    view.showBlow(Fighter::Hero, {Blow::Hit, 42});
    view.showBlow(Fighter::Hero, {Blow::Critical, 63});
    view.showBlow(Fighter::Hero, {Blow::Hit, 7});
    EXPECT_EQ(view.hardestBlow(), 63) << "the hero's own blows do not count";
    view.showBattleLogText({"敵の攻撃:避けた"});
    // Taking the flag also clears it, so the second call gets false. The monster swap below works
    // alike.
    EXPECT_TRUE(view.takeLogScroll());
    EXPECT_FALSE(view.takeLogScroll());
    view.showMonster();
    view.killMonster();
    EXPECT_FALSE(view.isMonsterShown());
    EXPECT_TRUE(view.takeMonsterSwap());
    EXPECT_FALSE(view.takeMonsterSwap());
}

}  // namespace
