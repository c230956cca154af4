/*
 * Exercises the list of owned gear directly, without loading anything. A piece is found by its
 * kind and row number together, so weapon 1 and armor 1 are separate, and the order in which
 * pieces were added is kept. Looking up a piece that is not owned gives a zero record, and editing
 * one leaves the list as it was.
 */
#include <gtest/gtest.h>

#include <limits>

#include "state/GearInventory.h"

// The owned gear on its own: no tables, no save.

TEST(GearInventory, KeepsEachKindApartInTheOrderGot) {
    GearInventory gear;
    gear.add({GearKind::Weapon, 3, 1, 5});
    gear.add({GearKind::Armor, 3, 2, 7});
    gear.add({GearKind::Weapon, 1, 0, 0});
    EXPECT_EQ(gear.owned(GearKind::Weapon),
              (std::vector<Gear>{{GearKind::Weapon, 3, 1, 5}, {GearKind::Weapon, 1, 0, 0}}));
    EXPECT_EQ(gear.count(GearKind::Armor), 1);
    EXPECT_FALSE(gear.isNew(GearKind::Armor, 3));
    EXPECT_TRUE(gear.isNew(GearKind::Armor, 1)) << "weapon 1 is owned, armor 1 is not";
    EXPECT_EQ(gear.piece(GearKind::Armor, 3), (Gear{GearKind::Armor, 3, 2, 7}));
    EXPECT_EQ(gear.piece(GearKind::Armor, 9), (Gear{GearKind::Armor, 0, 0, 0}))
        << "a zero record of the kind";
}

TEST(GearInventory, ChangeAndEnhanceTouchOnlyTheOwnedPieceOfThatKind) {
    GearInventory gear;
    gear.add({GearKind::Weapon, 2, 0, 10});
    gear.add({GearKind::Armor, 2, 0, 10});
    gear.change({GearKind::Weapon, 2, 3, 4});
    gear.change({GearKind::Weapon, 5, 3, 4});
    // enhance adds to the plus where change replaces the record: 10 + 985 gives 995, still below
    // the cap.
    gear.enhance(GearKind::Armor, 2, 985);
    gear.enhance(GearKind::Armor, 7, 1);
    EXPECT_EQ(gear.piece(GearKind::Weapon, 2), (Gear{GearKind::Weapon, 2, 3, 4}));
    EXPECT_EQ(gear.piece(GearKind::Armor, 2), (Gear{GearKind::Armor, 2, 0, 995}));
    EXPECT_EQ(gear.count(GearKind::Weapon), 1) << "changing a piece not owned adds nothing";
    EXPECT_FALSE(gear.isMaxEnhance(GearKind::Armor, 2));

    // 995 plus the largest 32-bit value does not fit in 32 bits, so the cap has to apply before a
    // 32-bit sum could wrap.
    gear.enhance(GearKind::Armor, 2, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(gear.piece(GearKind::Armor, 2).plus, GearInventory::kMaxPlus) << "held to the cap, no overflow";
    EXPECT_TRUE(gear.isMaxEnhance(GearKind::Armor, 2));
    EXPECT_FALSE(gear.isMaxEnhance(GearKind::Weapon, 2));
    EXPECT_FALSE(gear.isMaxEnhance(GearKind::Weapon, 8)) << "a piece not owned is not at the cap";
}

TEST(GearInventory, SecondRecordsOfARowGoAndTheFirstStays) {
    GearInventory gear;
    gear.add({GearKind::Weapon, 1, 1, 1});
    gear.add({GearKind::Weapon, 1, 2, 2});
    gear.add({GearKind::Armor, 1, 3, 3});
    gear.add({GearKind::Weapon, 0, 0, 0});
    gear.add({GearKind::Weapon, 1, 3, 3});
    // The result counts removed records by kind, weapons first. Two later records of weapon 1 go,
    // while row 0 is a record of its own and stays.
    EXPECT_EQ(gear.dropSecondRecords(), (std::array<int, 2>{2, 0}));
    EXPECT_EQ(gear.owned(GearKind::Weapon),
              (std::vector<Gear>{{GearKind::Weapon, 1, 1, 1}, {GearKind::Weapon, 0, 0, 0}}));
    EXPECT_EQ(gear.count(GearKind::Armor), 1) << "the same row in the other kind is not a second record";
}
