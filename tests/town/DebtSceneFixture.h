#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Value.h"
#include "engine/media/Label.h"
#include "engine/media/MenuItem.h"
#include "tests/support/ScreenTestBase.h"
#include "town/ScenarioLayer.h"

// The town screens as a player meets them: the built assets and stories (a folder of the test's own
// comes first, for stories made to fail), an empty data directory, fresh singletons, the desktop
// activity recording, the log captured and a finger on the director. Frames are exactly 1/30 s.
class TownScreenTest : public ScreenTestBase {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeTempDataDir("quillmoor-town-"));
        std::filesystem::create_directories(m_root / "save");
        std::filesystem::create_directories(m_root / "own" / "story");
        useFiles({(m_root / "own").string() + "/", builtAssets()}, (m_root / "save").string() + "/");
        m_screenshotStem = "/tmp/quillmoor-town-";
        captureLog();
        fixClock();

        resetDirector();
        resetSingletons();
        recordActivity();
        data()->load();
        finishTutorial();
    }

    // --- the saved state ---
    // A fresh save at this tutorial step (the prologue seen, as the title's first step leaves it).
    static void startTutorialAt(int step) {
        DataManager::resetInstance();
        data()->load();
        for (int i = 0; i < step; ++i) data()->addTutorial();
        data()->setStory(0);
        data()->save();
    }
    // Episodes 1..count marked seen.
    // Every episode seen means the credits after the last one too.
    static void seeEpisodes(int count) {
        for (int i = 0; i < count; ++i) data()->setStory(i);
        if (count >= ScenarioLayer::kEpisodeCount) data()->setEndingSeen();
    }
    // What a restarted game would read back.
    static DataManager* reloaded() {
        DataManager::resetInstance();
        data()->load();
        return data();
    }
    // The test's own story file, found before the built one.
    void writeStory(int number, const engine::Value& root) {
        char name[32];
        std::snprintf(name, sizeof name, "scenario%02d.plist", number);
        ASSERT_TRUE(engine::Plist::writeFile(root, (m_root / "own" / "story" / name).string()));
    }
    std::string savedFile(const std::string& name) const {
        std::ifstream in(m_root / "save" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // --- the screen ---
    bool visible(const std::string& name) const { return m_driver.find(name) != nullptr; }
    engine::MenuItem* item(const std::string& name) const {
        return dynamic_cast<engine::MenuItem*>(m_driver.findAny(name));
    }
    void tap(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) {
            engine::Node* node = m_driver.find(name);
            ASSERT_NE(node, nullptr) << name << " is not on screen";
            m_driver.tap(node);
        }
    }
    // The story player closed with its skip button, and the polls given time to notice.
    void skipStory() {
        tap("SkipBtn");
        wait(0.3);
    }

    // What the player sees now, the screen being brought in while a transition runs.
    void keepScreenshot(const std::string& name) { keepScreenshotOf(m_driver.scene(), name); }
};
