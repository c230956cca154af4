/*
 * Checks what loading does with files that are not a good save: leftovers of interrupted writes
 * are removed, files that parse but hold no save are set aside as ".corrupt" copies and replaced
 * by their backups, and the number of those copies is limited. The tests put such files straight
 * into the save directory, load, and compare names or whole texts with what was there before.
 */
#include <filesystem>

#include "StateFixture.h"
#include "state/SaveFile.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// A file that is missing or cannot be read gives "(none)", so a comparison fails with a readable
// message instead of ending the test.
std::string textOf(const std::string& path) {
    return engine::FileUtils::getInstance().getStringFromFile(path).value_or("(none)");
}

}  // namespace

// Every crash during a write used to leave its "*.tmp-*" file behind for good.
TEST_F(StateTest, LoadRemovesTheTemporaryFilesOfInterruptedSavesAndNothingElse) {
    // A name counts as a leftover when one of the game's own file names, with or without ".bak",
    // is followed by ".tmp" alone or by ".tmp-" and six characters.
    const std::string ours[] = {"data.plist.tmp-Ab12Cd",
                                "equip.plist.tmp-000000",
                                "DungeonData.plist.bak.tmp",
                                "MonsterData.plist.bak.tmp-x1y2z3",
                                "SaveCommit.plist.tmp-qwerty",
                                ".write-check.tmp-123456",
                                std::string(engine::UserDefault::kFileName) + ".tmp-abcdef"};
    // Each name misses by one thing: a file the save does not own, a plain file, a copy kept
    // aside, and ".tmpfile", where no dash follows ".tmp".
    const std::string theirs[] = {"orvo-1f2e.png.tmp-abcdef", "notes.txt", "data.plist.corrupt",
                                  "data.plist.tmpfile"};
    for (const auto& name : ours) writeSaveText(name, "partial");
    for (const auto& name : theirs) writeSaveText(name, "keep");
    data()->load();
    for (const auto& name : ours) EXPECT_FALSE(std::filesystem::exists(savePath(name))) << name;
    for (const auto& name : theirs) EXPECT_TRUE(std::filesystem::exists(savePath(name))) << name;
    EXPECT_TRUE(logged("removed 7 temporary files of interrupted saves"));
    m_log.clear();
    data()->load();
    EXPECT_FALSE(logged("temporary")) << "quiet when there is nothing to remove";
}

// A file that parsed but held no save (an empty dictionary) used to be read as a new game, and the next
// save pushed the good backup out with it.
TEST_F(StateTest, AFileThatParsesButCannotBeASaveIsSetAsideAndItsBackupRead) {
    // The last text is what the log must give as the reason, so the cases also check that each
    // kind of file is refused on its own grounds.
    const struct {
        const char* name;
        Value root;
        const char* why;
    } cases[] = {
        {"data.plist", Value(ValueMap{}), "an empty dictionary"},
        {"data.plist", Value(ValueMap{{"_lv", Value(30)}, {"_money", Value("5")}}), "no _tutorial"},
        {"equip.plist", Value(ValueVector{}), "an empty list"},
        {"DungeonData.plist", Value(ValueVector{Value("x"), Value(1)}), "a list without records"},
        {"MonsterData.plist", Value(ValueVector{}), "an empty list"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty directory and a new instance, so that no ".corrupt" copy
        // or backup of the case before can satisfy its checks.
        std::filesystem::remove_all(savePath(""));
        std::filesystem::create_directories(savePath(""));
        DataManager::resetInstance();
        data()->load();
        data()->setLv(9);
        data()->addNewGear({GearKind::Weapon, 2, 1, 7});
        data()->setDungeonClear(1, false);
        data()->addMonsterKill(3);
        ASSERT_TRUE(data()->save());
        // The second save turns the first one's files into the backups. Nothing changes in
        // between, so both hold the same state and the values below are expected whichever of the
        // two a file is read from.
        ASSERT_TRUE(data()->save());
        const std::string good = textOf(savePath(std::string(c.name) + ".bak"));
        writeSave(c.name, c.root);
        // Kept as text, because the copy set aside must match the refused file exactly.
        const std::string bad = textOf(savePath(c.name));

        m_log.clear();
        restart();
        EXPECT_TRUE(logged(std::string(c.name) + " unreadable")) << c.name << " " << c.why;
        EXPECT_TRUE(logged(c.why)) << c.name << " " << c.why;
        EXPECT_EQ(data()->getLv(), 9) << c.name << " " << c.why;
        EXPECT_EQ(data()->getWeapon(2).plus, 7) << c.name << " " << c.why;
        EXPECT_TRUE(data()->isDungeonClear(1, false)) << c.name << " " << c.why;
        EXPECT_EQ(data()->getMonsterData(3).kill, 1) << c.name << " " << c.why;
        EXPECT_EQ(textOf(savePath(std::string(c.name) + ".corrupt")), bad) << c.name << " " << c.why;
        // This save has the refused file behind it. The backup must still be the good text from
        // before the damage, not that file.
        ASSERT_TRUE(data()->save());
        EXPECT_EQ(textOf(savePath(std::string(c.name) + ".bak")), good)
            << c.name << " " << c.why << ": the good backup survives the next save";
    }
}

TEST_F(StateTest, EachDamagedFileGetsItsOwnCopyAndTheFirstIsNeverOverwritten) {
    data()->load();
    ASSERT_TRUE(data()->save());
    // Two rounds more than there are copies, so the last one is replaced more than once. With
    // three copies, say, five rounds would leave damage 1, 2 and 5.
    for (int damage = 1; damage <= SaveFile::kCorruptCopies + 2; ++damage) {
        writeSaveText("data.plist", "damage " + std::to_string(damage));
        restart();
        // Puts a good data.plist back in place, so that the next round damages a file anew.
        ASSERT_TRUE(data()->save());
    }
    EXPECT_EQ(textOf(savePath("data.plist.corrupt")), "damage 1");
    // The first copy is plain ".corrupt", checked above; the last is left out because later damage
    // replaces it.
    for (int copy = 2; copy < SaveFile::kCorruptCopies; ++copy)
        EXPECT_EQ(textOf(SaveFile::corruptPathOf("data.plist", copy)), "damage " + std::to_string(copy));
    EXPECT_EQ(textOf(SaveFile::corruptPathOf("data.plist", SaveFile::kCorruptCopies)),
              "damage " + std::to_string(SaveFile::kCorruptCopies + 2))
        << "once all copies are taken only the last is replaced";
    EXPECT_FALSE(
        std::filesystem::exists(SaveFile::corruptPathOf("data.plist", SaveFile::kCorruptCopies + 1)));
}
