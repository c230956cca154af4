/*
 * Points the process-wide file layer, clock, managers and log sink at state owned by one test, and
 * detaches the sink, hook, search paths and clock again afterwards. Helpers write saves into one
 * temporary directory and tables into another, and tests then read them through the managers or
 * straight from disk. Captured log lines collect in the fixture, where tests search or clear them.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine_base/TempDir.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/UserDefault.h"
#include "platform/Clock.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"
#include "state/EquipManager.h"

// Every state test runs as a fresh process would: empty writable directory, the small fixture tables
// (tests/state/fixtures) behind an override directory a test may fill, singletons in their first-call
// state, a fixed wall clock and the log captured.
class StateTest : public ::testing::Test {
  protected:
    static constexpr std::int32_t kNow = 1800000000;

    void SetUp() override {
        // The directories are set before the reload and the resets, so anything read from then on
        // comes from this test's own files.
        auto& files = engine::FileUtils::getInstance();
        files.setWritablePath(m_save.path());
        // Order matters: a table in the override directory hides the fixture table of the same
        // name.
        files.setSearchPaths(
            {m_override.path(), std::string(QUILLMOOR_SOURCE_DIR) + "/tests/state/fixtures/"});
        files.setBeforeCommitHook(nullptr);
        engine::UserDefault::getInstance().reload();
        platform::Clock::set(kNow);
        DataManager::resetInstance();
        DungeonManager::resetInstance();
        EquipManager::resetInstance();
        EquipManager::setVisibleAreaSource(nullptr);
        // The sink keeps a raw pointer to this fixture, so TearDown has to detach it before the
        // object is destroyed.
        engine::setLogSink(&StateTest::capture, this);
    }

    void TearDown() override {
        engine::setLogSink(nullptr, nullptr);
        engine::FileUtils::getInstance().setBeforeCommitHook(nullptr);
        engine::FileUtils::getInstance().setSearchPaths({});
        platform::Clock::useSystem();
    }

    static DataManager* data() { return DataManager::getInstance(); }

    // What a new process sees: the in-memory state forgotten, then load().
    void restart() {
        // Only the data manager is reset; the dungeon and equip managers keep what the test gave
        // them.
        DataManager::resetInstance();
        data()->load();
    }

    std::string savePath(const std::string& name) const { return m_save.file(name); }

    void writeSaveText(const std::string& name, const std::string& text) {
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(text, savePath(name)));
    }
    void writeSave(const std::string& name, const engine::Value& root) {
        ASSERT_TRUE(engine::Plist::writeFile(root, savePath(name)));
    }
    // Puts a table in front of the fixture tables ("data/Dungeon.plist").
    void overrideTable(const std::string& name, const engine::Value& root) {
        // Both folders are made whatever the name, so a table under either prefix has a place to
        // be written.
        engine::FileUtils::getInstance().createDirectory(m_override.path() + "data");
        engine::FileUtils::getInstance().createDirectory(m_override.path() + "story");
        ASSERT_TRUE(engine::Plist::writeFile(root, m_override.file(name)));
    }

    engine::ValueMap readSaveMap(const std::string& name) {
        return engine::Plist::getValueMapFromFile(savePath(name));
    }
    engine::ValueVector readSaveVector(const std::string& name) {
        return engine::Plist::getValueVectorFromFile(savePath(name));
    }

    bool logged(const std::string& fragment) const { return linesNaming(fragment) > 0; }
    // Counts lines, not occurrences: a line that holds the fragment twice adds one.
    int linesNaming(const std::string& fragment) const {
        int count = 0;
        for (const auto& line : m_log) count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }
    std::vector<std::string> m_log;

    TempDir m_save;
    TempDir m_override;

  private:
    // Static because the sink is a plain function with a context pointer. The view is copied into
    // a string, so the line outlives the call.
    static void capture(std::string_view line, void* self) {
        static_cast<StateTest*>(self)->m_log.emplace_back(line);
    }
};
