/*
 * Makes a save fail in several ways and checks that the files keep the previous save, that the
 * change stays in memory and that the handler hears the reason. The disk tests follow one order: a
 * first good save, further changes, then a fault such as a full disk, and a failing save. After it
 * the in-memory state is dropped and the files are read again. SmallDisk and FileSizeLimit set up
 * faults for the length of a scope, and tests that cannot mount a disk fall back to a fault that
 * needs fewer rights.
 */
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "StateFixture.h"
#include "state/SaveFile.h"

namespace {

// Records every call of the save-failure handler.
class SaveFailureTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        // The handler captures this fixture and outlives no test: TearDown clears it before the
        // fixture and m_reasons are destroyed.
        DataManager::setSaveFailureHandler(
            [this](const std::string& reason) { m_reasons.push_back(reason); });
    }
    void TearDown() override {
        DataManager::setSaveFailureHandler(nullptr);
        StateTest::TearDown();
    }

    // A first save, then changes to every file that the failing save must not write.
    void saveThenChange() {
        data()->load();
        data()->addMoney(100);
        // The last number is the plus, so the saved weapon 1 has plus 3, which expectOldSaveWhole
        // looks for after the enhancement by 5 was not saved.
        data()->addNewGear({GearKind::Weapon, 1, 2, 3});
        ASSERT_TRUE(data()->save());
        // 100 is on disk and 100 + 900 = 1000 in memory from here on, so either amount tells which
        // state was read.
        data()->addMoney(900);
        data()->enhanceWeapon(1, 5);
        data()->setDungeonClear(1, true);
        data()->addMonsterKill(2);
    }

    // The old save, whole, in the files and in a new process; the change still in memory.
    void expectOldSaveWhole(const std::string& label) {
        // Has to come before resetInstance(), which drops the unsaved state along with the
        // instance.
        EXPECT_EQ(data()->getMoney(), 1000u) << label << ": the change stays in memory";
        DataManager::resetInstance();
        data()->load();
        EXPECT_EQ(data()->getMoney(), 100u) << label;
        EXPECT_EQ(data()->getWeapon(1), (Gear{GearKind::Weapon, 1, 2, 3})) << label;
        EXPECT_FALSE(data()->isDungeonClear(1, true)) << label;
        EXPECT_EQ(data()->getMonsterData(2).kill, 0) << label;
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::FileUtils::getInstance().getWritablePath()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << label << ": " << entry.path() << " left behind";
    }

    std::vector<std::string> m_reasons;
};

