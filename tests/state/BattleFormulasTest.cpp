/*
 * Checks the battle arithmetic with exact integer expectations, so a changed rounding step or
 * constant shows as a wrong number. The plain tests call pure formulas for stats, equipment,
 * criticals, attributes and rewards. The BattleDamage and BattleAttack fixtures queue random
 * values first, and the formula then takes them in a fixed order: critical roll, hit roll, spread.
 * Checking that no values are left proves that a branch drew neither too few nor too many. The
 * last test goes through the DungeonManager singleton, so it resets that before and after.
 */
#include <gtest/gtest.h>

#include "ScriptedRandomFixture.h"
#include "state/BattleFormulas.h"
#include "state/DungeonManager.h"

using Blow = BattleFormulas::Blow;

TEST(BattleFormulas, StatsScaleByLevelWithTruncatingDivision) {
    struct Case {
        std::int32_t base, lv, hp, atk, def;
    };
    // The scaled part is 2 x base x lv / 100, truncated. HP adds lv + 10 to it, attack and defence
    // add 5: base 120 at level 200 gives 480, so 690 HP and 485 for the other two.
    const Case cases[] = {
        {45, 10, 29, 14, 14},  // 900 / 100 = 9
        {49, 1, 11, 5, 5},     // 98 / 100 truncates to 0
        {50, 1, 12, 6, 6},     // exactly 1
        {0, 1, 11, 5, 5},     {120, 200, 690, 485, 485},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " lv " << c.lv);
        EXPECT_EQ(BattleFormulas::calcHp(c.base, c.lv), c.hp);
        EXPECT_EQ(BattleFormulas::calcAtk(c.base, c.lv), c.atk);
        EXPECT_EQ(BattleFormulas::calcDef(c.base, c.lv), c.def);
    }
    // The third argument is armour defence added on top: 14 + 7 = 21.
    EXPECT_EQ(BattleFormulas::calcDef(45, 10, 7), 21);
}

TEST(BattleFormulas, EquipmentAddsOnePointPerNineEnhancements) {
    EXPECT_EQ(BattleFormulas::weaponPower(10, 0), 10);
    EXPECT_EQ(BattleFormulas::weaponPower(10, 8), 10);
    EXPECT_EQ(BattleFormulas::weaponPower(10, 9), 11);
    EXPECT_EQ(BattleFormulas::weaponPower(10, 17), 11);
    // 999 / 9 = 111 extra points, while 8 and 17 above fall just short of the next whole nine.
    EXPECT_EQ(BattleFormulas::weaponPower(10, 999), 121);
    EXPECT_EQ(BattleFormulas::armorDefence(7, 18), 9);
}

class BattleDamage : public ScriptedRandomTest {};

TEST_F(BattleDamage, SpreadTakesTheLowFourBitsOnly) {
    // power 10, lv 1, atk 20, def 10: 10 * 9 * 20 / 10 / 50 + 2 = 5 before the spread.
    struct Case {
        std::uint32_t drawn;
        std::int32_t damage;
    };
    // The low four bits r scale the damage by (85 + r) / 100, truncated. For raw 5, r = 0 gives
    // 4.25, r = 12 gives 4.85 and only r = 15 reaches the full 5. The two large values differ from
    // 0 and 15 only in higher bits, which must not count.
    const Case cases[] = {{0, 4}, {15, 5}, {0xFFFFFFF0u, 4}, {0x1Fu, 5}, {8, 4}, {12, 4}};
    for (const auto& c : cases) {
        queue({c.drawn});
        EXPECT_EQ(BattleFormulas::calcDamage(1, 10, 20, 10), c.damage) << "drawn " << c.drawn;
    }
    EXPECT_EQ(m_random->valuesLeft(), 0u);
}

TEST_F(BattleDamage, OverwhelmingDefenceStillLeavesTheFlatTwo) {
    queue({0});
    EXPECT_EQ(BattleFormulas::calcDamage(1, 1, 5, 1000000), 1);  // 2 * 85 / 100
    queue({15});
    EXPECT_EQ(BattleFormulas::calcDamage(1, 1, 5, 1000000), 2);
    queue({0});
    // With zero power and attack the quotient is 0, so the flat 2 is all that remains, and the
    // lowest spread cuts 1.7 to 1.
    EXPECT_EQ(BattleFormulas::calcDamage(1, 0, 0, 5), 1);
}

TEST_F(BattleDamage, ProductsStayThirtyTwoBitBeforeEachDivision) {
    // 200 * 407 * 480 = 39,072,000 fits; dividing in between would give another result.
    queue({15});
    // The spread value 15 means 100 percent, so the quotient is seen unscaled: 39,072,000 / 333 =
    // 117,333, / 50 = 2,346, + 2 = 2,348.
    EXPECT_EQ(BattleFormulas::calcDamage(200, 200, 480, 333), 39072000 / 333 / 50 + 2);
}

