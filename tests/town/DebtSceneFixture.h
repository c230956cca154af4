#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Value.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Driver.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/MenuItem.h"
#include "engine/media/Renderer.h"
#include "engine/media/TextureCache.h"
#include "platform/ActivityBridge.h"
#include "platform/Clock.h"
#include "platform/DesktopActivity.h"
#include "shell/AudioManager.h"
#include "shell/NativeLauncher.h"
#include "shell/OrvoAdManager.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"

// The town screens as a player meets them: the built assets and stories (a folder of the test's own
// comes first, for stories made to fail), an empty data directory, fresh singletons, the desktop
// activity recording, the log captured and a finger on the director. Frames are exactly 1/30 s.
class TownScreenTest : public ::testing::Test {
  public:
    static constexpr std::int32_t kNow = 1800000000;

  protected:
    void SetUp() override {
        char pattern[] = "/tmp/quillmoor-town-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root / "save");
        std::filesystem::create_directories(m_root / "own" / "story");
        auto& files = engine::FileUtils::getInstance();
        m_previousSearchPaths = files.getSearchPaths();
        files.setSearchPaths(
            {(m_root / "own").string() + "/", std::string(QUILLMOOR_BINARY_DIR) + "/assets/"});
        files.setWritablePath((m_root / "save").string() + "/");
        engine::UserDefault::getInstance().reload();
        engine::setLogSink(&TownScreenTest::collectLog, this);
        platform::Clock::set(kNow);

        director()->reset();
        director()->setAnimationInterval(1.0 / 30.0);
        director()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
        resetSingletons();
        platform::DesktopActivity::getInstance().install();
        platform::DesktopActivity::getInstance().recordUrlsOnly();
        data()->load();
        while (data()->isTutorial()) data()->addTutorial();
    }

    void TearDown() override {
        director()->reset();
        resetSingletons();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        m_renderer.reset();
        engine::setLogSink(nullptr, nullptr);
        engine::FileUtils::getInstance().setSearchPaths(m_previousSearchPaths);
        platform::Clock::useSystem();
        std::filesystem::remove_all(m_root);
    }

    static void resetSingletons() {
        platform::ActivityBridge::getInstance().reset();
        platform::DesktopActivity::getInstance().reset();
        NativeLauncher::resetState();
        DataManager::resetInstance();
        DungeonManager::resetInstance();
        AudioManager::resetInstance();
        OrvoAdManager::resetInstance();
        engine::AudioEngine::getInstance().reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static DataManager* data() { return DataManager::getInstance(); }
    static engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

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
    static void seeEpisodes(int count) {
        for (int i = 0; i < count; ++i) data()->setStory(i);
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
    void show(engine::Scene* scene) {
        director()->runWithScene(scene);
        m_driver.step();
    }
    std::string screen() const { return m_driver.screenName(); }
    engine::Node* mainLayer() const {
        engine::Scene* scene = m_driver.scene();
        return scene ? scene->getChildByName(screen()) : nullptr;
    }
    engine::Node* child(int tag) const {
        engine::Node* layer = mainLayer();
        return layer ? layer->getChildByTag(tag) : nullptr;
    }
    engine::Node* find(const std::string& name) const { return m_driver.find(name); }
    std::string text(const std::string& name) const { return engine::Driver::text(m_driver.findAny(name)); }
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
    void wait(double seconds) { m_driver.advance(seconds); }
    // The story player closed with its skip button, and the polls given time to notice.
    void skipStory() {
        tap("SkipBtn");
        wait(0.3);
    }

    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const auto& event : audio().playedEffects()) files.push_back(event.file);
        return files;
    }
    std::vector<std::string> activityCalls() {
        std::vector<std::string> lines;
        for (const auto& call : platform::ActivityBridge::getInstance().takeCalls())
            lines.push_back(call.toLine());
        return lines;
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    bool logged(const std::string& text) const { return contains(m_log, text); }

    // Writes what the player sees now to /tmp for a person to look at.
    void keepScreenshot(const std::string& name) {
        if (!m_renderer) m_renderer = engine::Renderer::createOffscreen(768, 1024);
        engine::Scene* scene = m_driver.scene();
        ASSERT_NE(scene, nullptr);
        const engine::RgbaImage shot = m_renderer->screenshot(*scene);
        ASSERT_TRUE(engine::Image::saveFile(shot, "/tmp/quillmoor-town-" + name + ".png"));
    }

    engine::Driver m_driver;
    std::filesystem::path m_root;
    std::vector<std::string> m_log;

  private:
    static void collectLog(std::string_view line, void* self) {
        static_cast<TownScreenTest*>(self)->m_log.emplace_back(line);
    }

    std::vector<std::string> m_previousSearchPaths;
    std::unique_ptr<engine::Renderer> m_renderer;
};
