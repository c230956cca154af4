/*
 * Checks how BattleHero turns the saved level and equipment into battle figures, and how those
 * figures change when a level is gained. Most tests put gear and a level into DataManager, call
 * setHeroParam() and compare stats(). The level-up tests then call heroLvUpParam() on the same
 * hero, which has to keep the equipment's share from the first call. striker() and target() hand
 * the same figures on as the attacking and the defending side.
 */
#include <gtest/gtest.h>

#include "BattleTablesFixture.h"
#include "state/BattleHero.h"

class BattleHeroTest : public BattleTablesTest {
  protected:
    // Hero base 45/45/45; the katana (Atk 20, Hit 90, rank 2) +9 wood and the mail (Def 12) +18 water.
    void equipKatanaAndMail(std::int32_t lv) {
        DataManager* data = DataManager::getInstance();
        // The fields are the kind, the number in the tables, the attribute and the plus. A piece
        // has to be owned and also set as equipped before it counts.
        data->addNewGear({GearKind::Weapon, 1, 3, 9});
        data->setWeapon(1);
        data->addNewGear({GearKind::Armor, 1, 2, 18});
        data->setArmor(1);
        data->setLv(lv);
    }
};

TEST_F(BattleHeroTest, SetHeroParamDerivesEveryMemberFromLevelAndEquipment) {
    equipKatanaAndMail(10);
    BattleHero hero;
    hero.setHeroParam();
    const auto& s = hero.stats();
    EXPECT_EQ(s.heroLv, 10);
    EXPECT_EQ(s.heroMaxHp, 29);
    EXPECT_EQ(s.heroHp, 29);
    EXPECT_EQ(s.heroAtk, 14);
    // The parts are the hero's own 14, the mail's 12 and a ninth of the +18. The weapon gains
    // likewise: 20 + 9 / 9 = 21.
    EXPECT_EQ(s.heroDef, 14 + 12 + 2);
    EXPECT_EQ(s.heroWeapon, 21);
    EXPECT_EQ(s.heroAtkAttr, 3);
    EXPECT_EQ(s.heroDefAttr, 2);
    EXPECT_EQ(s.heroHit, 90);
    EXPECT_EQ(s.heroCriticalRank, 2);
}

TEST_F(BattleHeroTest, StartingEquipmentOfAFreshSave) {
    BattleHero hero;
    hero.setHeroParam();
    const auto& s = hero.stats();
    EXPECT_EQ(s.heroLv, 1);
    EXPECT_EQ(s.heroDef, 5 + 7);
    EXPECT_EQ(s.heroWeapon, 10);
    EXPECT_EQ(s.heroAtkAttr, 0);
}

TEST_F(BattleHeroTest, LevelUpKeepsTheArmorEnhancementAndDoesNotHeal) {
    equipKatanaAndMail(10);
    BattleHero hero;
    hero.setHeroParam();
    hero.stats().heroHp = 10;
    DataManager::getInstance()->setLv(11);
    // Without an argument the level comes from the save, so setLv() has to run first. Max HP grows
    // by one, but the current 10 HP stay.
    hero.heroLvUpParam();
    const auto& s = hero.stats();
    EXPECT_EQ(s.heroLv, 11);
    EXPECT_EQ(s.heroMaxHp, 30);
    EXPECT_EQ(s.heroHp, 10);
    EXPECT_EQ(s.heroAtk, 14);
    EXPECT_EQ(s.heroDef, 14 + 12 + 2) << "the +18 armor's two points stay through the level-up";
    EXPECT_EQ(s.heroWeapon, 21);
    EXPECT_EQ(s.heroAtkAttr, 3);
    EXPECT_EQ(s.heroDefAttr, 2);
    EXPECT_EQ(s.heroHit, 90);
    EXPECT_EQ(s.heroCriticalRank, 2);
}

// A level gained inside a run must leave the hero as strong as a new run at that level would start
// (HP aside): with a +999 armor the enhancement share is 111 points of defence.
TEST_F(BattleHeroTest, EveryLevelUpGivesTheDefenceANewRunAtThatLevelWouldHave) {
    equipKatanaAndMail(1);
    // 8 and 9 lie on either side of the first point of defence: 8 / 9 gives 0 and 9 / 9 gives 1.
    for (const std::int32_t plus : {0, 8, 9, 18, 999}) {
        BattleHero::Equipment equipment = BattleHero::readEquipment();
        // Changes a copy, so the gear in the save keeps its +18.
        equipment.armorPlus = plus;
        BattleHero hero;
        hero.setHeroParam(equipment, 1);
        for (std::int32_t lv = 2; lv <= 99; ++lv) {
            const std::int32_t before = hero.stats().heroDef;
            // This hero climbs through all the levels without being given the equipment again,
            // while `fresh` is built anew for each one. A share lost or added twice on the way
            // would make them differ.
            hero.heroLvUpParam(lv);
            BattleHero fresh;
            fresh.setHeroParam(equipment, lv);
            ASSERT_EQ(hero.stats().heroDef, fresh.stats().heroDef) << "+" << plus << " at level " << lv;
            ASSERT_GE(hero.stats().heroDef, before) << "+" << plus << " at level " << lv;
        }
    }
}

TEST_F(BattleHeroTest, APlus999ArmorKeepsItsHundredAndElevenPointsAfterALevelUp) {
    DataManager* data = DataManager::getInstance();
    data->addNewGear({GearKind::Armor, 1, 0, 999});
    data->setArmor(1);
    data->setLv(55);
    BattleHero hero;
    hero.setHeroParam();
    // The mail's 12, and 2 x 45 x lv / 100 + 5 from the hero: 54 at level 55, 55 at level 56.
    EXPECT_EQ(hero.stats().heroDef, 54 + 12 + 111);
    data->setLv(56);
    hero.heroLvUpParam();
    EXPECT_EQ(hero.stats().heroDef, 55 + 12 + 111);
}

TEST_F(BattleHeroTest, StrikerAndTargetCarryTheHeroSides) {
    equipKatanaAndMail(10);
    BattleHero hero;
    hero.setHeroParam();
    const auto striker = hero.striker();
    EXPECT_EQ(striker.lv, 10);
    EXPECT_EQ(striker.power, 21);
    EXPECT_EQ(striker.atk, 14);
    EXPECT_EQ(striker.hit, 90);
    EXPECT_EQ(striker.criticalRank, 2);
    EXPECT_EQ(striker.attr, 3);
    // The target carries the whole defence, 14 + 12 + 2, with the armor already included.
    EXPECT_EQ(hero.target().def, 28);
    EXPECT_EQ(hero.target().attr, 2);
}

TEST_F(BattleHeroTest, EquippedRowMissingFromTheTablesIsLoggedNotFatal) {
    // No row 9 exists in the weapon table. The hero is still set up, with a weapon power of 0.
    DataManager::getInstance()->setWeapon(9);
    BattleHero hero;
    hero.setHeroParam();
    EXPECT_EQ(hero.stats().heroWeapon, 0);
    EXPECT_FALSE(m_log.empty());
}
