#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>

#include "StateFixture.h"
#include "engine/base/Crc32.h"
#include "state/SaveTransaction.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

const char* const kFiles[] = {"data.plist", "equip.plist", "DungeonData.plist", "MonsterData.plist"};

// What one save holds, in each of the four files, so that a state mixed from two saves shows.
struct Snapshot {
    std::uint64_t money = 0;
    std::int32_t weaponPlus = 0;
    std::int32_t enhanceStones = 0;
    bool dungeonCleared = false;
    std::int32_t kills = 0;

    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const DataManager* data) {
    return {data->getMoney(), data->getWeapon(0).plus, data->getItemNum(5), data->isDungeonClear(1, false),
            data->getMonsterData(2).kill};
}

std::string describe(const Snapshot& s) {
    std::ostringstream text;
    text << s.money << " G, +" << s.weaponPlus << ", " << s.enhanceStones << " stones, "
         << (s.dungeonCleared ? "cleared" : "not cleared") << ", " << s.kills << " kills";
    return text.str();
}

}  // namespace

// Two saves: the first, then an enhancement (money and a stone spent, the plus raised) with a dungeon
// cleared and a kill on the way, so that each of the four files differs between them.
class SaveRecoveryTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        data()->load();
        data()->addMoney(1000);
        data()->addItem(5, 3);
        data()->enhanceWeapon(0, 3);
        ASSERT_TRUE(data()->save());
        m_first = snapshotOf(data());
        data()->useMoney(12);
        data()->useItem(5, 1);
        data()->enhanceWeapon(0, 1);
        data()->setDungeonClear(1, false);
        data()->addMonsterKill(2);
        ASSERT_TRUE(data()->save());
        m_second = snapshotOf(data());
        m_log.clear();
    }

    void TearDown() override {
        FileUtils::getInstance().setReadFaultHook(nullptr);
        StateTest::TearDown();
    }

    // Fails the reads of the named file (in place, not its backup) at one step, for the first `times`.
    void failReads(const std::string& name, FileUtils::ReadStep step, int times = 1000) {
        const std::string path = savePath(name);
        auto left = std::make_shared<int>(times);
        FileUtils::getInstance().setReadFaultHook(
            [path, step, left](const std::string& read, FileUtils::ReadStep at) {
                if (read != path || at != step || *left <= 0) return 0;
                --*left;
                return EIO;
            });
    }

    Snapshot loaded() {
        restart();
        return snapshotOf(data());
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(savePath(name)); }

    Snapshot m_first;
    Snapshot m_second;
};

// Emptying equip.plist used to give the old plus with the new money spent: a paid enhancement lost.
TEST_F(SaveRecoveryTest, AnEmptiedEquipFileGivesThePreviousSaveWholeNotOldPlusWithNewMoneySpent) {
    std::filesystem::resize_file(savePath("equip.plist"), 0);
    EXPECT_EQ(loaded(), m_first);
    EXPECT_EQ(data()->getLoadRecovery(), DataManager::Recovery::PreviousSave);
    EXPECT_TRUE(exists("equip.plist.corrupt")) << "the damaged file is kept aside";
}

// Emptying data.plist used to give the new plus with the old money: a free enhancement.
TEST_F(SaveRecoveryTest, AnEmptiedDataFileGivesNoFreeEnhancement) {
    std::filesystem::resize_file(savePath("data.plist"), 0);
    EXPECT_EQ(loaded(), m_first);
    EXPECT_EQ(data()->getLoadRecovery(), DataManager::Recovery::PreviousSave);
}

// One EIO opening equip.plist used to rename a good file to ".corrupt" and mix the two saves.
TEST_F(SaveRecoveryTest, APassingReadErrorIsRetriedAndNeverSetsAGoodFileAside) {
    for (const auto step : {FileUtils::ReadStep::Open, FileUtils::ReadStep::Read}) {
        failReads("equip.plist", step, 1);
        EXPECT_EQ(loaded(), m_second);
        EXPECT_EQ(data()->getLoadRecovery(), DataManager::Recovery::None);
        EXPECT_FALSE(exists("equip.plist.corrupt"));
    }
}

