/*
 * Checks how a stage record becomes a floor plan: which pool and entry a floor draws from, which
 * boss and drops go with it, and what happens with faulty data. The helpers in the anonymous
 * namespace build stage records in memory, so compose can run without a stage file, while the
 * tests of setDungeonData go through the run held by DungeonManager. Randomness comes from the
 * fixture's m_random, where rolls are queued or seeds pushed before compose is called. Rolls are
 * used up in order, ordinary floors first and the boss last.
 */
#include <gtest/gtest.h>

#include <set>

#include "BattleTablesFixture.h"
#include "state/BattleFormulas.h"
#include "state/DataTable.h"
#include "state/FloorComposer.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

ValueMap entry(int no, int lv) {
    return {{"No", Value(no)}, {"Lv", Value(lv)}};
}

ValueMap boss(int no, int lv, ValueVector drops = {}) {
    ValueMap b = entry(no, lv);
    b["Drop"] = Value(std::move(drops));
    return b;
}

ValueMap drop(const char* kind, int no, int attr, int plus) {
    return {{"Class", Value(kind)}, {"No", Value(no)}, {"Attr", Value(attr)}, {"Plus", Value(plus)}};
}

// The two bosses differ in number and in drop count, so a test can tell which was chosen: boss 2
// at level 3 carries two drops, rare boss 3 at level 6 carries one.
ValueMap stage(int floors, ValueVector monsters, ValueVector rares, int rareChance, int rareBossChance) {
    return {
        {"FloorNum", Value(floors)},
        {"Monster", Value(std::move(monsters))},
        {"RareMonster", Value(std::move(rares))},
        {"RareMonsterProbability", Value(rareChance)},
        {"Boss", Value(boss(2, 3, {Value(drop("Money", 70, 0, 0)), Value(drop("Weapon.plist", 1, 1, 0))}))},
        {"RareBoss", Value(boss(3, 6, {Value(drop("Item.plist", 2, 0, 5))}))},
        {"RareBossProbability", Value(rareBossChance)}};
}

}  // namespace

class FloorComposerTest : public BattleTablesTest {
  protected:
    ValueVector monsters() const { return DataTable::rows("data/Monster.plist"); }
};

TEST_F(FloorComposerTest, FiveFloorsAreFourOrdinaryMonstersAndABoss) {
    // FloorNum counts the boss: 5 floors give 4 ordinary monsters, one held in current and 3 left
    // in floors. With a one-entry pool and rare chance 0, all four must be equal.
    const FloorPlan plan = FloorComposer::compose(stage(5, {Value(entry(0, 1))}, {Value(entry(3, 4))}, 0, 0),
                                                  monsters(), false, false);
    EXPECT_EQ(plan.floorNum, 5);
    EXPECT_EQ(plan.floors.size(), 3u) << "the first of the four is already the current monster";
    EXPECT_EQ(plan.current.no, 0);
    for (const auto& m : plan.floors) EXPECT_EQ(m, plan.current);
    EXPECT_EQ(plan.boss.no, 2);
    EXPECT_EQ(plan.boss.lv, 3);
    EXPECT_EQ(m_random->valuesLeft(), 0u);
}

TEST_F(FloorComposerTest, RareChanceZeroNeverAndHundredAlwaysDraws) {
    struct Case {
        int chance;
        std::uint32_t roll;
        bool rare;
    };
    // A roll at or below the chance means rare: 10 against 10 is rare, 11 against 10 is not. With
    // rolls from 1 to 100, chance 0 can never hit and chance 100 can never miss.
    const Case cases[] = {{0, 1, false},  {0, 100, false}, {100, 100, true},
                          {100, 1, true}, {10, 10, true},  {10, 11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << " roll " << c.roll);
        // Both the floor and the boss use the same chance and roll here.
        queue({roll(c.roll), roll(c.roll)});
        const FloorPlan plan =
            FloorComposer::compose(stage(2, {Value(entry(0, 1))}, {Value(entry(3, 4))}, c.chance, c.chance),
                                   monsters(), false, false);
        EXPECT_EQ(plan.current.no, c.rare ? 3 : 0);
        EXPECT_EQ(plan.boss.no, c.rare ? 3 : 2);
        EXPECT_EQ(plan.drops.size(), c.rare ? 1u : 2u);
        // A roll is consumed even when the chance is 0 or 100, so the place of later rolls in the
        // queue does not depend on the chances.
        EXPECT_EQ(m_random->valuesLeft(), 0u);
    }
}

