/*
 * Walks the whole dungeon table in normal and hard mode, at the lowest and the highest percent
 * roll, and checks that each composed plan is complete and that nothing was logged. The random
 * source and the log come from the base fixture, the tables from the real assets.
 */
#include <gtest/gtest.h>

#include "BattleTablesFixture.h"
#include "state/DataTable.h"
#include "state/FloorComposer.h"

// The stages that ship with the game, composed as a battle would compose them.
class ShippedStagesTest : public BattleTablesTest {
  protected:
    void SetUp() override {
        BattleTablesTest::SetUp();
        engine::FileUtils::getInstance().setSearchPaths({std::string(QUILLMOOR_SOURCE_DIR) + "/assets/"});
    }
};

TEST_F(ShippedStagesTest, EveryDungeonComposesInBothModesWithoutComplaint) {
    const int dungeons = DataTable::rowCount("data/Dungeon.plist");
    const int monsters = DataTable::rowCount("data/Monster.plist");
    ASSERT_GT(dungeons, 0);
    for (int dungeon = 0; dungeon < dungeons; ++dungeon) {
        for (const bool hard : {false, true}) {
            SCOPED_TRACE(testing::Message() << "dungeon " << dungeon << (hard ? " hard" : " normal"));
            for (std::uint32_t rolls : {1u, 100u}) {  // every pool and both bosses
                // With arc4random() % 100 + 1, a raw 0 gives a percent roll of 1 and a raw 99
                // gives 100.
                m_random->setFallback(rolls - 1);
                DungeonManager::resetInstance();
                DungeonManager::getInstance()->setDungeon(dungeon);
                DungeonManager::getInstance()->setIsHardMode(hard);
                m_log.clear();
                const FloorPlan plan = FloorComposer::setDungeonData();
                // front() is evaluated only on failure, when the log has an entry.
                EXPECT_TRUE(m_log.empty()) << m_log.front();
                EXPECT_GE(plan.floorNum, 2);
                // The current monster and the boss are held outside floors, so a plan of two
                // floors leaves it empty.
                EXPECT_EQ(plan.floors.size() + 2, static_cast<std::size_t>(plan.floorNum));
                for (const MonsterParam* m : {&plan.current, &plan.boss}) {
                    EXPECT_LT(m->no, monsters);
                    EXPECT_GT(m->lv, 0);
                    EXPECT_FALSE(m->fileName.empty());
                }
                EXPECT_FALSE(plan.drops.empty());
            }
        }
    }
}
