/*
 * Gives battle tests a DataManager already loaded from fixture tables and an empty save directory,
 * together with a log that holds only what the test itself causes.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptedRandomFixture.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"

// Small tables under tests/state/battle_fixtures/data, a fresh save directory per test, fresh singletons,
// scripted rolls and the log captured.
class BattleTablesTest : public ScriptedRandomTest {
  protected:
    void SetUp() override {
        ScriptedRandomTest::SetUp();
        m_saveDir = std::filesystem::path(QUILLMOOR_BINARY_DIR) / "battle-test-saves" /
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left from an earlier run would otherwise be loaded as this test's save.
        std::filesystem::remove_all(m_saveDir);
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(QUILLMOOR_SOURCE_DIR) + "/tests/state/battle_fixtures/"});
        files.setWritablePath(m_saveDir.string());
        // The paths must be set and the old instances dropped before load() reads tables and
        // saves.
        DataManager::resetInstance();
        DungeonManager::resetInstance();
        DataManager::getInstance()->load();
        engine::setLogSink(&BattleTablesTest::capture, this);
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is detached before the object goes away.
        engine::setLogSink(nullptr, nullptr);
        ScriptedRandomTest::TearDown();
    }

    // Matches whole lines only, not parts of them.
    bool logged(const std::string& line) const {
        for (const auto& l : m_log)
            if (l == line) return true;
        return false;
    }

    std::filesystem::path m_saveDir;
    std::vector<std::string> m_log;

  private:
    // Static because the sink is a plain function with a context pointer; the line is copied into
    // a string of its own.
    static void capture(std::string_view line, void* self) {
        static_cast<BattleTablesTest*>(self)->m_log.emplace_back(line);
    }
};