TEST_F(SaveRecoveryTest, AReadErrorThatLastsGivesThePreviousSaveAndLeavesTheFileWhereItIs) {
    failReads("equip.plist", FileUtils::ReadStep::Open);
    EXPECT_EQ(loaded(), m_first);
    EXPECT_TRUE(exists("equip.plist"));
    EXPECT_FALSE(exists("equip.plist.corrupt"));
    EXPECT_TRUE(logged("equip.plist unreadable for now"));
    FileUtils::getInstance().setReadFaultHook(nullptr);
    EXPECT_EQ(loaded(), m_second) << "once the disk reads again, the newer save is there";
}

// A hand-made commit record naming one good file and one unusable entry used to roll data.plist back alone.
TEST_F(SaveRecoveryTest, ACommitRecordThatCannotBeFollowedNeverRollsBackOneFileOfTheSetInPlace) {
    const auto bytes = *FileUtils::getInstance().getDataFromFile(savePath("data.plist"));
    char record[1024];
    std::snprintf(record, sizeof record,
                  "<plist><array>"
                  "<dict><key>name</key><string>data.plist</string><key>staged</key>"
                  "<string>data.plist.tmp-gone01</string><key>crc32</key><integer>%u</integer>"
                  "<key>size</key><integer>%zu</integer></dict>"
                  "<dict><key>name</key><string>equip.plist</string><key>staged</key>"
                  "<string>equip.plist.tmp-gone02</string><key>crc32</key><integer>1</integer>"
                  "<key>size</key><integer>1</integer></dict>"
                  "</array></plist>",
                  static_cast<unsigned>(engine::Crc32::of(bytes)), bytes.size());
    writeSaveText(SaveTransaction::kRecordName, record);
    EXPECT_EQ(loaded(), m_second);
}

// A value of the wrong kind or a number that does not parse used to load as 0 G, the good backup unused.
TEST_F(SaveRecoveryTest, ADamagedValueIsDamageAndThePreviousSaveIsRead) {
    const std::pair<const char*, Value> cases[] = {
        {"_money", Value("8999999;9899")},
        {"_money", Value(" 12")},
        {"_money", Value("-5")},
        {"_money", Value(1e308)},
        {"_money", Value(ValueMap{})},
        {"_money", Value("18446744073709551616")},
        {"_money", Value(std::numeric_limits<double>::quiet_NaN())},
        {"_repayment", Value("12x")},
        {"_repaymentHard", Value(ValueVector{})},
        {"_totalMoney", Value("1e9")},
        {"_tutorial", Value(ValueVector{})},
        {"_lv", Value("30")},
    };
    const ValueMap second = readSaveMap("data.plist");
    for (const auto& [key, value] : cases) {
        ValueMap damaged = second;
        damaged[key] = value;
        writeSave("data.plist", Value(damaged));
        EXPECT_EQ(loaded(), m_first) << key << " " << value.asString();
        EXPECT_EQ(data()->getTutorial(), readSaveMap("data.plist.bak").at("_tutorial").asInt()) << key;
        EXPECT_EQ(data()->getLoadRecovery(), DataManager::Recovery::PreviousSave) << key;
    }
}

TEST_F(SaveRecoveryTest, OnlyAWellFormedNumberOutOfRangeIsHeldAndTheSaveKept) {
    ValueMap edited = readSaveMap("data.plist");
    edited["_money"] = Value("9999999999999");
    edited["_lv"] = Value(900);
    writeSave("data.plist", Value(edited));
    restart();
    EXPECT_EQ(data()->getMoney(), DataManager::kMaxMoney);
    EXPECT_EQ(data()->getLv(), DataManager::kMaxLv);
    EXPECT_EQ(data()->getWeapon(0).plus, m_second.weaponPlus);
    EXPECT_EQ(data()->getLoadRecovery(), DataManager::Recovery::ValuesHeld);
}