TEST_F(BattleDamage, ZeroDefenceFromABrokenTableDoesNotTrap) {
    queue({15});
    // A defence of 0 gives the same result as a defence of 1: 1800 / 50 + 2 = 38.
    EXPECT_EQ(BattleFormulas::calcDamage(1, 10, 20, 0), 10 * 9 * 20 / 50 + 2);
}

TEST(BattleFormulas, CriticalAndAttributeAreFlooredInThatOrder) {
    struct Case {
        std::int32_t raw, critical;
    };
    // Multiplying by 1.5 and flooring leaves raw 1 at 1, so the smallest critical gains nothing.
    for (const Case c : {Case{1, 1}, Case{2, 3}, Case{3, 4}, Case{5, 7}, Case{10, 15}}) {
        EXPECT_EQ(BattleFormulas::criticalDamage(c.raw), c.critical) << "raw " << c.raw;
    }
    EXPECT_EQ(BattleFormulas::attrDamage(1, 1, 2), 0);  // fire into water: 0.5
    EXPECT_EQ(BattleFormulas::attrDamage(3, 1, 2), 1);
    EXPECT_EQ(BattleFormulas::attrDamage(3, 1, 3), 4);  // fire into wood: 1.5
    EXPECT_EQ(BattleFormulas::attrDamage(7, 0, 3), 7);
    // The critical turns 3 into 4 (4.5 floored) before the attribute factor of 1.5 makes it 6.
    EXPECT_EQ(BattleFormulas::attrDamage(BattleFormulas::criticalDamage(3), 2, 1), 6);
}

TEST(BattleFormulas, CriticalChanceByRank) {
    EXPECT_EQ(BattleFormulas::CRITICAL[0], 5u);
    EXPECT_EQ(BattleFormulas::CRITICAL[1], 10u);
    EXPECT_EQ(BattleFormulas::CRITICAL[2], 50u);
    // Ranks outside the table are clamped to its nearest end instead of reading past it.
    EXPECT_EQ(BattleFormulas::criticalChance(7), 50u);
    EXPECT_EQ(BattleFormulas::criticalChance(-1), 5u);
}

TEST(BattleFormulas, RewardsNeverZeroAndBoostedInDoublePrecision) {
    EXPECT_EQ(BattleFormulas::calcExp(1, 1, false), 1);
    EXPECT_EQ(BattleFormulas::calcExp(1, 1, true), 1);
    // The boost multiplies by 1.5 and drops the fraction: 3 becomes 4.5, then 4. In the first two
    // lines the minimum reward of 1 becomes 1.5 and so stays 1.
    EXPECT_EQ(BattleFormulas::calcExp(21, 1, false), 3);
    EXPECT_EQ(BattleFormulas::calcExp(21, 1, true), 4);
    EXPECT_EQ(BattleFormulas::calcExp(10, 10, false), 14);
    EXPECT_EQ(BattleFormulas::calcExp(10, 10, true), 21);
    EXPECT_EQ(BattleFormulas::calcMoney(1, 3, false), 1u);
    EXPECT_EQ(BattleFormulas::calcMoney(1, 3, true), 1u);
    EXPECT_EQ(BattleFormulas::calcMoney(10, 10, false), 25u);
    EXPECT_EQ(BattleFormulas::calcMoney(10, 10, true), 37u);
}

TEST(BattleFormulas, DeadAtZeroAndBelow) {
    EXPECT_TRUE(BattleFormulas::isDead(0));
    EXPECT_TRUE(BattleFormulas::isDead(-3));
    EXPECT_FALSE(BattleFormulas::isDead(1));
}

class BattleAttack : public ScriptedRandomTest {
  protected:
    // Raw damage 5 before the spread, like the damage example.
    static BattleFormulas::Striker striker(std::int32_t hit, std::int32_t rank = 0, std::int32_t attr = 0) {
        // The order is level, power, attack, hit chance, critical rank, attribute.
        return {1, 10, 20, hit, rank, attr};
    }
    static constexpr BattleFormulas::Target kTarget{10, 0};
};

