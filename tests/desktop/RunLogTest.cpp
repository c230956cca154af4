/*
 * Checks that logging does not follow symbolic links, either for the logs folder or for the log
 * file itself. Both tests build the link in temporary directories, try to start logging through
 * it, and then read the target to see that nothing in it changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../engine_base/TempDir.h"
#include "desktop/RunLog.h"
#include "engine/base/Log.h"

namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A symlinked logs/ used to be followed: its target's files were rotated and the oldest deleted.
TEST(RunLog, ALinkedLogFolderIsRefusedAndItsTargetLeftAlone) {
    TempDir data;
    TempDir elsewhere;
    const std::filesystem::path target(elsewhere.path());
    // Each file holds its own name, so a file that was renamed or overwritten shows as a mismatch
    // below.
    for (const char* name : {"quillmoor.log", "quillmoor.4.log", "notes.txt"})
        std::ofstream(target / name) << name;
    std::filesystem::create_directory_symlink(target, data.path() + "logs");

    EXPECT_FALSE(desktop::RunLog::start(data.path()));
    for (const char* name : {"quillmoor.log", "quillmoor.4.log", "notes.txt"})
        EXPECT_EQ(contentOf(target / name), name) << name;
    // Rotation moves quillmoor.log to number 1, so this name would appear if it had run.
    EXPECT_FALSE(std::filesystem::exists(target / "quillmoor.1.log"));
    desktop::RunLog::stop();
}

TEST(RunLog, TheLogFileIsNeverOpenedThroughALink) {
    TempDir elsewhere;
    const std::string outside = elsewhere.file("someone-elses.txt");
    std::ofstream(outside) << "theirs";
    const std::string link = elsewhere.file("quillmoor.log");
    std::filesystem::create_symlink(outside, link);
    EXPECT_FALSE(engine::setLogFile(link));
    engine::log("a line that must not reach the linked file");
    // Information lines can wait in memory. Closing the log before the check would bring out any
    // line still held back.
    engine::setLogFile("");
    EXPECT_EQ(contentOf(outside), "theirs");
}
