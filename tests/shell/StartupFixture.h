#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Driver.h"
#include "engine/media/HttpClient.h"
#include "engine/media/Renderer.h"
#include "engine/media/TextureCache.h"
#include "platform/ActivityBridge.h"
#include "platform/Clock.h"
#include "platform/DesktopActivity.h"
#include "platform/ImobileKit.h"
#include "shell/AppDelegate.h"
#include "shell/AudioManager.h"
#include "shell/NativeLauncher.h"
#include "shell/OrvoAdManager.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"

// A fresh process for the start-up screens: the built assets, an empty data directory, the desktop
// activity recording instead of opening links, every singleton new, and a finger on the director.
class StartupTest : public ::testing::Test {
  public:
    static constexpr std::int32_t kNow = 1800000000;

  protected:
    void SetUp() override {
        char pattern[] = "/tmp/quillmoor-startup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dataDir = std::string(pattern) + "/";
        engine::FileUtils& files = engine::FileUtils::getInstance();
        m_previousSearchPaths = files.getSearchPaths();
        files.setSearchPaths({std::string(QUILLMOOR_BINARY_DIR) + "/assets/"});
        files.setWritablePath(m_dataDir);
        engine::UserDefault::getInstance().reload();
        engine::setLogSink(&StartupTest::collectLog, this);
        platform::Clock::set(kNow);

        director()->reset();
        director()->setAnimationInterval(1.0 / 30.0);
        director()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
        resetSingletons();
        platform::DesktopActivity& activity = platform::DesktopActivity::getInstance();
        activity.setUrlSpawner([this](const std::vector<std::string>& argv) {
            if (argv.size() > 1) m_opened.push_back(argv[1]);
            return true;
        });
        activity.install();
    }

    void TearDown() override {
        director()->reset();
        m_app.reset();
        resetSingletons();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        m_renderer.reset();
        engine::setLogSink(nullptr, nullptr);
        engine::FileUtils::getInstance().setSearchPaths(m_previousSearchPaths);
        std::filesystem::remove_all(m_dataDir);
    }

    static void resetSingletons() {
        platform::ActivityBridge::getInstance().reset();
        platform::DesktopActivity::getInstance().reset();
        platform::ImobileKit::getInstance().reset();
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

    // The whole start-up sequence, as the program runs it once the window exists.
    void launch() {
        m_app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(m_app->applicationDidFinishLaunching());
    }

    // A save as a player would have it after some play: the tutorial at step, written to the data directory.
    void saveWithTutorialAt(int step) {
        data()->load();
        while (data()->getTutorial() < step) data()->addTutorial();
        data()->save();
        DataManager::resetInstance();
    }

    // A screen on its own, the way the director shows it after a scene change.
    void show(engine::Scene* scene) {
        NativeLauncher::initImobile();
        director()->runWithScene(scene);
        m_driver.step();
    }

    std::string screen() const { return m_driver.screenName(); }
    // The running screen's own layer (its windows and the story player are its children).
    engine::Node* mainLayer() const {
        engine::Scene* scene = m_driver.scene();
        return scene ? scene->getChildByName(screen()) : nullptr;
    }
    engine::Node* child(int tag) const {
        engine::Node* layer = mainLayer();
        return layer ? layer->getChildByTag(tag) : nullptr;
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

    std::vector<engine::AudioEvent> audioEvents(engine::AudioEvent::Kind kind) const {
        std::vector<engine::AudioEvent> events;
        for (const auto& event : engine::AudioEngine::getInstance().events()) {
            if (event.kind == kind) events.push_back(event);
        }
        return events;
    }

    // Pictures drawn through the software renderer, for tests that look at the screen.
    engine::Renderer& renderer() {
        if (!m_renderer) m_renderer = engine::Renderer::createOffscreen(768, 1024);
        return *m_renderer;
    }

    engine::Driver m_driver;
    std::unique_ptr<AppDelegate> m_app;
    std::string m_dataDir;
    std::vector<std::string> m_log;
    std::vector<std::string> m_opened;

  private:
    static void collectLog(std::string_view line, void* self) {
        static_cast<StartupTest*>(self)->m_log.emplace_back(line);
    }

    std::vector<std::string> m_previousSearchPaths;
    std::unique_ptr<engine::Renderer> m_renderer;
};
