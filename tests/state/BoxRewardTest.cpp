/*
 * Checks what opening a reward box does to the save, how gear power is worked out and how many
 * dungeons are listed. BoxReward::grant() applies the drop at once and returns a record of it; for
 * gear already owned, swapForDrop() can afterwards replace the kept piece with the dropped one.
 * The box tests therefore look at both the returned record and the save.
 */
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "state/BoxReward.h"
#include "state/DungeonListing.h"
#include "state/Gear.h"

// A new game owns weapon 0 and armor 0 of the fixture tables (Atk 12, Def 5), both with plus 0.

TEST_F(StateTest, MoneyAndItemBoxesRecordTheFiguresBeforeAndAfter) {
    data()->load();
    data()->addMoney(100);
    const BoxReward money = BoxReward::grant({DropKind::Money, 250, 0, 0});
    EXPECT_EQ(money.kind, BoxReward::Kind::Money);
    EXPECT_EQ(money.moneyBefore, 100u);
    EXPECT_EQ(money.moneyAfter, 350u);
    EXPECT_EQ(BoxReward::grant({DropKind::Money, -5, 0, 0}).moneyAfter, 350u)
        << "a negative amount gives nothing";

    data()->addItem(2, 98);
    // The drop's fields depend on its kind: for money the second is the amount, but here it is the
    // item number and the last is the count. 98 + 3 would be 101, so the stock stops at 99.
    const BoxReward item = BoxReward::grant({DropKind::Item, 2, 0, 3});
    EXPECT_EQ(item.kind, BoxReward::Kind::Item);
    EXPECT_EQ(item.itemsBefore, 98);
    EXPECT_EQ(item.itemsAfter, 99) << "held to the stock limit";
}

TEST_F(StateTest, NewGearIsAddedAndOwnedGearIsKeptWithItsPlusGrown) {
    data()->load();
    const BoxReward fresh = BoxReward::grant({DropKind::Weapon, 2, 1, 4});
    EXPECT_EQ(fresh.kind, BoxReward::Kind::NewGear);
    EXPECT_EQ(data()->getWeapon(2), (Gear{GearKind::Weapon, 2, 1, 4}));

    const BoxReward kept = BoxReward::grant({DropKind::Armor, 0, 3, 6});
    EXPECT_EQ(kept.kind, BoxReward::Kind::OwnedGear);
    EXPECT_EQ(kept.owned, (Gear{GearKind::Armor, 0, 0, 0})) << "the owned copy as it was";
    EXPECT_EQ(data()->getArmor(0), (Gear{GearKind::Armor, 0, 0, 7}))
        << "kept: own attribute, plus grows by the drop's and 1";

    // Swapping puts in the drop's attribute and plus as they are, so the plus goes from the grown
    // 7 to 6.
    kept.swapForDrop();
    EXPECT_EQ(data()->getArmor(0), (Gear{GearKind::Armor, 0, 3, 6})) << "swapped: the drop's values";
    fresh.swapForDrop();
    EXPECT_EQ(data()->getWeapon(2), (Gear{GearKind::Weapon, 2, 1, 4})) << "a new piece has nothing to swap";
}

TEST_F(StateTest, GearPowerCountsANinthOfThePlusAndTheWornPieceIsTheEquippedOne) {
    data()->load();
    EXPECT_EQ((Gear{GearKind::Weapon, 0, 0, 0}).power(), 12);
    // 18 / 9 adds 2 to the base of 12.
    EXPECT_EQ((Gear{GearKind::Weapon, 0, 0, 18}).power(), 14);
    EXPECT_EQ((Gear{GearKind::Armor, 1, 0, 9}).power(), 10);

    data()->addNewGear({GearKind::Weapon, 1, 2, 27});
    data()->setWeapon(1);
    EXPECT_EQ(Gear::worn(GearKind::Weapon), (Gear{GearKind::Weapon, 1, 2, 27}));
    EXPECT_EQ(Gear::worn(GearKind::Armor), (Gear{GearKind::Armor, 0, 0, 0}));
}

TEST(DungeonListing, ListsTheClearedAndTheNextUpToFifteen) {
    struct Case {
        int cleared, dungeons, listed;
    };
    // The count is the cleared dungeons plus one, held to 15 and to the number that exist: 20
    // cleared of 30 gives 15, and 5 cleared of 3 gives 3.
    for (const Case& c : {Case{0, 15, 1}, Case{2, 15, 3}, Case{14, 30, 15}, Case{20, 30, 15}, Case{5, 3, 3}})
        EXPECT_EQ(DungeonListing::listedCount(c.cleared, c.dungeons), c.listed)
            << c.cleared << " cleared of " << c.dungeons;
}
