/*
 * Checks the figures drawn from finished journeys and what a battle view remembers. The report
 * tests feed JourneyReport hand-made journeys and compare quantiles, first entries and gold rates.
 * The view test shows log lines and reads back the hardest blow and the flags that clear once
 * taken.
 */
#include <gtest/gtest.h>

#include <cmath>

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
    // Counted from 0, the median sits at position 0.5 x 3 = 1.5 of the four players, halfway
    // between 2 and 3; the 90th percentile, at 2.7, reaches into the one who never arrived.
    const JourneyReport::Band most = JourneyReport::bandOf({1.0, 2.0, 3.0, NAN}, 4);
    EXPECT_EQ(most.reached, 3);
    EXPECT_DOUBLE_EQ(most.median, 2.5);
    EXPECT_TRUE(std::isnan(most.high)) << "the 90th percentile falls among those who never arrived";

    const JourneyReport::Band few = JourneyReport::bandOf({1.0, 2.0}, 10);
    EXPECT_EQ(few.reached, 2);
    EXPECT_TRUE(std::isnan(few.median)) << "no median while fewer than half arrived";
    // Position 0.1 x 9 = 0.9 among ten players gives 1.9, though two values were passed.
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
            // The tutorial run still counts for gold: three runs bring 300 G in 180 seconds.
            EXPECT_DOUBLE_EQ(entry.goldPerHour, 300.0 / (180.0 / 3600.0));
        } else if (entry.dungeon == 1) {
            // One entry per journey: the first journey's later clear does not undo its defeat.
            EXPECT_EQ(entry.firstEntries, 2);
            EXPECT_EQ(entry.firstEntryDefeats, 1);
        } else {
            EXPECT_TRUE(entry.hard);
            EXPECT_EQ(entry.firstEntries, 1);
            EXPECT_DOUBLE_EQ(entry.firstEntryDefeatRate(), 1.0);
        }
    }
}

TEST(SimBattleViewTest, RemembersTheHardestBlowTheLogShowsAndWhatTheScreenOwes) {
    SimBattleView view;
    view.showBattleLogText({"勇者の攻撃:300のダメージをあたえた!", "敵の攻撃:42のダメージを受けた!"});
    view.showBattleLogText({"敵の全力攻撃:63のダメージを受けた!"});
    view.showBattleLogText({"敵の攻撃:避けた"});
    EXPECT_EQ(view.hardestBlow(), 63) << "the hero's own blows and misses do not count";
    // Three log calls owe a single scroll, and taking it clears the debt.
    EXPECT_TRUE(view.takeLogScroll());
    EXPECT_FALSE(view.takeLogScroll());
    view.showMonster();
    view.killMonster();
    EXPECT_FALSE(view.isMonsterShown());
    EXPECT_TRUE(view.takeMonsterSwap());
    EXPECT_FALSE(view.takeMonsterSwap());
}

}  // namespace
