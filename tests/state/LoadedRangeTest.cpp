/*
 * Checks what loading does with stored numbers outside the allowed range. The tests write plist
 * files through the fixture, call load and compare both the values read back and the log lines. A
 * number out of range is moved to the nearest limit and reported once, and list records that match
 * no table row, or repeat one, are dropped. The range check must see the full 64-bit number,
 * because a wrapped value could land inside the range and pass unnoticed.
 */
#include <functional>

#include "StateFixture.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

constexpr std::int64_t kBeyond32Bits = (std::int64_t{1} << 32) + 5;  // read as 5 by a 32-bit narrowing

class LoadedRangeTest : public StateTest {};

Value record(std::initializer_list<std::pair<const std::string, Value>> fields) {
    return Value(ValueMap(fields));
}

}  // namespace

// Out-of-range values used to reach the formulas as stored, and integers beyond 32 bits wrapped silently.
TEST_F(LoadedRangeTest, DataFileValuesAreHeldToTheirRangesWithOneLineEach) {
    // A case stores one value under a key and names the getter and the limit expected from it. The
    // reader returns 64 bits because the money limit, 999999999999, does not fit in 32. For _lv,
    // 2^32 + 5 must give 200: narrowed first it would read as level 5, which is in range.
    const struct {
        const char* key;
        Value stored;
        std::function<std::int64_t(const DataManager*)> read;
        std::int64_t held;
    } cases[] = {
        {"_lv", Value(-5), [](const DataManager* d) { return d->getLv(); }, 1},
        {"_lv", Value(99999), [](const DataManager* d) { return d->getLv(); }, 200},
        {"_lv", Value(kBeyond32Bits), [](const DataManager* d) { return d->getLv(); }, 200},
        {"_exp", Value(-1), [](const DataManager* d) { return d->getExp(); }, 0},
        {"_exp", Value(kBeyond32Bits), [](const DataManager* d) { return d->getExp(); }, 2147483647},
        {"_money", Value("1000000000000"),
         [](const DataManager* d) { return static_cast<std::int64_t>(d->getMoney()); }, 999999999999},
        {"_smallRec", Value(-50), [](const DataManager* d) { return d->getItemNum(0); }, 0},
        {"_expBoost", Value(150), [](const DataManager* d) { return d->getItemNum(3); }, 99},
        {"_weaponEnhance", Value(10000), [](const DataManager* d) { return d->getItemNum(5); }, 9999},
        {"_armorEnhance", Value(-1), [](const DataManager* d) { return d->getItemNum(6); }, 0},
        {"_story2", Value(5), [](const DataManager* d) { return d->getStory(2); }, 1},
        {"_tutorial", Value(9), [](const DataManager* d) { return d->getTutorial(); }, 4},
        {"_review", Value(-3), [](const DataManager* d) { return d->getReview(); }, 0},
        {"_prevMode", Value(2), [](const DataManager* d) { return d->isPrevHardMode() ? 1 : 0; }, 1},
        {"_prevDungeon", Value(57), [](const DataManager* d) { return d->getPrevDungeon(); }, 2},
        {"_prevDungeon", Value(-1), [](const DataManager* d) { return d->getPrevDungeon(); }, 0},
        {"_expBoostTime", Value(std::int64_t{1} << 40),
         [](const DataManager* d) { return d->getExpBoostTime(); }, 2147483647},
        {"_popUpVersion", Value(-kBeyond32Bits), [](const DataManager* d) { return d->getPopUpVersion(); },
         -2147483647 - 1},
    };
    for (const auto& c : cases) {
        DataManager::resetInstance();
        // The base fields are in range, so an extra log line can be traced to the field under
        // test. The next line replaces the entry if the case uses the same key.
        ValueMap fields{{"_tutorial", Value(4)}, {"_lv", Value(12)}, {"_money", Value("500")}};
        fields[c.key] = c.stored;
        writeSave("data.plist", Value(fields));
        // Cleared just before load, so the line counts below cover this case alone.
        m_log.clear();
        data()->load();
        const std::string label = std::string(c.key) + " " + c.stored.asString();
        EXPECT_EQ(c.read(data()), c.held) << label;
        EXPECT_EQ(linesNaming(std::string("data.plist ") + c.key + ":"), 1) << label;
        EXPECT_EQ(linesNaming("held to"), 1) << label << ": the other fields are in range";
    }
}

TEST_F(LoadedRangeTest, ValuesInRangeLoadUnchangedAndSilently) {
    // The limits themselves are allowed: level 200, 99 boosts, 9999 enhancements and plus 999 sit
    // exactly on the upper bound and must come through without a report.
    writeSave("data.plist", Value(ValueMap{{"_tutorial", Value(4)},
                                           {"_lv", Value(200)},
                                           {"_money", Value("999999999999")},
                                           {"_weaponEnhance", Value(9999)},
                                           {"_expBoost", Value(99)},
                                           {"_tutorial", Value(4)},
                                           {"_prevDungeon", Value(2)}}));
    writeSave(
        "equip.plist",
        Value(ValueVector{record(
            {{"_No", Value(1)}, {"_Attr", Value(3)}, {"_Plus", Value(999)}, {"_Type", Value("Weapon")}})}));
    data()->load();
    EXPECT_EQ(data()->getLv(), 200);
    EXPECT_EQ(data()->getMoney(), 999999999999u);
    EXPECT_EQ(data()->getItemNum(5), 9999);
    EXPECT_EQ(data()->getGotWeapon(), (std::vector<Gear>{{GearKind::Weapon, 1, 3, 999}}));
    EXPECT_EQ(linesNaming("held to"), 0);
}

