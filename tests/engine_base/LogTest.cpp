/*
 * Fixes when log lines reach the disk: information waits for a flush or a close, warnings and
 * errors do not. Each test logs to a file in its own temporary directory and reads it back through
 * a separate stream, which sees only what has really been written out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "engine/base/Log.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(engine::setLogFile(m_dir.file("run.log"))); }
    // Runs before m_dir is destroyed, so the log is closed before its directory goes.
    void TearDown() override { engine::setLogFile(""); }

    std::string written() const { return readAll(m_dir.file("run.log")); }

    TempDir m_dir;
};

TEST_F(LogTest, InfoLinesWaitForAFlush) {
    engine::log("turn 1");
    engine::log("turn 2");
    EXPECT_EQ(written(), "");
    engine::flushLog();
    EXPECT_EQ(written(), "[info] turn 1\n[info] turn 2\n");
}

// A warning or an error may be the program's last words: it is on disk at once, after what came before.
TEST_F(LogTest, WarningsAndErrorsAreWrittenAtOnceWithEverythingBefore) {
    for (const auto level : {engine::LogLevel::Warning, engine::LogLevel::Error}) {
        // Close, delete and reopen for each level. Otherwise the lines of the Warning pass could
        // satisfy the Error pass.
        engine::setLogFile("");
        std::remove(m_dir.file("run.log").c_str());
        ASSERT_TRUE(engine::setLogFile(m_dir.file("run.log")));
        engine::log("before");
        engine::log(level, "trouble");
        EXPECT_NE(written().find("[info] before\n"), std::string::npos);
        // Only the end of the bracket is matched, so the check fits both levels.
        EXPECT_NE(written().find("] trouble\n"), std::string::npos);
    }
}

TEST_F(LogTest, ClosingTheFileKeepsItsLastLines) {
    engine::log("last words");
    engine::setLogFile("");
    EXPECT_EQ(written(), "[info] last words\n");
}

}  // namespace
