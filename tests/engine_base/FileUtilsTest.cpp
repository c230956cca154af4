/*
 * Checks how files are found through the search paths, read, listed and replaced. A replacement
 * has two steps: the new content is staged in a temporary file, then a commit renames it over the
 * target, optionally keeping the old file as a backup. A hook between the steps can abandon the
 * write, which stands in for a crash. FileUtils is one shared instance, so TearDown clears the
 * hook and the search paths, which would otherwise reach the next test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "TempDir.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        files().setBeforeCommitHook(nullptr);
        files().setSearchPaths({});
    }
    static FileUtils& files() { return FileUtils::getInstance(); }
    // Recognises staged files by ".tmp" in their names and does not look into subdirectories. A
    // completed write should leave none, an abandoned one exactly one.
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
    // The order of the list decides. Hero.plist is in both directories and comes from the first,
    // while Exp.plist is found only after the first has been tried without success.
    files().setSearchPaths({m_dir.path(), second.path()});

    EXPECT_EQ(files().fullPathForFilename("data/Hero.plist"), m_dir.file("data/Hero.plist"));
    EXPECT_EQ(files().getStringFromFile("data/Hero.plist"), "first");
    EXPECT_EQ(files().getStringFromFile("data/Exp.plist"), "only second");
    EXPECT_TRUE(files().isFileExist("data/Exp.plist"));
    EXPECT_FALSE(files().isFileExist("data/Missing.plist"));
    // A file that is not found gives an empty path and no data rather than an exception.
    EXPECT_EQ(files().fullPathForFilename("data/Missing.plist"), "");
    EXPECT_FALSE(files().getDataFromFile("data/Missing.plist"));
    EXPECT_FALSE(files().isFileExist("data")) << "a directory is not a file";
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    // The path is given without a final slash and names two levels that do not exist yet, so both
    // the slash and the directories must be added.
    files().setWritablePath(m_dir.file("nested/save"));
    EXPECT_EQ(files().getWritablePath(), m_dir.file("nested/save/"));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.file("nested/save")));
}

TEST_F(FileUtilsTest, ReadsAndWritesBytesExactly) {
    // The zeros would cut short anything handled as a C string, and the line feed would show up a
    // translation in text mode.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, '\n', 0};
    ASSERT_TRUE(files().writeDataToFile(bytes, m_dir.file("blob")));
    EXPECT_EQ(files().getDataFromFile(m_dir.file("blob")), bytes);
    EXPECT_EQ(temporaryFilesIn(m_dir), 0u);
}

TEST_F(FileUtilsTest, ReplacingKeepsTheOldFileAsBackupWhenAsked) {
    const std::string path = m_dir.file("data.plist");
    // The backup goes one generation deep: the first write has nothing to keep, the second keeps
    // "one", and the third replaces that with "two".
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
    // The hook receives the final path, not the temporary one, and returning false gives up the
    // write at that point.
    files().setBeforeCommitHook([&](const std::string& target) {
        interrupted = target;
        return false;
    });
    // A backup path is passed although the write will fail, to show that an abandoned write leaves
    // no backup either.
    EXPECT_FALSE(files().writeStringToFile("new content", path, path + ".bak"));
    EXPECT_EQ(interrupted, path);
    EXPECT_EQ(files().getStringFromFile(path), "old content");
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    EXPECT_EQ(temporaryFilesIn(m_dir), 1u) << "the staged file stays behind, as after a crash";

    files().setBeforeCommitHook(nullptr);
    // The staged file from the abandoned write is still in the directory and must not get in the
    // way of a new one.
    EXPECT_TRUE(files().writeStringToFile("new content", path));
    EXPECT_EQ(files().getStringFromFile(path), "new content");
}

TEST_F(FileUtilsTest, StagedHalvesCanBeUsedSeparately) {
    const std::string path = m_dir.file("equip.plist");
    ASSERT_TRUE(files().writeStringToFile("before", path));
    const std::string text = "after";
    // Only the staged path holds the new text until the commit. The commit moves the file instead
    // of copying it, so the staged name is gone afterwards.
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
    // Parent directories are not created for a write, so this returns false.
    EXPECT_FALSE(files().writeStringToFile("x", m_dir.file("no/such/dir/file")));
}

// A caller that reports failures itself (the save, once per kind of failure) gets the system's error text
// and the log stays quiet; without the out-parameter the failure is logged as before.
TEST_F(FileUtilsTest, FailuresGoToTheCallerWhenItAsksForThem) {
    std::vector<std::string> lines;
    // The lambda captures nothing and reaches the vector through the context pointer that is
    // registered with it.
    engine::setLogSink([](std::string_view line,
                          void* log) { static_cast<std::vector<std::string>*>(log)->emplace_back(line); },
                       &lines);
    const std::string text = "x";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string error;
    EXPECT_FALSE(files().writeTemporaryFile(bytes, m_dir.file("no/such/file"), &error));
    EXPECT_EQ(error, std::strerror(ENOENT));
    EXPECT_TRUE(lines.empty());

    const auto staged = files().writeTemporaryFile(bytes, m_dir.file("target"), &error);
    ASSERT_TRUE(staged);
    // Staging succeeds here, so the failure comes from the commit. An abandoned write has no
    // system error behind it and gets a text of its own.
    files().setBeforeCommitHook([](const std::string&) { return false; });
    EXPECT_FALSE(files().commitTemporaryFile(*staged, m_dir.file("target"), "", &error));
    EXPECT_EQ(error, "write abandoned before its rename");
    files().setBeforeCommitHook(nullptr);
    EXPECT_FALSE(
        files().commitTemporaryFile(m_dir.file("gone.tmp-000000"), m_dir.file("target"), "", &error));
    EXPECT_EQ(error, std::strerror(ENOENT));
    EXPECT_TRUE(lines.empty());

    // The only failure in this test without an error string, so exactly one line must have reached
    // the log by now.
    EXPECT_FALSE(files().writeTemporaryFile(bytes, m_dir.file("no/such/file")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot create a temporary file for"), std::string::npos);
    // The sink points at a local vector and has to be removed before that vector is destroyed.
    engine::setLogSink(nullptr, nullptr);
}

TEST_F(FileUtilsTest, ListsTheNamesInADirectory) {
    ASSERT_TRUE(files().writeStringToFile("a", m_dir.file("data.plist")));
    ASSERT_TRUE(files().writeStringToFile("b", m_dir.file(".hidden")));
    ASSERT_TRUE(files().createDirectory(m_dir.file("sub")));
    const auto names = files().listDirectory(m_dir.path());
    // A directory has no fixed order, so the names are compared as a set. Hidden files and
    // subdirectories are listed, "." and ".." are not.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"data.plist", ".hidden", "sub"}));
    EXPECT_TRUE(files().listDirectory(m_dir.file("missing")).empty());
}
