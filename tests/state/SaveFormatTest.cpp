#include <gtest/gtest.h>

#include <set>
#include <string>

#include "StateFixture.h"
#include "state/SaveFormat.h"

using engine::Value;
using engine::ValueMap;

// The keys of "data.plist" are the file's format: a save from any earlier version reads by them, so none
// may be renamed or lost.
TEST_F(StateTest, TheDataFileHoldsExactlyItsKeysAndTheGearListsWeaponsFirst) {
    data()->load();
    data()->addNewGear({GearKind::Armor, 2, 1, 3});
    data()->addNewGear({GearKind::Weapon, 4, 2, 5});
    const auto files = SaveFormat::write(*data());

    std::set<std::string> keys;
    for (const auto& [key, value] : files[0].asValueMap()) keys.insert(key);
    const std::set<std::string> expected = {"_lv",
                                            "_exp",
                                            "_totalExp",
                                            "_money",
                                            "_totalMoney",
                                            "_prevDungeon",
                                            "_prevMode",
                                            "_expBoostTime",
                                            "_moneyBoostTime",
                                            "_expBoostAdTime",
                                            "_moneyBoostAdTime",
                                            "_tutorial",
                                            "_backgroundTime",
                                            "_repayment",
                                            "_repaymentHard",
                                            "_review",
                                            "_popUpVersion",
                                            "_ending",
                                            "_weapon",
                                            "_armor",
                                            "_smallRec",
                                            "_midRec",
                                            "_bigRec",
                                            "_expBoost",
                                            "_moneyBoost",
                                            "_weaponEnhance",
                                            "_armorEnhance",
                                            "_story0",
                                            "_story1",
                                            "_story2",
                                            "_story3",
                                            "_story4",
                                            "_story5",
                                            "_story6",
                                            "_story7",
                                            "_story8",
                                            "_story9",
                                            "_story10"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(files[0].asValueMap().at("_money").getType(), Value::Type::String)
        << "amounts are decimal text";

    std::vector<std::string> pieces;
    for (const Value& element : files[1].asValueVector()) {
        const ValueMap& piece = element.asValueMap();
        pieces.push_back(piece.at("_Type").asString() + " " + std::to_string(piece.at("_No").asInt()));
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"Weapon 0", "Weapon 4", "Armor 0", "Armor 2"}));
}

TEST_F(StateTest, WhatIsWrittenReadsBackIntoTheSameState) {
    data()->load();
    data()->addMoney(123456789012ULL);
    data()->addRepaymentHard(777);
    data()->addItem(5, 40);
    data()->setStory(3);
    data()->addNewGear({GearKind::Weapon, 1, 3, 998});
    const auto files = SaveFormat::write(*data());

    DataManager::resetInstance();
    for (std::size_t i = 0; i < SaveFormat::kFileCount; ++i) {
        LoadFindings findings{SaveFormat::files()[i].name};
        SaveFormat::read(i, files[i], *data(), findings);
        EXPECT_FALSE(findings.damaged) << findings.file;
        EXPECT_EQ(findings.held, 0) << findings.file;
    }
    EXPECT_EQ(data()->getMoney(), 123456789012ULL);
    EXPECT_EQ(data()->getRepaymentDebtHard(), 777u);
    EXPECT_EQ(data()->getItemNum(5), 40);
    EXPECT_TRUE(data()->isStory(3));
    EXPECT_EQ(data()->getWeapon(1), (Gear{GearKind::Weapon, 1, 3, 998}));
    EXPECT_EQ(SaveFormat::write(*data())[0], files[0]);
}