// A small filesystem of its own, where the machine lets this process mount one: in a private mount
// namespace, so that nothing outlives the test.
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& directory) : m_directory(directory) {
        std::filesystem::create_directories(directory);
        // Each step needs the one before it, so the chain stops at the first refusal and m_mounted
        // stays false. Unsharing needs privileges that an ordinary user lacks.
        m_mounted = ::unshare(CLONE_NEWNS) == 0 &&
                    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    ::mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        // MNT_DETACH takes the disk out of the tree even if something on it is still in use, where
        // a plain unmount would fail as busy.
        if (m_mounted) ::umount2(m_directory.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same directory a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    // Call it only when mounted() is true; otherwise the loop would fill the filesystem that holds
    // the directory.
    void fill() const {
        std::ofstream filler(m_directory + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // The flush hands each block to the system at once, so a full disk turns the stream bad
        // and ends the loop. At most 16 blocks of 4096 bytes fit in 64k, fewer with the first
        // save's files already there.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    bool makeReadOnly() const {
        // A remount changes the flags of the existing mount, so it needs mounted() to be true. It
        // is refused as busy while a file on the disk is open for writing.
        return ::mount(nullptr, m_directory.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    std::string m_directory;
    bool m_mounted = false;
};

// Where no filesystem can be mounted: a file-size limit makes the writes themselves fail.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process. Ignored, it lets the oversized write return EFBIG,
        // so this has to be in place before the limit is.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        // Only the soft limit goes down. The hard limit stays, which lets the destructor raise the
        // soft one again without privileges.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // Restored after the limit, so that no write can meet the low limit with the default
        // action back in force.
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

}  // namespace

TEST_F(SaveFailureTest, EveryFailedSaveCallsTheHandlerAndEachReasonIsLoggedOnce) {
    saveThenChange();
    // A hook that returns false stops each write after its temporary file is written and before
    // the rename, so the file in place is never replaced.
    engine::FileUtils::getInstance().setBeforeCommitHook([](const std::string&) { return false; });
    m_log.clear();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(data()->save()) << i;
    // Three failed saves give three calls with the same reason, while the log below counts one
    // line for all three.
    EXPECT_EQ(m_reasons, (std::vector<std::string>(3, "write abandoned before its rename")));
    EXPECT_EQ(linesNaming("save failed..."), 1) << "one line for the kind, not one per save";
    EXPECT_EQ(linesNaming("write abandoned before its rename"), 1);

    engine::FileUtils::getInstance().setBeforeCommitHook(nullptr);
    m_reasons.clear();
    // The changes stayed in memory through the three failures, so this save writes 1000 without
    // their being made again.
    EXPECT_TRUE(data()->save()) << "the next save tries again";
    EXPECT_TRUE(m_reasons.empty());
    restart();
    EXPECT_EQ(data()->getMoney(), 1000u);
}

TEST_F(SaveFailureTest, TheWritableDirectoryIsCheckedByWritingInIt) {
    // Starts non-empty to show that a successful check clears the old reason.
    std::string reason = "stale";
    EXPECT_TRUE(SaveFile::checkWritable(reason));
    EXPECT_EQ(reason, "");
    for (const auto& entry : std::filesystem::directory_iterator(savePath("")))
        EXPECT_EQ(entry.path().filename().string().find(SaveFile::kWriteProbeName), std::string::npos);

    writeSaveText("a-file", "not a directory");
    // A regular file stands where the path needs a directory, so nothing can be created below it,
    // not even by root. That makes ENOTDIR the same for every user.
    engine::FileUtils::getInstance().setWritablePath(savePath("a-file/quillmoor"));
    EXPECT_FALSE(SaveFile::checkWritable(reason));
    EXPECT_EQ(reason, std::strerror(ENOTDIR));
    data()->load();
    EXPECT_FALSE(data()->save());
    EXPECT_EQ(m_reasons, (std::vector<std::string>{std::strerror(ENOTDIR)}));
}

TEST_F(SaveFailureTest, AFullDiskKeepsTheOldSaveWholeAndSaysWhy) {
    SmallDisk disk(savePath("disk"));
    if (disk.mounted()) {
        // Set before the first save, so that the old save and the failing one are both on the
        // small disk.
        engine::FileUtils::getInstance().setWritablePath(savePath("disk"));
        saveThenChange();
        // Filled only after the first save, which needs the room. The space left then cannot take
        // the temporary files of the second.
        disk.fill();
        EXPECT_FALSE(data()->save());
        EXPECT_EQ(m_reasons, (std::vector<std::string>{std::strerror(ENOSPC)}));
        expectOldSaveWhole("full tmpfs");
        return;
    }
    saveThenChange();
    {
        // The limit holds for every file this process writes, so its scope is the failing save
        // alone. A write that crosses 64 bytes is cut short there and the next one fails with
        // EFBIG.
        const FileSizeLimit limit(64);
        EXPECT_FALSE(data()->save());
    }
    EXPECT_EQ(m_reasons, (std::vector<std::string>{std::strerror(EFBIG)}));
    expectOldSaveWhole("file-size limit");
}

TEST_F(SaveFailureTest, AReadOnlyDirectoryKeepsTheOldSaveWholeAndSaysWhy) {
    SmallDisk disk(savePath("disk"));
    if (disk.mounted()) {
        engine::FileUtils::getInstance().setWritablePath(savePath("disk"));
        saveThenChange();
        // Fatal on failure, as a disk still writable would let the save through and make the
        // checks below meaningless.
        ASSERT_TRUE(disk.makeReadOnly());
        EXPECT_FALSE(data()->save());
        EXPECT_EQ(m_reasons, (std::vector<std::string>{std::strerror(EROFS)}));
        std::string reason;
        // The check writes a probe, so it meets the same error as the save did.
        EXPECT_FALSE(SaveFile::checkWritable(reason));
        EXPECT_EQ(reason, std::strerror(EROFS));
        expectOldSaveWhole("read-only tmpfs");
        return;
    }
    saveThenChange();
    // Root is not held back by permission bits, so this way works only for other users.
    if (::geteuid() != 0) {
        // Without write permission no entry can be created or renamed in the directory, yet the
        // files in it stay readable.
        std::filesystem::permissions(savePath(""), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        EXPECT_FALSE(data()->save());
        // Given back before the checks, because load() may itself remove or rename files in this
        // directory.
        std::filesystem::permissions(savePath(""), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        EXPECT_EQ(m_reasons, (std::vector<std::string>{std::strerror(EACCES)}));
        expectOldSaveWhole("directory without write permission");
        return;
    }
    // Root without mount rights writes anywhere: the write is refused at its rename instead.
    engine::FileUtils::getInstance().setBeforeCommitHook([](const std::string&) { return false; });
    EXPECT_FALSE(data()->save());
    engine::FileUtils::getInstance().setBeforeCommitHook(nullptr);
    EXPECT_EQ(m_reasons, (std::vector<std::string>{"write abandoned before its rename"}));
    expectOldSaveWhole("write refused at the rename");
}
