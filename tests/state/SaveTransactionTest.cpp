/*
 * Checks that the four save files change together or not at all. A save writes the new contents to
 * staged ".tmp-" files, commits them with a record, and then renames them into place one by one;
 * the tests stop it between two renames with a hook. The next load or save finds the record and
 * finishes the renames, or keeps the previous save if a staged file is not whole or the record
 * cannot be followed. Most checks compare the text of all four files and of their backups with a
 * copy taken earlier.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "StateFixture.h"
#include "state/SaveTransaction.h"

namespace {

// The files are renamed in this order, which decides what is already in place when a save is
// stopped before one of them.
const char* const kSaveFiles[] = {"data.plist", "equip.plist", "DungeonData.plist", "MonsterData.plist"};

// The four files of a save, and a state that differs from the previous one in every file.
class SaveTransactionTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        data()->load();
    }

    // The step picks one of three dungeons, one of two modes and one of four monsters. Dungeon
    // marks stay set once made, so steps that follow each other need different rows: step 0 marks
    // dungeon 0, step 1 dungeon 1 and step 2 dungeon 2. Money, weapon and kills grow with every
    // call.
    void changeEveryFile(int step) {
        data()->addMoney(100);
        data()->enhanceWeapon(0, 1);
        data()->setDungeonClear(step % 3, step % 2 == 0);
        data()->addMonsterKill(step % 4);
    }

    // The text of each file under its name, with "(none)" for a missing one, so two moments can be
    // compared as whole maps.
    std::map<std::string, std::string> saveFiles() const {
        std::map<std::string, std::string> files;
        for (const char* name : kSaveFiles)
            files[name] =
                engine::FileUtils::getInstance().getStringFromFile(savePath(name)).value_or("(none)");
        return files;
    }
    // The keys are the names without ".bak", so the result can be compared directly with an
    // earlier saveFiles().
    std::map<std::string, std::string> backups() const {
        std::map<std::string, std::string> files;
        for (const char* name : kSaveFiles)
            files[name] = engine::FileUtils::getInstance()
                              .getStringFromFile(savePath(std::string(name) + ".bak"))
                              .value_or("(none)");
        return files;
    }

    std::set<std::string> namesInSaveDirectory() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(savePath("")))
            names.insert(entry.path().filename());
        return names;
    }
    // Staged files and the commit record must both be gone once a save is complete. The record has
    // no ".tmp" in its name and is therefore looked for separately.
    std::set<std::string> leftovers() const {
        std::set<std::string> names;
        for (const std::string& name : namesInSaveDirectory())
            if (name.find(".tmp") != std::string::npos || name == SaveTransaction::kRecordName)
                names.insert(name);
        return names;
    }
    // The ending after ".tmp-" differs from write to write, so the file is found by its beginning.
    // The result is empty if there is none.
    std::string stagedFileOf(const std::string& name) const {
        for (const std::string& file : namesInSaveDirectory())
            if (file.starts_with(name + ".tmp-")) return savePath(file);
        return {};
    }

    // Commits a save and stops it, as a crash would, just before target is renamed into place.
    void interruptBefore(const std::string& target) {
        // The hook sees the path a file is about to be renamed to. The slash makes the whole file
        // name match, and every other rename, including that of the commit record, goes through.
        engine::FileUtils::getInstance().setBeforeCommitHook(
            [target](const std::string& path) { return !path.ends_with("/" + target); });
        // The save reports failure although its commit record is already written; the renames are
        // still to be finished.
        EXPECT_FALSE(data()->save());
        // Without this the next load would be stopped at the same file.
        engine::FileUtils::getInstance().setBeforeCommitHook(nullptr);
    }
};

}  // namespace

TEST_F(SaveTransactionTest, EverySaveKeepsThePreviousFourFilesAsTheirBackups) {
    changeEveryFile(0);
    ASSERT_TRUE(data()->save());
    const auto first = saveFiles();
    changeEveryFile(1);
    ASSERT_TRUE(data()->save());
    EXPECT_EQ(backups(), first);
    // Shows that the second save really changed all four files; for an unchanged file the backup
    // comparison would prove little.
    for (const auto& [name, text] : saveFiles()) EXPECT_NE(text, first.at(name)) << name;
    EXPECT_TRUE(leftovers().empty());
}

// Only the money changes: the other three files keep their inode and time, and still every backup is the
// save before, so a damaged file falls back exactly as after a save that rewrote all four.
TEST_F(SaveTransactionTest, ASaveRewritesOnlyTheFilesWhoseBytesChanged) {
    changeEveryFile(0);
    ASSERT_TRUE(data()->save());
    // After this second save the backups hold step 0 and the files step 1, so a backup that is not
    // renewed later can be told apart.
    changeEveryFile(1);
    ASSERT_TRUE(data()->save());
    const auto before = saveFiles();
    std::map<std::string, std::filesystem::file_time_type> written;
    for (const char* name : kSaveFiles) {
        written[name] = std::filesystem::last_write_time(savePath(name));
    }
    // A file replaced by a rename gets another inode, so this notices a rewrite even if the two
    // times were too close to differ.
    struct stat equipBefore {};
    ASSERT_EQ(::stat(savePath("equip.plist").c_str(), &equipBefore), 0);

    data()->addMoney(1);
    ASSERT_TRUE(data()->save());
    struct stat equipAfter {};
    ASSERT_EQ(::stat(savePath("equip.plist").c_str(), &equipAfter), 0);
    EXPECT_EQ(equipAfter.st_ino, equipBefore.st_ino) << "equip.plist was written again";
    for (const char* name : {"equip.plist", "DungeonData.plist", "MonsterData.plist"})
        EXPECT_EQ(std::filesystem::last_write_time(savePath(name)), written[name]) << name;
    EXPECT_NE(saveFiles().at("data.plist"), before.at("data.plist"));
    // equip.plist was not written, yet its backup has to move on from step 0 to step 1. Otherwise
    // a fallback would mix two different saves.
    EXPECT_EQ(backups(), before) << "the backups are the save before, all four";
    EXPECT_TRUE(leftovers().empty());

    // Nothing changed at all: nothing is written, and the backups become that same save.
    const auto last = saveFiles();
    ASSERT_TRUE(data()->save());
    EXPECT_EQ(saveFiles(), last);
    // Of the four backups only that of data.plist has to change here; the other three already
    // matched their files.
    EXPECT_EQ(backups(), last);
    for (const char* name : kSaveFiles)
        EXPECT_EQ(std::filesystem::hard_link_count(savePath(name)), 1u)
            << name << ": a backup is a copy of its own, never a second name";
}

// Killed after the commit, with some files already in place: the next load puts the rest in place, so no
// file is left a save behind the others.
TEST_F(SaveTransactionTest, ASaveInterruptedAfterItsCommitIsFinishedByTheNextLoad) {
    // Each target stops the save at a different point: before data.plist none of the files is in
    // place, before MonsterData.plist only the last is missing.
    for (const char* target : {"data.plist", "equip.plist", "DungeonData.plist", "MonsterData.plist"}) {
        // A new game each time: the dungeon marks only ever get set, so only a fresh save changes them.
        for (const char* name : kSaveFiles) {
            std::filesystem::remove(savePath(name));
            std::filesystem::remove(savePath(std::string(name) + ".bak"));
        }
        DataManager::resetInstance();
        data()->load();
        changeEveryFile(0);
        ASSERT_TRUE(data()->save());
        const auto before = saveFiles();
        changeEveryFile(1);
        // A full copy of the state the interrupted save was meant to store, taken now because the
        // restart discards the instance.
        const DataManager wanted = *data();
        interruptBefore(target);
        // The record proves that the save was stopped after its commit and not earlier, where the
        // old save would have to win.
        EXPECT_TRUE(std::filesystem::exists(savePath(SaveTransaction::kRecordName))) << target;

        m_log.clear();
        restart();
        EXPECT_TRUE(logged("finished a save that was interrupted after its commit")) << target;
        EXPECT_EQ(data()->getMoney(), wanted.getMoney()) << target;
        EXPECT_EQ(data()->getGotWeapon(), wanted.getGotWeapon()) << target;
        EXPECT_EQ(data()->getDungeonClears(), wanted.getDungeonClears()) << target;
        EXPECT_EQ(data()->getMonsterDataList(), wanted.getMonsterDataList()) << target;
        // The backups must be right even though the load, not the save, finished the work.
        EXPECT_EQ(backups(), before) << target << ": the backups are the save before, all four";
        EXPECT_TRUE(leftovers().empty()) << target;
    }
}

TEST_F(SaveTransactionTest, AStagedFileMissingOrDamagedKeepsThePreviousSaveWhole) {
    // Three ways to spoil a staged file. The changed byte leaves the size as it was, so only the
    // checksum in the commit record can reveal it.
    const struct {
        const char* damage;
        std::function<void(const std::string& staged)> apply;
    } cases[] = {
        {"missing", [](const std::string& staged) { std::filesystem::remove(staged); }},
        {"truncated", [](const std::string& staged) { std::filesystem::resize_file(staged, 40); }},
        {"one byte changed",
         [](const std::string& staged) {
             // Opened for reading and writing, because opening for writing alone would empty the
             // file first.
             std::fstream file(staged, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(60);
             file.put('#');
         }},
    };
    for (const auto& c : cases) {
        DataManager::resetInstance();
        data()->load();
        changeEveryFile(0);
        ASSERT_TRUE(data()->save());
        changeEveryFile(1);
        ASSERT_TRUE(data()->save());
        // The state to return to. data.plist and equip.plist are replaced before the damage is
        // found, so the load has to put their old contents back.
        const auto before = saveFiles();
        // Step 2 is new in each row: its dungeon mark is dropped again with the refused save,
        // while the marks of steps 0 and 1 stay from the first row on.
        changeEveryFile(2);
        interruptBefore("DungeonData.plist");  // data and equip are in place by now
        // Still staged, because MonsterData.plist is renamed after the file the save was stopped
        // at.
        c.apply(stagedFileOf("MonsterData.plist"));

        m_log.clear();
        restart();
        EXPECT_TRUE(logged("has no whole MonsterData.plist; the previous save is kept")) << c.damage;
        EXPECT_EQ(saveFiles(), before) << c.damage;
        EXPECT_TRUE(leftovers().empty()) << c.damage;
    }
}

TEST_F(SaveTransactionTest, ASaveAfterAnInterruptedOneFinishesItFirst) {
    changeEveryFile(0);
    ASSERT_TRUE(data()->save());
    changeEveryFile(1);
    interruptBefore("equip.plist");
    // Memory now holds the interrupted step 1 and step 2 on top of it, so the values expected
    // below include all three steps.
    changeEveryFile(2);
    const DataManager wanted = *data();
    // The renames left over from step 1 have to be finished before this save stages its own files;
    // otherwise its commit would start from a mixed set.
    ASSERT_TRUE(data()->save());
    EXPECT_TRUE(std::filesystem::exists(savePath("data.plist.bak")));
    restart();
    EXPECT_EQ(data()->getMoney(), wanted.getMoney());
    EXPECT_EQ(data()->getGotWeapon(), wanted.getGotWeapon());
    EXPECT_EQ(data()->getMonsterDataList(), wanted.getMonsterDataList());
    EXPECT_TRUE(leftovers().empty());
}

// A record this game could not have written (damaged, or naming files that are not its save files) is not
// followed: nothing outside the save files is ever renamed.
TEST_F(SaveTransactionTest, ACommitRecordThatCannotBeFollowedLeavesThePreviousSave) {
    const std::string foreign = savePath("notes.txt");
    // In turn: a record cut off in the middle, an empty list, a name that is not a save file, and
    // a staged path that leads out of the save directory.
    const struct {
        const char* record;
    } cases[] = {
        {"<?xml version=\"1.0\"?><plist><array><dict>"},
        {"<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
        {"<?xml version=\"1.0\"?><plist "
         "version=\"1.0\"><array><dict><key>name</key><string>notes.txt</string>"
         "<key>staged</key><string>notes.txt.tmp-aaaaaa</string><key>crc32</key><integer>0</integer>"
         "<key>size</key><integer>0</integer></dict></array></plist>"},
        {"<?xml version=\"1.0\"?><plist "
         "version=\"1.0\"><array><dict><key>name</key><string>data.plist</string>"
         "<key>staged</key><string>../data.plist.tmp-aaaaaa</string><key>crc32</key><integer>0</integer>"
         "<key>size</key><integer>0</integer></dict></array></plist>"},
    };
    changeEveryFile(0);
    ASSERT_TRUE(data()->save());
    const auto before = saveFiles();
    for (const auto& c : cases) {
        writeSaveText(SaveTransaction::kRecordName, c.record);
        writeSaveText("notes.txt", "mine");
        // The staged file named by the third record exists, so the record is refused for its name
        // and not because a file is missing.
        writeSaveText("notes.txt.tmp-aaaaaa", "");
        m_log.clear();
        restart();
        EXPECT_TRUE(logged("commit record SaveCommit.plist is unreadable")) << c.record;
        EXPECT_EQ(saveFiles(), before) << c.record;
        // A refused record is removed, so the next load does not meet it again.
        EXPECT_FALSE(std::filesystem::exists(savePath(SaveTransaction::kRecordName))) << c.record;
        // A rename by the third record would have replaced this text.
        EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(foreign), "mine") << c.record;
        EXPECT_TRUE(std::filesystem::exists(savePath("notes.txt.tmp-aaaaaa")))
            << "not a temporary file of this game's saves";
    }
}
