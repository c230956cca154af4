/*
 * Checks how the game state held by DataManager travels to its four plist files and back. A
 * typical test loads, changes memory through the setters, saves, and then either reads the raw
 * file or calls restart() and compares the values loaded again. Others write a save file by hand
 * before load(), to show how old, odd or damaged content is taken and when a backup or a starting
 * value steps in. Where the state alone cannot tell two paths apart, the lines gathered in m_log
 * or the recovery value of the load decide. Setters change memory only, so what a test expects on
 * disk depends on where it places save().
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>

#include "StateFixture.h"
#include "state/SaveTransaction.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

using Dungeon = DataManager::DungeonClear;

// A null type leaves the "_Type" key out of the record altogether, so passing Value() tests an
// absent key and not a key with a null value.
Value equipElement(int no, int attr, int plus, const Value& type) {
    ValueMap map{{"_No", Value(no)}, {"_Attr", Value(attr)}, {"_Plus", Value(plus)}};
    if (!type.isNull()) map.emplace("_Type", type);
    return Value(map);
}

// A state with something in every field and list, so a lost or swapped field shows.
void fillEverything(DataManager* d) {
    // Call load() first: the dungeon and monster setters below act only on rows that exist, and a
    // number without a row changes nothing.
    d->setLv(42);
    d->addExp(17);
    // This is the ceiling for held gold, and it does not fit 32 bits, so a save that narrowed the
    // amount would show.
    d->addMoney(999999999999ULL);
    d->setPrevDungeon(2, true);
    // The first, a middle and the last of the eleven flags; the gaps between them reveal flags
    // that shift by one.
    d->setStory(0);
    d->setStory(3);
    d->setStory(10);
    // The clock moves one second between the five time stamps, which gives them the values kNow to
    // kNow + 4. With equal stamps, two fields swapped in the file would go unnoticed. The clock
    // stays at kNow + 4 afterwards, and the tests count from there.
    d->setExpBoostTime();
    platform::Clock::advance(1);
    d->setMoneyBoostTime();
    platform::Clock::advance(1);
    d->setExpBoostAdTime();
    platform::Clock::advance(1);
    d->setMoneyBoostAdTime();
    platform::Clock::advance(1);
    d->setGoodAdTime();
    d->addTutorial();
    d->addTutorial();
    d->addRepaymentNormal(120000000ULL);
    // Above 4,294,967,295, so this amount too needs more than 32 bits.
    d->addRepaymentHard(5000000000ULL);
    d->setReview();
    d->setPopUpVersion(7);
    d->setWeapon(2);
    d->setArmor(1);
    // Item 0 gets 1, item 6 gets 7: the counts all differ and none is zero, so a swapped or
    // dropped item cannot pass.
    for (int id = 0; id < 7; ++id) d->addItem(id, id + 1);
    d->addNewGear({GearKind::Weapon, 2, 3, 45});
    d->addNewGear({GearKind::Armor, 1, 2, 6});
    d->setDungeonClear(1, false);
    d->setDungeonClear(2, true);
    d->setMonsterDataState(3, 2);
    d->addMonsterKill(3);
    d->addMonsterKill(3);
}

}  // namespace

TEST_F(StateTest, FirstRunStartsANewGameFromTheTables) {
    // Set to a nonzero value beforehand, so the check further down can show that a first run
    // resets it.
    engine::UserDefault::getInstance().setIntegerForKey("modeKey", 1);
    data()->load();

    // With no equipment file the player owns piece 0 of both kinds, with attribute and plus at
    // zero. Dungeons and monsters get one zero row for each table entry: three and four here.
    EXPECT_EQ(data()->getGotWeapon(), (std::vector<Gear>{{GearKind::Weapon, 0, 0, 0}}));
    EXPECT_EQ(data()->getGotArmor(), (std::vector<Gear>{{GearKind::Armor, 0, 0, 0}}));
    EXPECT_EQ(data()->getDungeonClears(), (std::vector<Dungeon>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(data()->getMonsterDataList(),
              (std::vector<MonsterData>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(data()->getLv(), 1);
    EXPECT_EQ(data()->getMoney(), 0u);
    EXPECT_EQ(data()->getTutorial(), 0);
    // The default passed here is 1, so a key that was merely removed would read as 1 and fail;
    // load() has to store the 0.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("modeKey", 1), 0);
    // Comparing the whole log fixes the order of loading: data, equipment, dungeons, monsters.
    // "empty" follows the last two because their lists had to be started from the tables.
    EXPECT_EQ(m_log, (std::vector<std::string>{"load", "load equip", "load dungeon data", "empty",
                                               "load monster data", "empty"}));
    EXPECT_FALSE(std::filesystem::exists(savePath("data.plist"))) << "nothing is written before save()";
}

TEST_F(StateTest, EveryFieldAndListSurvivesASaveAndARestart) {
    data()->load();
    fillEverything(data());
    // A copy by value holds the old state apart from the live instance; data() has to be asked
    // again after restart().
    const DataManager before = *data();
    data()->save();
    restart();

    const DataManager* after = data();
    EXPECT_EQ(after->getLv(), before.getLv());
    EXPECT_EQ(after->getExp(), before.getExp());
    EXPECT_EQ(after->getTotalExp(), before.getTotalExp());
    EXPECT_EQ(after->getMoney(), 999999999999ULL);
    EXPECT_EQ(after->getTotalMoney(), 999999999999ULL);
    EXPECT_EQ(after->getPrevDungeon(), 2);
    EXPECT_TRUE(after->isPrevHardMode());
    for (int i = 0; i < 11; ++i) EXPECT_EQ(after->getStory(i), before.getStory(i)) << "story " << i;
    // These offsets follow the one second steps in fillEverything, so a stamp read into the wrong
    // field is off by at least a second.
    EXPECT_EQ(after->getExpBoostTime(), kNow);
    EXPECT_EQ(after->getMoneyBoostTime(), kNow + 1);
    EXPECT_EQ(after->getExpBoostAdTime(), kNow + 2);
    EXPECT_EQ(after->getMoneyBoostAdTime(), kNow + 3);
    EXPECT_EQ(after->getTutorial(), 2);
    EXPECT_EQ(after->getRepaymentDebtNormal(), 120000000ULL);
    EXPECT_EQ(after->getRepaymentDebtHard(), 5000000000ULL);
    EXPECT_EQ(after->getReview(), 1);
    EXPECT_EQ(after->getPopUpVersion(), 7);
    EXPECT_EQ(after->getWeapon(), 2);
    EXPECT_EQ(after->getArmor(), 1);
    for (int id = 0; id < 7; ++id) EXPECT_EQ(after->getItemNum(id), id + 1) << "item " << id;
    EXPECT_EQ(after->getGotWeapon(), before.getGotWeapon());
    EXPECT_EQ(after->getGotArmor(), before.getGotArmor());
    EXPECT_EQ(after->getDungeonClears(), before.getDungeonClears());
    EXPECT_EQ(after->getMonsterDataList(), before.getMonsterDataList());
    // The background stamp was set at kNow + 4 and is seen here through its effect: the answer is
    // still no after 299 seconds and yes from 300 on. Both sides of the boundary together pin the
    // stored time to the second.
    platform::Clock::set(kNow + 4 + 299);
    EXPECT_FALSE(after->isGoodAd()) << "the background time came back too";
    platform::Clock::set(kNow + 4 + 300);
    EXPECT_TRUE(after->isGoodAd());
}

TEST_F(StateTest, DataFileHasExactlyTheKnownKeysWithAmountsAsText) {
    data()->load();
    data()->addMoney(999999999999ULL);
    data()->save();
    const ValueMap file = readSaveMap("data.plist");
    // The 27 are the four text amounts and the 23 integers named below without the stories; the 11
    // are the story flags, of which the first and the last are looked up by name. A key added to
    // or taken out of the save changes this sum, so the test must change along with the file
    // format.
    EXPECT_EQ(file.size(), 27u + 11u);
    for (const char* key : {"_money", "_totalMoney", "_repayment", "_repaymentHard"})
        EXPECT_EQ(file.at(key).getType(), Value::Type::String) << key;
    // Amounts are kept as decimal text, digits only, with no separators.
    EXPECT_EQ(file.at("_money").asString(), "999999999999");
    for (const char* key : {"_lv",
                            "_exp",
                            "_totalExp",
                            "_prevDungeon",
                            "_prevMode",
                            "_expBoostTime",
                            "_moneyBoostTime",
                            "_expBoostAdTime",
                            "_moneyBoostAdTime",
                            "_tutorial",
                            "_backgroundTime",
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
                            "_story10"})
        EXPECT_EQ(file.at(key).getType(), Value::Type::Integer) << key;
}

TEST_F(StateTest, ListFilesHaveTheirShapes) {
    data()->load();
    // Number, attribute and plus differ from one another, so two swapped keys in the record would
    // be caught.
    data()->addNewGear({GearKind::Weapon, 1, 2, 3});
    data()->save();
    const ValueVector equip = readSaveVector("equip.plist");
    // Two starting pieces plus the one added. Both kinds share one list, weapons first, so the new
    // weapon comes before the starting armor even though it was added later.
    ASSERT_EQ(equip.size(), 3u);
    EXPECT_EQ(equip[0], equipElement(0, 0, 0, Value("Weapon")));
    EXPECT_EQ(equip[1], equipElement(1, 2, 3, Value("Weapon")));
    EXPECT_EQ(equip[2], equipElement(0, 0, 0, Value("Armor")));
    const ValueVector dungeons = readSaveVector("DungeonData.plist");
    ASSERT_EQ(dungeons.size(), 3u);
    // The last row is the one compared, which also shows that a row's position equals its "_no".
    EXPECT_EQ(dungeons[2], Value(ValueMap{{"_no", Value(2)}, {"_normal", Value(0)}, {"_hard", Value(0)}}));
    const ValueVector monsters = readSaveVector("MonsterData.plist");
    ASSERT_EQ(monsters.size(), 4u);
    EXPECT_EQ(monsters[3], Value(ValueMap{{"_no", Value(3)}, {"_state", Value(0)}, {"_kill", Value(0)}}));
}

TEST_F(StateTest, SaveLogsEachFileInOrder) {
    data()->load();
    // Drops the lines written by load(), since the comparison below covers the whole log and not
    // just a part of it.
    m_log.clear();
    data()->save();
    // Data and equipment announce themselves with a line of their own, while the dungeon and
    // monster files show up only by their paths. A changed order of files or an extra message
    // fails this test.
    const std::vector<std::string> expected{"save",
                                            "data file path: " + savePath("data.plist"),
                                            "save equip",
                                            "data file path: " + savePath("equip.plist"),
                                            "data file path: " + savePath("DungeonData.plist"),
                                            "data file path: " + savePath("MonsterData.plist")};
    EXPECT_EQ(m_log, expected);
}

// Each file used to be written on its own, so a failure in the middle left the four files at different
// saves. Now nothing is written unless all four are.
TEST_F(StateTest, AFailedCommitWritesNoFileAndSaysWhy) {
    data()->load();
    data()->addMoney(100);
    // A good save first, so the files hold 100 and there is an older state that the failed save
    // must leave in place.
    ASSERT_TRUE(data()->save());
    // The hook answers true only for paths containing "equip" and false for the others. A false
    // answer stops the commit, and the save as a whole must then report failure.
    engine::FileUtils::getInstance().setBeforeCommitHook(
        [](const std::string& path) { return path.find("equip") != std::string::npos; });
    data()->addMoney(900);
    m_log.clear();
    EXPECT_FALSE(data()->save());
    EXPECT_TRUE(logged("save failed..."));
    EXPECT_FALSE(logged("data file path")) << "no file reported as written";
    // Memory holds 100 + 900 = 1000 while the file still says 100. The failed save must neither
    // roll back what the player earned nor let part of it reach the disk.
    EXPECT_EQ(data()->getMoney(), 1000u) << "memory untouched";
    EXPECT_EQ(readSaveMap("data.plist").at("_money").asString(), "100");
}

TEST_F(StateTest, EquipmentTypeDecidesWeaponOrArmor) {
    struct Case {
        Value type;
        bool weapon;
    };
    // Only the exact text "Weapon" makes a weapon. Other case, a trailing space, empty text, a
    // number and a missing key all end up as armor, so no record is dropped for its type.
    const Case cases[] = {{Value("Weapon"), true},   {Value("Armor"), false}, {Value("weapon"), false},
                          {Value("Weapon "), false}, {Value(""), false},      {Value(1), false},
                          {Value(), false}};
    for (const auto& c : cases) {
        // A fresh instance for each case keeps the gear loaded for the previous one out of the
        // comparison.
        DataManager::resetInstance();
        writeSave("equip.plist", Value(ValueVector{equipElement(2, 1, 5, c.type)}));
        data()->load();
        const std::string label = "type " + c.type.asString();
        if (c.weapon) {
            EXPECT_EQ(data()->getGotWeapon(), (std::vector<Gear>{{GearKind::Weapon, 2, 1, 5}})) << label;
            // The kind that gets no record from the file is given its starting piece, so neither
            // list is left empty.
            EXPECT_EQ(data()->getGotArmor(), (std::vector<Gear>{{GearKind::Armor, 0, 0, 0}})) << label;
        } else {
            // Only the first armor is compared, so this branch says nothing about how long the
            // armor list is.
            EXPECT_EQ(data()->getGotArmor().front(), (Gear{GearKind::Armor, 2, 1, 5})) << label;
            EXPECT_EQ(data()->getGotWeapon(), (std::vector<Gear>{{GearKind::Weapon, 0, 0, 0}})) << label;
        }
    }
}

TEST_F(StateTest, EquipmentElementsLackingNumbersReadAsZero) {
    // The record lacks "_Attr" and "_Plus", which read as 0. The text element adds no weapon;
    // whether it is skipped or read as a zero armor cannot be told from this result, as the
    // starting armor is all zeros too.
    writeSave("equip.plist", Value(ValueVector{Value(ValueMap{{"_Type", Value("Weapon")}, {"_No", Value(1)}}),
                                               Value("not a dictionary")}));
    data()->load();
    EXPECT_EQ(data()->getGotWeapon(), (std::vector<Gear>{{GearKind::Weapon, 1, 0, 0}}));
    EXPECT_EQ(data()->getGotArmor(), (std::vector<Gear>{{GearKind::Armor, 0, 0, 0}}));
}

TEST_F(StateTest, ASecondLoadDoesNotDuplicateLists) {
    data()->load();
    data()->addNewGear({GearKind::Weapon, 1, 0, 0});
    data()->save();
    restart();
    // Plain auto makes copies, so the later loads cannot change the lists they are compared with.
    const auto weapons = data()->getGotWeapon();
    const auto armor = data()->getGotArmor();
    const auto dungeons = data()->getDungeonClears();
    const auto monsters = data()->getMonsterDataList();
    // Loading twice more on the same instance: a load that appended to the lists instead of
    // replacing them would grow them here.
    data()->load();
    data()->load();
    EXPECT_EQ(data()->getGotWeapon(), weapons);
    EXPECT_EQ(data()->getGotArmor(), armor);
    EXPECT_EQ(data()->getDungeonClears(), dungeons);
    EXPECT_EQ(data()->getMonsterDataList(), monsters);
    // Guards the comparisons above: the starting weapon and the added one must really be there, or
    // equal but wrong lists could pass.
    EXPECT_EQ(weapons.size(), 2u);
}

// A later load used to reread only the data file and keep the lists in memory: two saves mixed.
TEST_F(StateTest, ALaterLoadReplacesMemoryWithTheWholeSaveNotADataFileOverOldLists) {
    data()->load();
    data()->save();
    ValueMap edited = readSaveMap("data.plist");
    // Both files are changed so that they fit only each other: the data file equips weapon 2, and
    // the new equipment file owns weapon 2 and no longer weapon 0.
    edited["_lv"] = Value(77);
    edited["_weapon"] = Value(2);
    writeSave("data.plist", Value(edited));
    writeSave("equip.plist", Value(ValueVector{equipElement(2, 0, 0, Value("Weapon")),
                                               equipElement(0, 0, 0, Value("Armor"))}));
    data()->load();
    EXPECT_EQ(data()->getLv(), 77);
    EXPECT_EQ(data()->getGotWeapon(), (std::vector<Gear>{{GearKind::Weapon, 2, 0, 0}}));
    // Had the old list stayed in memory, weapon 2 would not be an owned piece and the load would
    // have repaired it and reported ValuesHeld. None shows that both files were read as one save.
    EXPECT_EQ(data()->getLoadRecovery(), DataManager::Recovery::None);
}

TEST_F(StateTest, AnOlderFileLackingKeysLeavesThoseFieldsAlone) {
    struct Case {
        const char* missing;
        // set gives the field a value in memory and kept tells whether that value is still there
        // after the load.
        std::function<void(DataManager*)> set;
        std::function<bool(const DataManager*)> kept;
    };
    const Case cases[] = {
        {"_review", [](DataManager* d) { d->setReview(); },
         [](const DataManager* d) { return d->getReview() == 1; }},
        {"_money", [](DataManager* d) { d->addMoney(1234); },
         [](const DataManager* d) { return d->getMoney() == 1234; }},
        {"_story4", [](DataManager* d) { d->setStory(4); },
         [](const DataManager* d) { return d->isStory(4); }},
        {"_armorEnhance", [](DataManager* d) { d->addItem(6, 33); },
         [](const DataManager* d) { return d->getItemNum(6) == 33; }},
        {"_popUpVersion", [](DataManager* d) { d->setPopUpVersion(3); },
         [](const DataManager* d) { return d->getPopUpVersion() == 3; }},
    };
    // The order in this loop carries the test. The file is written without the key first, and the
    // setter runs after that with no save, so the value exists in memory alone. If load() replaced
    // a missing key with zero, the value would be gone.
    for (const auto& c : cases) {
        DataManager::resetInstance();
        data()->load();
        data()->save();
        ValueMap older = readSaveMap("data.plist");
        older.erase(c.missing);
        writeSave("data.plist", Value(older));
        c.set(data());
        data()->load();
        EXPECT_TRUE(c.kept(data())) << c.missing;
    }
}

TEST_F(StateTest, ListsSavedWithFewerTableRowsAreExtended) {
    // One saved row against three in the table, with its normal clear set, so that padding which
    // overwrote saved rows would show.
    writeSave(
        "DungeonData.plist",
        Value(ValueVector{Value(ValueMap{{"_no", Value(0)}, {"_normal", Value(1)}, {"_hard", Value(0)}})}));
    writeSave(
        "MonsterData.plist",
        Value(ValueVector{Value(ValueMap{{"_no", Value(0)}, {"_state", Value(2)}, {"_kill", Value(9)}}),
                          Value(ValueMap{{"_no", Value(1)}, {"_state", Value(1)}, {"_kill", Value(0)}})}));
    data()->load();
    // Saved rows keep their values and the missing ones are appended as zeros: dungeons 1 and 2,
    // monsters 2 and 3.
    EXPECT_EQ(data()->getDungeonClears(), (std::vector<Dungeon>{{0, 1, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(data()->getMonsterDataList(),
              (std::vector<MonsterData>{{0, 2, 9}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_FALSE(logged("empty")) << "an extended list is not a new game";
    // The appended rows must be usable and not only visible, as a setter ignores a dungeon that
    // has no row.
    data()->setDungeonClear(2, false);
    EXPECT_TRUE(data()->isDungeonClear(2, false));
    data()->save();
    EXPECT_EQ(readSaveVector("DungeonData.plist").size(), 3u);
    EXPECT_EQ(readSaveVector("MonsterData.plist").size(), 4u);
}

TEST_F(StateTest, AMissingTableNeverWipesTheSavedLists) {
    data()->load();
    data()->setDungeonClear(2, true);
    data()->save();
    // The table breaks only after a good save. The second save then has to write the rows held in
    // memory; rebuilding them from the table would store an empty list over the player's progress.
    overrideTable("data/Dungeon.plist", Value("not a table"));
    data()->save();
    EXPECT_EQ(readSaveVector("DungeonData.plist").size(), 3u);
    restart();
    EXPECT_TRUE(data()->isDungeonClear(2, true));
}

TEST_F(StateTest, ATruncatedDataFileGivesWayToItsBackup) {
    data()->load();
    data()->addMoney(5000);
    data()->save();
    // Raises the total to 10,000, so file and backup hold different amounts and the result tells
    // which one was read.
    data()->addMoney(5000);
    data()->save();  // the 5,000 G file is now the backup
    // Cuts the file short, as an unfinished write would, so it no longer parses.
    std::filesystem::resize_file(savePath("data.plist"), 200);
    // Read before restart(), because loading sets the damaged file aside under another name.
    const std::string damaged = *engine::FileUtils::getInstance().getStringFromFile(savePath("data.plist"));

    restart();
    // The answer is 5,000 and not 10,000: falling back costs the progress of the last save, but
    // not the whole game.
    EXPECT_EQ(data()->getMoney(), 5000u);
    EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(savePath("data.plist.corrupt")), damaged)
        << "the damaged file is kept aside, byte for byte";
    EXPECT_TRUE(logged("data.plist unreadable"));
    // Saving after a recovery must leave the ".corrupt" copy as it was and must write a data file
    // that loads again.
    data()->save();
    EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(savePath("data.plist.corrupt")), damaged);
    restart();
    EXPECT_EQ(data()->getMoney(), 5000u);
}

TEST_F(StateTest, DamagedListFilesAlsoFallBackToTheirBackups) {
    data()->load();
    data()->addNewGear({GearKind::Weapon, 2, 1, 1});
    data()->setMonsterDataState(1, 2);
    data()->save();
    // One save would leave the changes in the main files alone. The second moves them into the
    // backups too, which are what is left once the main files are overwritten below.
    data()->save();
    for (const char* name : {"equip.plist", "MonsterData.plist"})
        writeSaveText(name, "<?xml version=\"1.0\"?><plist><array><dict>");
    writeSave("DungeonData.plist", Value(ValueMap{}));  // parses, but is not a list
    restart();
    EXPECT_EQ(data()->getGotWeapon(),
              (std::vector<Gear>{{GearKind::Weapon, 0, 0, 0}, {GearKind::Weapon, 2, 1, 1}}));
    EXPECT_EQ(data()->getMonsterData(1).state, 2);
    EXPECT_EQ(data()->getDungeonClears().size(), 3u);
    // A file that parses but has the wrong shape is kept aside just like one that cannot be
    // parsed.
    for (const char* name : {"equip.plist", "MonsterData.plist", "DungeonData.plist"})
        EXPECT_TRUE(std::filesystem::exists(savePath(std::string(name) + ".corrupt"))) << name;
}

TEST_F(StateTest, ANewGameStartsOnlyWhenNeitherFileNorBackupReads) {
    // Both the file and its backup are unreadable, which is the condition for starting over at
    // level 1. The damaged file is still kept aside.
    writeSaveText("data.plist", "garbage");
    writeSaveText("data.plist.bak", "garbage too");
    data()->load();
    EXPECT_EQ(data()->getLv(), 1);
    EXPECT_TRUE(std::filesystem::exists(savePath("data.plist.corrupt")));
}

TEST_F(StateTest, AMissingFileWithABackupUsesTheBackup) {
    data()->load();
    data()->setLv(9);
    data()->save();
    data()->save();
    // Nothing is damaged here, the main file is simply absent. That must not be taken for a first
    // run as long as a backup exists.
    std::filesystem::remove(savePath("data.plist"));
    restart();
    EXPECT_EQ(data()->getLv(), 9);
}

TEST_F(StateTest, GarbageAmountKeepsTheCurrentValueAndTheRestLoads) {
    struct Case {
        Value money;
    };
    // An amount must be digits from start to end and fit 64 bits. This is stricter than
    // DataManager::stoull, which takes leading blanks and stops quietly at the first letter.
    // 18446744073709551616 is one more than the largest 64-bit value.
    const Case cases[] = {{Value("12abc")},
                          {Value("abc")},
                          {Value("")},
                          {Value("-5")},
                          {Value(" 7")},
                          {Value("18446744073709551616")},
                          {Value("99999999999999999999999")}};
    for (const auto& c : cases) {
        DataManager::resetInstance();
        // Cleared for each case, so the "_money" line looked for below must come from this load.
        m_log.clear();
        writeSave("data.plist", Value(ValueMap{{"_tutorial", Value(4)},
                                               {"_money", c.money},
                                               {"_lv", Value(12)},
                                               {"_totalMoney", Value("77")}}));
        // Puts 300 into both the held and the total gold before loading. The unreadable "_money"
        // leaves the 300 standing, while the good "_totalMoney" replaces its 300 with 77, so one
        // bad amount does not stop the other fields.
        data()->addMoney(300);
        data()->load();
        EXPECT_EQ(data()->getMoney(), 300u) << c.money.asString();
        EXPECT_EQ(data()->getTotalMoney(), 77u) << c.money.asString();
        EXPECT_EQ(data()->getLv(), 12) << c.money.asString();
        EXPECT_TRUE(logged("_money")) << c.money.asString();
    }
}

TEST_F(StateTest, AmountStoredAsAnIntegerStillReads) {
    // save() writes this amount as text, but a file that holds it as a number has to load as well.
    writeSave("data.plist", Value(ValueMap{{"_tutorial", Value(4)}, {"_money", Value(std::int64_t{4321})}}));
    data()->load();
    EXPECT_EQ(data()->getMoney(), 4321u);
}

// An equipped number naming no owned piece used to be wielded (a +1196 weapon never found) or charged for
// enhancements that changed nothing.
TEST_F(StateTest, AnEquippedPieceNotOwnedIsRepairedToTheBestOwnedOne) {
    struct Case {
        std::int32_t weapon;
        std::int32_t expected;
    };
    // Owned: weapons 0 and 1 (1 is the stronger), not 2.
    const Case cases[] = {{-1, 1}, {-2147483647 - 1, 1}, {2, 1}, {3, 1}, {2147483647, 1}, {0, 0}};
    // The cases include both ends of the 32-bit range; the lowest is written as a subtraction
    // because its positive counterpart does not fit an int. The last case equips weapon 0, which
    // is owned, and must stay although weapon 1 is stronger: the repair is for invalid choices
    // only.
    for (const Case& c : cases) {
        DataManager::resetInstance();
        m_log.clear();
        writeSave("data.plist", Value(ValueMap{{"_tutorial", Value(4)},
                                               {"_weapon", Value(c.weapon)},
                                               {"_lv", Value(30)},
                                               {"_money", Value("500")}}));
        writeSave("equip.plist", Value(ValueVector{equipElement(0, 0, 0, Value("Weapon")),
                                                   equipElement(1, 0, 2, Value("Weapon")),
                                                   equipElement(0, 0, 0, Value("Armor"))}));
        data()->load();
        EXPECT_EQ(data()->getWeapon(), c.expected) << c.weapon;
        // The repair touches the equipped number alone; level and gold from the same file are
        // kept.
        EXPECT_EQ(data()->getLv(), 30);
        EXPECT_EQ(data()->getMoney(), 500u);
        // The message must appear exactly when the number was changed, so a valid choice loads
        // without it.
        EXPECT_EQ(logged("the equipped weapon " + std::to_string(c.weapon) + " is not an owned piece"),
                  c.weapon != c.expected)
            << c.weapon;
        // The recovery value follows the same rule, which lets a caller learn that a loaded value
        // was not used as stored.
        EXPECT_EQ(data()->getLoadRecovery(),
                  c.weapon != c.expected ? DataManager::Recovery::ValuesHeld : DataManager::Recovery::None);
    }
}

TEST_F(StateTest, AnEquippedPieceWithNoOwnedPieceAtAllBecomesTheStartingOneOwned) {
    writeSave("data.plist", Value(ValueMap{{"_tutorial", Value(4)}, {"_armor", Value(7)}}));
    // The only armor in the file is number 9, and neither it nor the equipped 7 is accepted: the
    // load settles on the starting piece 0.
    writeSave("equip.plist", Value(ValueVector{equipElement(0, 0, 0, Value("Weapon")),
                                               equipElement(9, 0, 0, Value("Armor"))}));
    data()->load();
    EXPECT_EQ(data()->getArmor(), 0);
    // isNewArmor is true for pieces not owned yet, so false means that piece 0 was also added to
    // the owned list and not merely equipped.
    EXPECT_FALSE(data()->isNewArmor(0));
}

TEST_F(StateTest, EquippedFileNamesComeFromTheTables) {
    data()->load();
    // Neither piece has been added as gear. The setters take the number as given; the check
    // against owned pieces happens on loading.
    data()->setWeapon(2);
    data()->setArmor(1);
    EXPECT_EQ(data()->getWeaponFileName(), "dagger_02");
    EXPECT_EQ(data()->getArmorFileName(), "leather_01");
}

TEST_F(StateTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFiles) {
    data()->load();
    data()->addMoney(100);
    data()->save();
    // Refuses every file, which stands for a process that ends after preparing the new files and
    // before they take the place of the old ones.
    engine::FileUtils::getInstance().setBeforeCommitHook([](const std::string&) { return false; });
    data()->addMoney(900);
    data()->addNewGear({GearKind::Weapon, 1, 0, 0});
    data()->save();
    // Removed before restart(), so the refusal covers only the one save.
    engine::FileUtils::getInstance().setBeforeCommitHook(nullptr);
    restart();
    EXPECT_EQ(data()->getMoney(), 100u);
    // Only the starting weapon is left: gold and gear both fall back to the first save, so the
    // files still belong together.
    EXPECT_EQ(data()->gear().count(GearKind::Weapon), 1);
    // The old files must load directly; a recovery from backups could give the same values and
    // hide a damaged file.
    EXPECT_FALSE(logged("unreadable"));
}

TEST_F(StateTest, PythonPlistlibReadsTheSaveFilesWithTheSameValues) {
    data()->load();
    fillEverything(data());
    data()->save();
    // The script finds the save files through its own directory, so it has to be placed next to
    // them.
    const std::string script = m_save.file("check.py");
    // The stream is a temporary that closes at the end of this statement. The script is therefore
    // complete on disk before python3 is started.
    std::ofstream(script) << R"(
import plistlib, sys, os
d = os.path.dirname(sys.argv[0])
load = lambda n: plistlib.load(open(os.path.join(d, n), 'rb'))
data = load('data.plist')
print(data['_lv'], data['_exp'], data['_money'], data['_repaymentHard'], data['_story3'], data['_armorEnhance'],
      data['_prevMode'], data['_weapon'])
print([(e['_No'], e['_Attr'], e['_Plus'], e['_Type']) for e in load('equip.plist')])
print([(e['_no'], e['_normal'], e['_hard']) for e in load('DungeonData.plist')])
print([(e['_no'], e['_state'], e['_kill']) for e in load('MonsterData.plist')])
)";
    std::string output;
    // Error output is merged into the normal output, so a Python traceback appears in the failed
    // comparison. If the pipe cannot be opened, output stays empty and the test fails; a machine
    // without python3 fails it as well.
    if (FILE* pipe = ::popen(("python3 " + script + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        ::pclose(pipe);
    }
    // The values come from fillEverything. In the first line, for instance, 7 is the count of item
    // 6, the next 1 is the hard mode of the previous dungeon, and 2 is the equipped weapon.
    EXPECT_EQ(output,
              "42 17 999999999999 5000000000 1 7 1 2\n"
              "[(0, 0, 0, 'Weapon'), (2, 3, 45, 'Weapon'), (0, 0, 0, 'Armor'), (1, 2, 6, 'Armor')]\n"
              "[(0, 0, 0), (1, 1, 0), (2, 0, 1)]\n"
              "[(0, 0, 0), (1, 0, 0), (2, 0, 0), (3, 2, 2)]\n");
}

TEST_F(StateTest, SavingLeavesTheFourFilesTheirBackupsAndNoStagedFiles) {
    data()->load();
    data()->save();
    // The first save creates the files and the second turns them into backups, so both are needed
    // to see the full set of names.
    data()->save();
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(savePath("")))
        names.insert(entry.path().filename());
    // Comparing the exact set makes a leftover staged file fail as an extra name. The transaction
    // keeps a file of its own with a backup, next to the four save files and the UserDefault file.
    EXPECT_EQ(names, (std::set<std::string>{"data.plist", "data.plist.bak", "equip.plist", "equip.plist.bak",
                                            "DungeonData.plist", "DungeonData.plist.bak", "MonsterData.plist",
                                            "MonsterData.plist.bak", SaveTransaction::kSetName,
                                            std::string(SaveTransaction::kSetName) + ".bak",
                                            engine::UserDefault::kFileName}));
}

TEST(DataManagerStoull, ParsesLikeTheStandardAndNamesItsErrors) {
    struct Case {
        const char* text;
        unsigned long long value;
        std::size_t used;
        const char* error;
    };
    // used is the number of characters consumed, with leading blanks included: "  42" gives 4, and
    // "123abc" stops after 3. 18446744073709551615 is the largest value that fits, and one more is
    // a range error, not a wrapped result.
    const Case cases[] = {
        {"999999999999", 999999999999ULL, 12, nullptr},
        {"0", 0, 1, nullptr},
        {"18446744073709551615", 18446744073709551615ULL, 20, nullptr},
        {"123abc", 123, 3, nullptr},
        {"  42", 42, 4, nullptr},
        {"", 0, 0, "invalid"},
        {"abc", 0, 0, "invalid"},
        {"-", 0, 0, "invalid"},
        {"18446744073709551616", 0, 0, "range"},
        {"99999999999999999999999", 0, 0, "range"},
    };
    for (const auto& c : cases) {
        std::size_t used = 0;
        if (!c.error) {
            EXPECT_EQ(DataManager::stoull(c.text, &used, 10), c.value) << c.text;
            EXPECT_EQ(used, c.used) << c.text;
        } else if (std::string(c.error) == "invalid") {
            try {
                DataManager::stoull(c.text, &used, 10);
                // Reached only when the call returned without throwing. An exception of another
                // type is not caught here and fails the test too.
                ADD_FAILURE() << c.text;
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "stoull");
            }
        } else {
            try {
                DataManager::stoull(c.text, &used, 10);
                ADD_FAILURE() << c.text;
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "stoull");
            }
        }
    }
    EXPECT_EQ(DataManager::stoull("777"), 777u) << "position and base are optional";
}

TEST_F(StateTest, ASaveSinkTakesEverySaveInsteadOfTheFilesUntilCleared) {
    data()->load();
    data()->addMoney(500);
    ASSERT_TRUE(data()->save());
    std::vector<std::uint64_t> sunk;
    // The sink is set on the class, not on one instance, and it holds a reference to sunk, so it
    // has to be cleared before sunk goes out of scope. It answers true only for its first call,
    // which makes the second save fail.
    DataManager::setSaveSink([&sunk](const DataManager& state) {
        sunk.push_back(state.getMoney());
        return sunk.size() == 1;
    });
    data()->addMoney(250);
    EXPECT_TRUE(data()->save());
    EXPECT_FALSE(data()->save()) << "the sink's answer is the save's";
    DataManager::setSaveSink(nullptr);
    // Both saves reached the sink with 500 + 250 = 750, including the one it refused.
    EXPECT_EQ(sunk, (std::vector<std::uint64_t>{750, 750}));
    restart();
    EXPECT_EQ(data()->getMoney(), 500u) << "nothing reached the files while the sink held the saves";
    // 500 + 1 = 501 after another restart shows that clearing the sink sends saves back to the
    // files.
    data()->addMoney(1);
    ASSERT_TRUE(data()->save());
    restart();
    EXPECT_EQ(data()->getMoney(), 501u);
}
