#include <gtest/gtest.h>

#include "BattleTablesFixture.h"
#include "state/BattleHero.h"

class BattleHeroTest : public BattleTablesTest {
  protected:
    // Hero base 45/45/45; the katana (Atk 20, Hit 90, rank 2) +9 wood and the mail (Def 12) +18 water.
    void equipKatanaAndMail(std::int32_t lv) {
        DataManager* data = DataManager::getInstance();
        data->addNewWeapon(1, 3, 9);
        data->setWeapon(1);
        data->addNewArmor(1, 2, 18);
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

TEST_F(BattleHeroTest, LevelUpDropsTheArmorEnhancementAndDoesNotHeal) {
    equipKatanaAndMail(10);
    BattleHero hero;
    hero.setHeroParam();
    hero.stats().heroHp = 10;
    DataManager::getInstance()->setLv(11);
    hero.heroLvUpParam();
    const auto& s = hero.stats();
    EXPECT_EQ(s.heroLv, 11);
    EXPECT_EQ(s.heroMaxHp, 30);
    EXPECT_EQ(s.heroHp, 10);
    EXPECT_EQ(s.heroAtk, 14);
    EXPECT_EQ(s.heroDef, 14 + 12) << "the +18 armor's two points are gone until the next battle";
    EXPECT_EQ(s.heroWeapon, 21);
    EXPECT_EQ(s.heroAtkAttr, 3);
    EXPECT_EQ(s.heroDefAttr, 2);
    EXPECT_EQ(s.heroHit, 90);
    EXPECT_EQ(s.heroCriticalRank, 2);

    BattleHero next;
    next.setHeroParam();
    EXPECT_EQ(next.stats().heroDef, 14 + 12 + 2) << "a new battle brings the term back";
    EXPECT_EQ(next.stats().heroHp, 30);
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
    EXPECT_EQ(hero.target().def, 28);
    EXPECT_EQ(hero.target().attr, 2);
}

TEST_F(BattleHeroTest, EquippedRowMissingFromTheTablesIsLoggedNotFatal) {
    DataManager::getInstance()->setWeapon(9);
    BattleHero hero;
    hero.setHeroParam();
    EXPECT_EQ(hero.stats().heroWeapon, 0);
    EXPECT_FALSE(m_log.empty());
}