TEST_F(FloorComposerTest, OneEntryPoolsPutThatMonsterAtThatLevelOnEveryOrdinaryFloor) {
    // Four floor rolls, then the boss roll. Against a chance of 5 just the 3 hits, so floor 2 gets
    // the rare monster 3 at level 4; the final 100 belongs to the boss, whose chance is 0.
    queue({roll(50), roll(3), roll(50), roll(50), roll(100)});
    const FloorPlan plan = FloorComposer::compose(stage(5, {Value(entry(1, 7))}, {Value(entry(3, 4))}, 5, 0),
                                                  monsters(), false, false);
    std::vector<MonsterParam> floors{plan.current};
    floors.insert(floors.end(), plan.floors.begin(), plan.floors.end());
    ASSERT_EQ(floors.size(), 4u);
    const std::pair<int, int> expected[] = {{1, 7}, {3, 4}, {1, 7}, {1, 7}};
    for (std::size_t i = 0; i < floors.size(); ++i) {
        EXPECT_EQ(floors[i].no, expected[i].first) << "floor " << i + 1;
        EXPECT_EQ(floors[i].lv, expected[i].second) << "floor " << i + 1;
    }
}

TEST_F(FloorComposerTest, EachFloorKeepsTheLevelOfTheEntryItDrew) {
    std::set<int> levels;
    std::set<int> seeds;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        m_random->pushSeed(seed);
        // Monster 0 appears at levels 1 and 3 and monster 1 at level 2, so the level alone
        // identifies the entry drawn. Taking number and level from separate draws would produce
        // pairs such as monster 1 at level 3.
        const FloorPlan plan = FloorComposer::compose(
            stage(2, {Value(entry(0, 1)), Value(entry(0, 3)), Value(entry(1, 2))}, {}, 0, 0), monsters(),
            false, false);
        const MonsterParam& m = plan.current;
        levels.insert(m.lv);
        // The monster number and level belong to the same stage entry.
        EXPECT_EQ(m.no, m.lv == 2 ? 1 : 0) << "seed " << seed;
        const ValueMap row = DataTable::row("data/Monster.plist", m.no);
        EXPECT_EQ(m.maxHp, BattleFormulas::calcHp(row.at("BaseHp").asInt(), m.lv));
    }
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3})) << "every entry can be drawn";
}

TEST_F(FloorComposerTest, EveryFloorShufflesWithAFreshlySeededGenerator) {
    for (std::uint32_t seed : {11u, 22u, 33u, 44u}) m_random->pushSeed(seed);
    FloorComposer::compose(stage(5, {Value(entry(0, 1)), Value(entry(1, 1))}, {}, 0, 0), monsters(), false,
                           false);
    // A value of 0 means that the pushed seeds have run out. One generator shared by the floors
    // would have taken just 11 and left 22 next.
    EXPECT_EQ(m_random->deviceSeed(), 0u) << "four floors took the four seeds";
}

TEST_F(FloorComposerTest, MonsterRecordComesFromTheTableRowAtTheStageLevel) {
    const MonsterParam bat = FloorComposer::makeMonster(entry(1, 10), monsters(), false, false);
    // Row 1: BaseHp 10, BaseAtk 10, BaseDef 10, BaseExp 10, Weapon 6, Attribute 3, Hit 90, CriticalRank 1.
    EXPECT_EQ(bat, (MonsterParam{1, 10, 22, 22, 7, 7, 6, 3, 90, 1, 14, 25, "bat.png", "こうもり"}));
    // Both boosts add half: exp 14 becomes 21, and money 25 becomes 37, the fraction of 37.5 being
    // dropped.
    const MonsterParam boosted = FloorComposer::makeMonster(entry(1, 10), monsters(), true, true);
    EXPECT_EQ(boosted.exp, 21);
    EXPECT_EQ(boosted.money, 37u);
}

TEST_F(FloorComposerTest, BossDropsKeepTheirArrayOrder) {
    const FloorPlan plan =
        FloorComposer::compose(stage(3, {Value(entry(0, 1))}, {}, 0, 0), monsters(), false, false);
    const std::vector<DropList> expected = {{DropKind::Money, 70, 0, 0}, {DropKind::Weapon, 1, 1, 0}};
    EXPECT_EQ(plan.drops, expected);
}

