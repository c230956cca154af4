/*
 * Takes a state through SaveFormat::write and SaveFormat::read and compares both ends. The values
 * written go into a fresh DataManager one file at a time, and writing that state again must give
 * the same first file.
 */
#include <gtest/gtest.h>

#include <string>

#include "StateFixture.h"
#include "state/SaveFormat.h"

using engine::Value;
using engine::ValueMap;

// The format on its own, without files: what is written reads back as the same state, the gear listed
// weapons first.
TEST_F(StateTest, WhatIsWrittenReadsBackIntoTheSameState) {
    data()->load();
    // Does not fit in 32 bits, so a narrower type anywhere on the way would show.
    data()->addMoney(123456789012ULL);
    data()->addRepaymentHard(777);
    data()->addItem(5, 40);
    data()->setStory(3);
    // Added before the weapon on purpose: the list below still has weapons first. The two pieces
    // numbered 0 were not added here but belong to the state already.
    data()->addNewGear({GearKind::Armor, 2, 1, 3});
    data()->addNewGear({GearKind::Weapon, 1, 3, 998});
    const auto files = SaveFormat::write(*data());
    std::vector<std::string> pieces;
    for (const Value& element : files[1].asValueVector()) {
        const ValueMap& piece = element.asValueMap();
        pieces.push_back(piece.at("_Type").asString() + " " + std::to_string(piece.at("_No").asInt()));
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"Weapon 0", "Weapon 1", "Armor 0", "Armor 2"}));

    // Without a fresh instance the old values would still be there and hide a field that read()
    // misses.
    DataManager::resetInstance();
    for (std::size_t i = 0; i < SaveFormat::kFileCount; ++i) {
        LoadFindings findings{SaveFormat::files()[i].name};
        SaveFormat::read(i, files[i], *data(), findings);
        EXPECT_FALSE(findings.damaged) << findings.file;
        // Held counts the values moved into their range; a value written by the game itself must
        // need none of that.
        EXPECT_EQ(findings.held, 0) << findings.file;
    }
    EXPECT_EQ(data()->getMoney(), 123456789012ULL);
    EXPECT_EQ(data()->getRepaymentDebtHard(), 777u);
    EXPECT_EQ(data()->getItemNum(5), 40);
    EXPECT_TRUE(data()->isStory(3));
    EXPECT_EQ(data()->getWeapon(1), (Gear{GearKind::Weapon, 1, 3, 998}));
    EXPECT_EQ(SaveFormat::write(*data())[0], files[0]);
}