// The backups are one save only when they are the files the backups' mark names; one left from an older
// save (its refresh failed) must not be read as part of the previous save.
TEST_F(SaveRecoveryTest, BackupsOfDifferentSavesAreNotTakenForOneAndTheFilesAreReadOneByOne) {
    writeSave("equip.plist.bak", readSaveVector("equip.plist"));  // of the second save, not the first
    std::filesystem::resize_file(savePath("data.plist"), 0);
    restart();
    EXPECT_EQ(data()->getLoadRecovery(), DataManager::Recovery::FileByFile);
    EXPECT_TRUE(logged("equip.plist.bak: not the file of its save"));
    EXPECT_EQ(data()->getMoney(), m_first.money) << "data.plist from its backup";
    EXPECT_EQ(data()->getWeapon(0).plus, m_second.weaponPlus) << "equip.plist as it is in place";
}

TEST_F(SaveRecoveryTest, ASymlinkedSaveFileIsNeverReadFromOutsideTheDirectory) {
    const std::string outside = savePath("../outside-data.plist");
    ValueMap forged = readSaveMap("data.plist");
    forged["_money"] = Value("999999");
    ASSERT_TRUE(engine::Plist::writeFile(Value(forged), outside));
    std::filesystem::remove(savePath("data.plist"));
    std::filesystem::create_symlink(outside, savePath("data.plist"));
    EXPECT_EQ(loaded(), m_first);
    EXPECT_TRUE(std::filesystem::exists(outside)) << "the link's target is left alone";
    std::filesystem::remove(outside);
}

TEST_F(SaveRecoveryTest, SecondRecordsOfOneOwnedPieceAreMergedIntoTheFirst) {
    ValueVector equip = readSaveVector("equip.plist");
    const Value weapon = equip.front();
    for (int i = 0; i < 1000; ++i) equip.push_back(weapon);
    writeSave("equip.plist", Value(equip));
    restart();
    EXPECT_EQ(data()->gear().count(GearKind::Weapon), 1);
    EXPECT_TRUE(logged("merged 1000 second records"));
    EXPECT_EQ(data()->getLoadRecovery(), DataManager::Recovery::ValuesHeld);
}

// Every file, every way of damaging it, alone and two at once: the state loaded is always one whole save.
TEST_F(SaveRecoveryTest, EveryDamageToOneOrTwoFilesLoadsOneWholeSave) {
    // Each way of damage gets the file's path and whether it is "data.plist".
    struct Damage {
        const char* name;
        std::function<void(const std::string& path, bool dataFile)> apply;
    };
    const Damage damages[] = {
        {"empty", [](const std::string& path, bool) { std::filesystem::resize_file(path, 0); }},
        {"truncated", [](const std::string& path,
                         bool) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }},
        {"wrong type",
         [](const std::string& path, bool dataFile) {
             const Value dictionary(ValueMap{{"_tutorial", Value(4)}});
             ASSERT_TRUE(
                 engine::Plist::writeFile(dataFile ? Value(ValueVector{dictionary}) : dictionary, path));
         }},
        {"EIO on open", nullptr},
        {"EIO on read", nullptr},
    };
    const std::string kFirst = "previous save", kSecond = "last save";
    std::ostringstream report;
    int mixes = 0;
    const auto run = [&](const std::vector<std::string>& files, const Damage& damage) {
        TearDown();
        SetUp();
        std::vector<std::pair<std::string, FileUtils::ReadStep>> faults;
        for (const std::string& file : files) {
            if (damage.apply)
                damage.apply(savePath(file), file == "data.plist");
            else
                faults.emplace_back(savePath(file), damage.name == std::string("EIO on open")
                                                        ? FileUtils::ReadStep::Open
                                                        : FileUtils::ReadStep::Read);
        }
        FileUtils::getInstance().setReadFaultHook(
            [faults](const std::string& path, FileUtils::ReadStep step) {
                for (const auto& [file, at] : faults)
                    if (file == path && at == step) return EIO;
                return 0;
            });
        const Snapshot state = loaded();
        FileUtils::getInstance().setReadFaultHook(nullptr);
        const bool whole = state == m_first || state == m_second;
        mixes += whole ? 0 : 1;
        std::string where;
        for (const std::string& file : files) where += (where.empty() ? "" : " + ") + file;
        report << "| " << where << " | " << damage.name << " | "
               << (state == m_first    ? kFirst
                   : state == m_second ? kSecond
                                       : "MIX: " + describe(state))
               << " |\n";
        EXPECT_TRUE(whole) << where << " " << damage.name << ": " << describe(state);
    };
    for (const Damage& damage : damages) {
        for (const char* file : kFiles) run({file}, damage);
        for (std::size_t a = 0; a < std::size(kFiles); ++a)
            for (std::size_t b = a + 1; b < std::size(kFiles); ++b) run({kFiles[a], kFiles[b]}, damage);
    }
    std::printf("| damaged | how | loaded |\n|---|---|---|\n%s%d mixes\n", report.str().c_str(), mixes);
}