TEST_F(BattleAttack, CriticalRollAtTheRankChanceLandsAndMultiplies) {
    struct Case {
        std::int32_t rank;
        std::uint32_t critical;
        Blow blow;
    };
    // Each pair sits on both sides of a rank's chance: a roll equal to the chance is still
    // critical, one above it is not.
    const Case cases[] = {{0, 5, Blow::Critical}, {0, 6, Blow::Hit},       {1, 10, Blow::Critical},
                          {1, 11, Blow::Hit},     {2, 50, Blow::Critical}, {2, 51, Blow::Hit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " roll " << c.critical);
        queue({roll(c.critical)});
        // A critical skips the hit roll, so a value queued for it would be taken as the spread and
        // leave one over.
        if (c.blow == Blow::Hit) queue({roll(1)});
        queue({15});
        const auto attack = BattleFormulas::resolveAttack(striker(100, c.rank), kTarget);
        EXPECT_EQ(attack.blow, c.blow);
        EXPECT_EQ(attack.damage, c.blow == Blow::Critical ? 7 : 5);
        EXPECT_EQ(m_random->valuesLeft(), 0u);
    }
}

TEST_F(BattleAttack, CriticalIgnoresTheHitChance) {
    // Roll 1 is within rank 0's chance of 5, so the next value, 0, goes straight to the spread
    // although the hit chance is 0.
    queue({roll(1), 0});
    const auto attack = BattleFormulas::resolveAttack(striker(0), kTarget);
    EXPECT_EQ(attack.blow, Blow::Critical);
    EXPECT_EQ(attack.damage, 6);  // raw 4, then x1.5
}

TEST_F(BattleAttack, HitChanceZeroAlwaysMissesAndHundredNeverDoes) {
    for (std::uint32_t h = 1; h <= 100; ++h) {
        // A critical roll of 100 is above rank 0's chance, which forces the decision onto the hit
        // roll.
        queue({roll(100), roll(h)});
        EXPECT_EQ(BattleFormulas::resolveAttack(striker(0), kTarget).blow, Blow::Miss) << h;
        EXPECT_EQ(m_random->valuesLeft(), 0u) << "a miss draws no spread";
        for (std::int32_t hit : {100, 150}) {
            queue({roll(100), roll(h), 0});
            EXPECT_EQ(BattleFormulas::resolveAttack(striker(hit), kTarget).blow, Blow::Hit) << h;
        }
    }
}

TEST_F(BattleAttack, HitRollAboveTheChanceMisses) {
    queue({roll(100), roll(71)});
    EXPECT_EQ(BattleFormulas::resolveAttack(striker(70), kTarget).blow, Blow::Miss);
    queue({roll(100), roll(70), 0});
    EXPECT_EQ(BattleFormulas::resolveAttack(striker(70), kTarget).blow, Blow::Hit);
}

TEST_F(BattleAttack, SuppressedCriticalDrawsNoCriticalRoll) {
    // rank 2 would be critical on this first value; suppressed, it is the hit roll instead.
    queue({roll(1), 15});
    // The third argument suppresses the critical. Were the roll still drawn, 15 would be used up
    // by the wrong step and the counts would no longer match.
    const auto attack = BattleFormulas::resolveAttack(striker(100, 2), kTarget, true);
    EXPECT_EQ(attack.blow, Blow::Hit);
    EXPECT_EQ(attack.damage, 5);
    EXPECT_EQ(m_random->valuesLeft(), 0u);
}

TEST_F(BattleAttack, LandedBlowCanDealZeroThroughTheAttribute) {
    // fire into water on raw damage 1: landed, 0 damage.
    queue({roll(100), roll(1), 0});
    // 45 / 1,000,000 truncates to 0, plus 2, times 85 percent gives 1, and the attribute halves
    // that to 0. Callers must therefore not read zero damage as a miss.
    const auto attack =
        BattleFormulas::resolveAttack({1, 1, 5, 100, 0, 1}, BattleFormulas::Target{1000000, 2});
    EXPECT_EQ(attack.blow, Blow::Hit);
    EXPECT_TRUE(attack.landed());
    EXPECT_EQ(attack.damage, 0);
}

TEST(BattleFormulas, TwoArgumentRewardsFollowTheRunsBoosts) {
    // The two-argument overloads take the boost flags from the current run, so flags left by
    // another test would change the first expectations.
    DungeonManager::resetInstance();
    DungeonManager* run = DungeonManager::getInstance();
    EXPECT_EQ(BattleFormulas::calcExp(21, 1), 3);
    EXPECT_EQ(BattleFormulas::calcMoney(10, 10), 25u);
    run->setIsExpBoost(true);
    EXPECT_EQ(BattleFormulas::calcExp(21, 1), 4);
    // The two flags are independent: the experience boost leaves the money at 25.
    EXPECT_EQ(BattleFormulas::calcMoney(10, 10), 25u);
    run->setIsMoneyBoost(true);
    EXPECT_EQ(BattleFormulas::calcMoney(10, 10), 37u);
    DungeonManager::resetInstance();
}
