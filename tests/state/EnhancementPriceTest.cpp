/*
 * Pins the gold and material prices of an enhancement, including the rounding that floating point
 * brings in. The first test compares chosen steps with fixed numbers, and the second runs through
 * every plus from 0 to 998 and counts the prices that differ from exact integer ceilings.
 */
#include <gtest/gtest.h>

#include "state/EnhancementPrice.h"

namespace {

// The plus is the one before the upgrade, so the price is worked out from plus + 1: weapon +0
// costs 100 / 9 rounded up, 12.
struct PriceCase {
    int plus;
    double divisor;
    int money;
    int materials;
};

TEST(EnhancementPrice, EnhancementPricesFollowTheDoubleArithmetic) {
    const PriceCase cases[] = {
        {0, EnhancementPrice::kWeaponDivisor, 12, 1},
        {1, EnhancementPrice::kWeaponDivisor, 23, 1},
        {8, EnhancementPrice::kWeaponDivisor, 100, 1},
        {9, EnhancementPrice::kWeaponDivisor, 112, 2},
        {998, EnhancementPrice::kWeaponDivisor, 11100, 111},
        {0, EnhancementPrice::kArmorDivisor, 20, 1},
        {4, EnhancementPrice::kArmorDivisor, 100, 1},
        {5, EnhancementPrice::kArmorDivisor, 120, 2},
        // The product in doubles lies just above the exact value: one more gold than the true ceiling.
        {10, EnhancementPrice::kArmorDivisor, 221, 3},
        {21, EnhancementPrice::kArmorDivisor, 441, 5},
        {998, EnhancementPrice::kArmorDivisor, 19980, 200},
    };
    for (const PriceCase& c : cases) {
        EXPECT_EQ(EnhancementPrice::money(c.plus, c.divisor), c.money) << "+" << c.plus << " / " << c.divisor;
        EXPECT_EQ(EnhancementPrice::materials(c.plus, c.divisor), c.materials)
            << "+" << c.plus << " / " << c.divisor;
    }
}

TEST(EnhancementPrice, SeventyOneArmorPricesAndNoWeaponPriceExceedTheExactCeiling) {
    int armorAbove = 0;
    int weaponAbove = 0;
    int materialsAbove = 0;
    // Adding the divisor minus one before an integer division rounds up: for armor +10, (1100 + 4)
    // / 5 = 220, while money() gives 221 and is counted.
    for (int p = 0; p <= 998; ++p) {
        // Exact ceilings in integers: 100 (p + 1) / d rounded up, and (p + 1) / d rounded up.
        armorAbove += EnhancementPrice::money(p, 5.0) != (100 * (p + 1) + 4) / 5 ? 1 : 0;
        weaponAbove += EnhancementPrice::money(p, 9.0) != (100 * (p + 1) + 8) / 9 ? 1 : 0;
        materialsAbove += EnhancementPrice::materials(p, 5.0) != (p + 1 + 4) / 5 ? 1 : 0;
        materialsAbove += EnhancementPrice::materials(p, 9.0) != (p + 1 + 8) / 9 ? 1 : 0;
    }
    // Multiplying by 100 before dividing would be tidier but change these 71 prices.
    EXPECT_EQ(armorAbove, 71);
    EXPECT_EQ(weaponAbove, 0);
    EXPECT_EQ(materialsAbove, 0);
}

}  // namespace
