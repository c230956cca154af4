#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/HttpClient.h"
#include "platform/ImobileKit.h"
#include "shell/AppDelegate.h"
#include "tests/support/ScreenTestBase.h"

// A fresh process for the start-up screens: the built assets, an empty data directory, the desktop
// activity recording instead of opening links, every singleton new, and a finger on the director.
class StartupTest : public ScreenTestBase {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeTempDataDir("quillmoor-startup-"));
        m_dataDir = m_root.string() + "/";
        useFiles({builtAssets()}, m_dataDir);
        captureLog();
        fixClock();

        resetDirector();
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
        ScreenTestBase::TearDown();
        platform::ImobileKit::getInstance().reset();
    }

    static void resetSingletons() {
        ScreenTestBase::resetSingletons();
        platform::ImobileKit::getInstance().reset();
    }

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
        ScreenTestBase::show(scene);
    }

    std::vector<engine::AudioEvent> audioEvents(engine::AudioEvent::Kind kind) const {
        std::vector<engine::AudioEvent> events;
        for (const auto& event : engine::AudioEngine::getInstance().events()) {
            if (event.kind == kind) events.push_back(event);
        }
        return events;
    }

    std::unique_ptr<AppDelegate> m_app;
    // The data directory, with its closing slash.
    std::string m_dataDir;
    std::vector<std::string> m_opened;
};