namespace {

std::string nestedLists(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<array>";
    for (int i = 0; i < levels; ++i) text += "</array>";
    return text;
}

std::string plistOf(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

}  // namespace

struct DeepCase {
    const char* file;
    int levels;
    const char* logLine;
    DataManager::Recovery recovery;
};

class DeepPlistTest : public SaveRecoveryTest, public ::testing::WithParamInterface<DeepCase> {};

// A tree deeper than the reader takes is refused as damage, but the log says why, for the save's files
// and for its own bookkeeping (the commit record and the mark of the backups) alike.
TEST_P(DeepPlistTest, APlistNestedTooDeeplyIsRefusedWithALogLineSayingSo) {
    const DeepCase& c = GetParam();
    const std::string file = c.file;
    if (file == "data.plist") {
        std::string text = *engine::FileUtils::getInstance().getStringFromFile(savePath(file));
        text.insert(text.rfind("</dict>"), "<key>_deep</key>" + nestedLists(c.levels));
        writeSaveText(file, text);
    } else {
        writeSaveText(file, plistOf("<array>" + nestedLists(c.levels) + "</array>"));
        // The backups' mark is read only when the files in place are not whole.
        if (file == "SaveSet.plist.bak") std::filesystem::resize_file(savePath("equip.plist"), 0);
    }
    const Snapshot state = loaded();
    EXPECT_EQ(data()->getLoadRecovery(), c.recovery);
    if (c.logLine == nullptr) {
        EXPECT_EQ(state, m_second) << "within the limit the save reads as it is";
        EXPECT_FALSE(logged("nested too deeply"));
        return;
    }
    EXPECT_EQ(linesNaming(c.logLine), 1);
    EXPECT_TRUE(logged("nested too deeply (over 256 levels)"));
    if (file == "data.plist") {
        EXPECT_EQ(state, m_first);
    }
    if (file == "SaveCommit.plist") {
        EXPECT_EQ(state, m_second) << "nothing is rolled back";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DeepPlistTest,
                         ::testing::Values(DeepCase{"data.plist", 256, nullptr, DataManager::Recovery::None},
                                           DeepCase{"data.plist", 257, "data.plist: nested too deeply",
                                                    DataManager::Recovery::PreviousSave},
                                           DeepCase{"SaveCommit.plist", 257, "SaveCommit.plist not read: ",
                                                    DataManager::Recovery::None},
                                           DeepCase{"SaveSet.plist.bak", 257, "SaveSet.plist.bak not read: ",
                                                    DataManager::Recovery::PreviousSave}));
