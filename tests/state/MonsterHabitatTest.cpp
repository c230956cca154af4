#include <gtest/gtest.h>

#include "BattleTablesFixture.h"
#include "state/MonsterHabitat.h"

// The dungeons the encyclopedia names for a monster, read from the stages that ship with the game.
class MonsterHabitatTest : public BattleTablesTest {
  protected:
    void SetUp() override {
        BattleTablesTest::SetUp();
        engine::FileUtils::getInstance().setSearchPaths({std::string(QUILLMOOR_SOURCE_DIR) + "/assets/"});
    }
};

TEST_F(MonsterHabitatTest, AMonsterIsFoundWhereverAStageNamesItInEitherMode) {
    struct Case {
        std::int32_t monster;
        std::vector<std::string> dungeons;
    };
    const Case cases[] = {
        {0, {"はじまりの草原"}},                                   // the meadow's own slime
        {2, {"はじまりの草原"}},                                   // the meadow's boss
        {10, {"はじまりの草原", "ささやきの森", "しずくの湖畔"}},  // a rare boss in three stages
        {9999, {}},                                                // no stage names it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        EXPECT_EQ(MonsterHabitat::dungeonsOf(c.monster), c.dungeons);
    }
}