TEST_F(LoadedRangeTest, EquipmentPlusAndAttributeAreHeldToTheirRanges) {
    // The first record breaks two ranges and the second three, which makes the five lines expected
    // below. The second record's number is held to 2147483647 instead of wrapping to 5, and the
    // record is kept.
    writeSave(
        "equip.plist",
        Value(ValueVector{
            record(
                {{"_No", Value(1)}, {"_Attr", Value(9)}, {"_Plus", Value(5000)}, {"_Type", Value("Weapon")}}),
            record({{"_No", Value(kBeyond32Bits)},
                    {"_Attr", Value(-1)},
                    {"_Plus", Value(-3)},
                    {"_Type", Value("Armor")}}),
        }));
    data()->load();
    EXPECT_EQ(data()->getGotWeapon(), (std::vector<Gear>{{GearKind::Weapon, 1, 3, 999}}));
    EXPECT_EQ(data()->getGotArmor(),
              (std::vector<Gear>{{GearKind::Armor, 2147483647, 0, 0}, {GearKind::Armor, 0, 0, 0}}))
        << "the equipped starting armor is owned again";
    EXPECT_EQ(linesNaming("equip.plist element 0 _Attr:"), 1);
    EXPECT_EQ(linesNaming("equip.plist element 0 _Plus:"), 1);
    EXPECT_EQ(linesNaming("equip.plist element 1 _No:"), 1);
    EXPECT_EQ(linesNaming("equip.plist element 1 _Attr:"), 1);
    EXPECT_EQ(linesNaming("equip.plist element 1 _Plus:"), 1);
    EXPECT_EQ(linesNaming("held to"), 5);
}

// Records for ids the tables do not have (or a second record for one) used to shift every later record off
// its row, so a dungeon could never be marked cleared again.
TEST_F(LoadedRangeTest, ListRecordsFitTheTableRowsWithFlagsAndCountsHeld) {
    using Dungeon = DataManager::DungeonClear;
    // The dungeon table has rows 0 to 2. Record 57 matches none and goes; of the two for dungeon 0
    // the first is kept, without merging the hard flag of the second; dungeon 1 has no record and
    // gets a zeroed one. The result is in row order, not file order.
    writeSave("DungeonData.plist",
              Value(ValueVector{
                  record({{"_no", Value(57)}, {"_normal", Value(1)}, {"_hard", Value(1)}}),
                  record({{"_no", Value(2)}, {"_normal", Value(5)}, {"_hard", Value(-1)}}),
                  record({{"_no", Value(0)}, {"_normal", Value(1)}, {"_hard", Value(0)}}),
                  record({{"_no", Value(0)}, {"_normal", Value(0)}, {"_hard", Value(1)}}),
              }));
    writeSave("MonsterData.plist",
              Value(ValueVector{
                  record({{"_no", Value(3)}, {"_state", Value(9)}, {"_kill", Value(std::int64_t{1} << 35)}}),
                  record({{"_no", Value(-1)}, {"_state", Value(1)}, {"_kill", Value(1)}}),
                  record({{"_no", Value(1)}, {"_state", Value(1)}, {"_kill", Value(-4)}}),
              }));
    data()->load();
    EXPECT_EQ(data()->getDungeonClears(), (std::vector<Dungeon>{{0, 1, 0}, {1, 0, 0}, {2, 1, 0}}));
    // Monster 3 is first in the file but last here, with state 9 held to 2 and 2^35 kills to
    // 2147483647. Rows 0 and 2, absent from the file, are filled with zeros.
    EXPECT_EQ(data()->getMonsterDataList(),
              (std::vector<MonsterData>{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 2, 2147483647}}));
    EXPECT_TRUE(logged("DungeonData.plist: dropped the record of 57, not a row of the table"));
    EXPECT_TRUE(logged("DungeonData.plist: dropped a second record of 0"));
    EXPECT_TRUE(logged("MonsterData.plist: dropped the record of -1, not a row of the table"));
    // The element index counts positions in the file, so dungeon 2 is still element 1 although the
    // record before it was dropped.
    EXPECT_EQ(linesNaming("DungeonData.plist element 1 _normal:"), 1);
    EXPECT_EQ(linesNaming("DungeonData.plist element 1 _hard:"), 1);
    EXPECT_EQ(linesNaming("MonsterData.plist element 0 _state:"), 1);
    EXPECT_EQ(linesNaming("MonsterData.plist element 0 _kill:"), 1);
    EXPECT_EQ(linesNaming("MonsterData.plist element 2 _kill:"), 1);
    // Row 1 had no record in the file, so this shows that a filled-in row can be updated and read
    // back.
    data()->setDungeonClear(1, true);
    EXPECT_TRUE(data()->isDungeonClear(1, true));
}
