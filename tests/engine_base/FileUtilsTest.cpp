#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/base/FileUtils.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        files().setBeforeCommitHook(nullptr);
        files().setSearchPaths({});
    }
    static FileUtils& files() { return FileUtils::getInstance(); }
    static std::size_t temporaryFilesIn(const TempDir& dir) {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().find(".tmp") != std::string::npos) ++count;
        return count;
    }
    TempDir m_dir;
};

}  // namespace

TEST_F(FileUtilsTest, SearchPathFindsTheFirstMatchingDirectory) {
    TempDir second;
    std::filesystem::create_directories(m_dir.file("data"));
    std::filesystem::create_directories(second.file("data"));
    ASSERT_TRUE(files().writeStringToFile("first", m_dir.file("data/Hero.plist")));
    ASSERT_TRUE(files().writeStringToFile("second", second.file("data/Hero.plist")));
    ASSERT_TRUE(files().writeStringToFile("only second", second.file("data/Exp.plist")));
    files().setSearchPaths({m_dir.path(), second.path()});

    EXPECT_EQ(files().fullPathForFilename("data/Hero.plist"), m_dir.file("data/Hero.plist"));
    EXPECT_EQ(files().getStringFromFile("data/Hero.plist"), "first");
    EXPECT_EQ(files().getStringFromFile("data/Exp.plist"), "only second");
    EXPECT_TRUE(files().isFileExist("data/Exp.plist"));
    EXPECT_FALSE(files().isFileExist("data/Missing.plist"));
    EXPECT_EQ(files().fullPathForFilename("data/Missing.plist"), "");
    EXPECT_FALSE(files().getDataFromFile("data/Missing.plist"));
    EXPECT_FALSE(files().isFileExist("data")) << "a directory is not a file";
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    files().setWritablePath(m_dir.file("nested/save"));
    EXPECT_EQ(files().getWritablePath(), m_dir.file("nested/save/"));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.file("nested/save")));
}

TEST_F(FileUtilsTest, ReadsAndWritesBytesExactly) {
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, '\n', 0};
    ASSERT_TRUE(files().writeDataToFile(bytes, m_dir.file("blob")));
    EXPECT_EQ(files().getDataFromFile(m_dir.file("blob")), bytes);
    EXPECT_EQ(temporaryFilesIn(m_dir), 0u);
}

TEST_F(FileUtilsTest, ReplacingKeepsTheOldFileAsBackupWhenAsked) {
    const std::string path = m_dir.file("data.plist");
    ASSERT_TRUE(files().writeStringToFile("one", path, path + ".bak"));
    EXPECT_FALSE(std::filesystem::exists(path + ".bak")) << "nothing to keep on the first write";
    ASSERT_TRUE(files().writeStringToFile("two", path, path + ".bak"));
    ASSERT_TRUE(files().writeStringToFile("three", path, path + ".bak"));
    EXPECT_EQ(files().getStringFromFile(path), "three");
    EXPECT_EQ(files().getStringFromFile(path + ".bak"), "two");
    EXPECT_EQ(temporaryFilesIn(m_dir), 0u);
}

TEST_F(FileUtilsTest, InterruptionBeforeTheRenameLeavesTheOldFileIntact) {
    const std::string path = m_dir.file("data.plist");
    ASSERT_TRUE(files().writeStringToFile("old content", path));
    std::string interrupted;
    files().setBeforeCommitHook([&](const std::string& target) {
        interrupted = target;
        return false;
    });
    EXPECT_FALSE(files().writeStringToFile("new content", path, path + ".bak"));
    EXPECT_EQ(interrupted, path);
    EXPECT_EQ(files().getStringFromFile(path), "old content");
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    EXPECT_EQ(temporaryFilesIn(m_dir), 1u) << "the staged file stays behind, as after a crash";

    files().setBeforeCommitHook(nullptr);
    EXPECT_TRUE(files().writeStringToFile("new content", path));
    EXPECT_EQ(files().getStringFromFile(path), "new content");
}

TEST_F(FileUtilsTest, StagedHalvesCanBeUsedSeparately) {
    const std::string path = m_dir.file("equip.plist");
    ASSERT_TRUE(files().writeStringToFile("before", path));
    const std::string text = "after";
    const auto staged = files().writeTemporaryFile(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), path);
    ASSERT_TRUE(staged);
    EXPECT_EQ(files().getStringFromFile(path), "before");
    EXPECT_EQ(files().getStringFromFile(*staged), "after");
    ASSERT_TRUE(files().commitTemporaryFile(*staged, path));
    EXPECT_EQ(files().getStringFromFile(path), "after");
    EXPECT_FALSE(std::filesystem::exists(*staged));
}

TEST_F(FileUtilsTest, WritingIntoAMissingDirectoryFailsWithoutThrowing) {
    EXPECT_FALSE(files().writeStringToFile("x", m_dir.file("no/such/dir/file")));
}