TEST_F(FloorComposerTest, BrokenStagesAreLoggedAndStillPlayable) {
    const FloorPlan tooShort =
        FloorComposer::compose(stage(1, {Value(entry(0, 1))}, {}, 0, 0), monsters(), false, false);
    EXPECT_EQ(tooShort.floorNum, 2);
    EXPECT_TRUE(logged("stage: FloorNum 1 is below 2, playing 2 floors"));

    // Roll 1 against chance 50 selects the rare pool, which this stage leaves empty.
    queue({roll(1)});
    const FloorPlan noRares =
        FloorComposer::compose(stage(2, {Value(entry(1, 2))}, {}, 50, 0), monsters(), false, false);
    EXPECT_EQ(noRares.current.no, 1) << "an empty rare pool falls back to the ordinary one";
    EXPECT_TRUE(logged("stage: RareMonster is empty"));

    const FloorPlan empty = FloorComposer::compose(ValueMap{}, monsters(), false, false);
    EXPECT_EQ(empty.floorNum, 2);
    EXPECT_TRUE(empty.drops.empty());

    // A number without a table row still gives a filled record that keeps the requested number,
    // and the gap is logged.
    const MonsterParam unknown = FloorComposer::makeMonster(entry(99, 3), monsters(), false, false);
    EXPECT_EQ(unknown.no, 99);
    EXPECT_EQ(unknown.def, 5);
    EXPECT_TRUE(logged("stage: monster 99 is not in the monster table"));
}

TEST_F(FloorComposerTest, SetDungeonDataStoresTheFloorsAndReadsTheDropsKinds) {
    // setDungeonData takes no arguments: it reads dungeon, mode and boosts from the run, so these
    // must be set first, and it writes the floor count back.
    DungeonManager* run = DungeonManager::getInstance();
    run->setDungeon(0);
    queue({roll(50), roll(50), roll(50), roll(50), roll(50)});
    const FloorPlan plan = FloorComposer::setDungeonData();
    EXPECT_EQ(run->getFloor(), 5);
    EXPECT_EQ(plan.floors.size(), 3u);
    EXPECT_EQ(plan.boss.no, 2);
    const std::vector<DropList> expected = {{DropKind::Money, 70, 0, 0},
                                            {DropKind::Weapon, 1, 1, 0},
                                            {DropKind::Armor, 1, 0, 2},
                                            {DropKind::Item, 0, 0, 3}};
    EXPECT_EQ(plan.drops, expected);
}

TEST_F(FloorComposerTest, HardModeOnlySwitchesTheStageFile) {
    DungeonManager* run = DungeonManager::getInstance();
    run->setDungeon(0);
    run->setIsHardMode(true);
    run->setIsExpBoost(true);
    const FloorPlan plan = FloorComposer::setDungeonData();
    EXPECT_EQ(run->getFloor(), 3);
    EXPECT_EQ(plan.current.lv, 20);
    EXPECT_EQ(plan.boss.lv, 30);
    EXPECT_EQ(plan.current.exp, BattleFormulas::calcExp(10, 20, true)) << "the run's boost applies";
    // Just the exp boost was set, so money is compared with the unboosted formula.
    EXPECT_EQ(plan.current.money, BattleFormulas::calcMoney(10, 20, false));
    const std::vector<DropList> expected = {{DropKind::Money, 5000, 0, 0}, {DropKind::Item, 2, 0, 1}};
    EXPECT_EQ(plan.drops, expected);
}

TEST_F(FloorComposerTest, StageFileOfAMissingDungeonIsLoggedAndEmpty) {
    const ValueVector dungeons = DataTable::rows("data/Dungeon.plist");
    // The last argument chooses between the normal and hard file of a dungeon row; a number
    // without a row gives an empty path and a log line.
    EXPECT_EQ(FloorComposer::stageFilePath(dungeons, 1, false), "data/stage_two.plist");
    EXPECT_EQ(FloorComposer::stageFilePath(dungeons, 0, true), "data/stage_hard.plist");
    EXPECT_EQ(FloorComposer::stageFilePath(dungeons, 7, false), "");
    EXPECT_TRUE(logged("stage: dungeon 7 is not in the dungeon table"));
}
