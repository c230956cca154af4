#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/TextureContainer.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Value.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Driver.h"
#include "engine/media/Image.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "kit/AudioManager.h"
#include "phone/NativeLauncher.h"
#include "phone/OrvoAdManager.h"
#include "platform/ActivityBridge.h"
#include "platform/Clock.h"
#include "platform/DesktopActivity.h"
#include "platform/Random.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"
#include "tests/support/ScreenStandIn.h"

// What every screen test needs around the screen: a fresh data directory, search paths on the built
// assets, the director at the portrait size with 1/30 s frames, a fixed clock, fresh singletons, the
// desktop activity recording its calls, the log captured and a finger on the director. A fixture calls
// the pieces it wants from its SetUp; TearDown undoes them all, so it is safe after a skipped SetUp.
class ScreenTestBase : public ::testing::Test {
  public:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1024;
    static constexpr std::int32_t kNow = 1800000000;

  protected:
    void TearDown() override {
        engine::setLogSink(nullptr, nullptr);
        director()->reset();
        resetSingletons();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        platform::Random::setSource(nullptr);
        platform::Clock::useSystem();
        if (m_filesSet) engine::FileUtils::getInstance().setSearchPaths(m_previousSearchPaths);
        m_renderer.reset();
        if (m_removeRoot) std::filesystem::remove_all(m_root);
    }

    // --- set-up pieces ---
    static std::string builtAssets() { return std::string(QUILLMOOR_BINARY_DIR) + "/assets/"; }
    static std::string sourceAssets() { return std::string(QUILLMOOR_SOURCE_DIR) + "/assets/"; }
    static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    static std::string suiteAndTestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "." + info->name();
    }

    // The director fresh, frames of exactly 1/30 s, the portrait design size.
    static void resetDirector() {
        director()->reset();
        director()->setAnimationInterval(1.0 / 30.0);
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::NoBorder);
    }
    // The offscreen renderer now, rather than at the first screenshot.
    void createRenderer() {
        m_renderer = engine::Renderer::createOffscreen(kWidth, kHeight);
        ASSERT_NE(m_renderer, nullptr);
    }

    // m_root = <build dir>/<folder>/<name>, emptied; left behind after the test for a person to look into.
    void makeBuildDataDir(const std::string& folder, const std::string& name) {
        m_root = std::filesystem::path(QUILLMOOR_BINARY_DIR) / folder / name;
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    // m_root = a new /tmp/<prefix>XXXXXX, removed at tear-down.
    void makeTempDataDir(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_removeRoot = true;
    }
    // The file search order and the save directory (the settings read back from it); the previous search
    // paths come back at tear-down.
    void useFiles(const std::vector<std::string>& searchPaths, const std::string& writablePath) {
        auto& files = engine::FileUtils::getInstance();
        if (!m_filesSet) m_previousSearchPaths = files.getSearchPaths();
        m_filesSet = true;
        files.setSearchPaths(searchPaths);
        files.setWritablePath(writablePath);
        files.setBeforeCommitHook(nullptr);
        engine::UserDefault::getInstance().reload();
    }
    // The layout of fixtures that write their own tables: <build dir>/<folder>/<name> holding save/ (the
    // writable path) and tables/data/ (found before assets).
    void useTableDataDir(const std::string& folder, const std::string& name,
                         std::vector<std::string> assets) {
        makeBuildDataDir(folder, name);
        std::filesystem::create_directories(m_root / "save");
        std::filesystem::create_directories(m_root / "tables" / "data");
        assets.insert(assets.begin(), (m_root / "tables").string() + "/");
        useFiles(assets, (m_root / "save").string() + "/");
    }
    // A screen over tables of the test's own: the director and renderer fresh, that layout under
    // <build dir>/<folder>/<name> (the tables found before assets), the clock fixed, the textures' key set.
    void prepareTableScreen(const std::string& folder, const std::string& name,
                            std::vector<std::string> assets = {builtAssets(), sourceAssets()}) {
        resetDirector();
        ASSERT_NO_FATAL_FAILURE(createRenderer());
        useTableDataDir(folder, name, std::move(assets));
        fixClock();
        useTextureKey();
    }
    void writeTable(const std::string& name, const engine::Value& root) {
        ASSERT_TRUE(engine::Plist::writeFile(root, (m_root / "tables" / "data" / name).string()));
    }

    static void fixClock() { platform::Clock::set(kNow); }
    static void useTextureKey() {
        const auto& key = build_settings::kTextureKey;
        engine::TextureContainer::setKey(key[0], key[1], key[2], key[3]);
    }
    static void loadAvatarAtlases() {
        auto& frames = engine::SpriteFrameCache::getInstance();
        for (const char* atlas : {"avatar/Avatar0.plist", "avatar/Avatar1.plist"}) {
            if (!frames.isSpriteFramesWithFileLoaded(atlas)) frames.addSpriteFramesWithFile(atlas);
        }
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
        routeScreens();
    }
    // The router as the test program builds it: its own screens real, every other one a stand-in.
    static void routeScreens() {
        ScreenRouter& router = ScreenRouter::getInstance();
        router.clear();
        ScreenStandIn::routeEveryScreen(router);
        addScreensUnderTest(router);
    }
    // The desktop activity answers the game, recording the links it would open instead of opening them.
    static void recordActivity() {
        platform::DesktopActivity::getInstance().install();
        platform::DesktopActivity::getInstance().recordUrlsOnly();
    }
    void captureLog() { engine::setLogSink(&ScreenTestBase::collectLog, this); }

    static void finishTutorial() {
        while (data()->isTutorial()) data()->addTutorial();
    }

    // --- the game ---
    static engine::Director* director() { return engine::Director::getInstance(); }
    static DataManager* data() { return DataManager::getInstance(); }
    static DungeonManager* run() { return DungeonManager::getInstance(); }
    static engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

    // --- the screen ---
    // A screen as the first scene, after one frame.
    void show(engine::Scene* scene) {
        director()->runWithScene(scene);
        m_driver.step();
    }
    std::string screen() const { return m_driver.screenName(); }
    // The running screen's own layer (its windows are its children).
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
    bool tap(const std::string& name) {
        engine::Node* node = m_driver.find(name);
        EXPECT_NE(node, nullptr) << name << " is not on screen";
        return m_driver.tap(node);
    }
    void wait(double seconds) { m_driver.advance(seconds); }

    // --- what the game did ---
    static std::vector<std::string> effects() {
        std::vector<std::string> files;
        for (const auto& event : audio().playedEffects()) files.push_back(event.file);
        return files;
    }
    static int effectCount(const std::string& file) {
        const auto files = effects();
        return static_cast<int>(std::count(files.begin(), files.end(), file));
    }
    static std::vector<std::string> activityCalls() {
        std::vector<std::string> lines;
        for (const auto& call : platform::ActivityBridge::getInstance().takeCalls())
            lines.push_back(call.toLine());
        return lines;
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    static bool called(const std::vector<std::string>& calls, const std::string& part) {
        return contains(calls, part);
    }
    // Whether a captured log line holds part.
    bool logged(const std::string& part) const { return contains(m_log, part); }
    int loggedExactly(const std::string& line) const {
        return static_cast<int>(std::count(m_log.begin(), m_log.end(), line));
    }

    // --- looking ---
    engine::Renderer& renderer() {
        if (!m_renderer) m_renderer = engine::Renderer::createOffscreen(kWidth, kHeight);
        return *m_renderer;
    }
    // Writes what the player sees now to <m_screenshotStem><name>.png for a person to look at.
    void keepScreenshot(const std::string& name) { keepScreenshotOf(director()->getRunningScene(), name); }
    void keepScreenshotOf(engine::Scene* scene, const std::string& name) {
        ASSERT_NE(scene, nullptr);
        const engine::RgbaImage shot = renderer().screenshot(*scene);
        const std::filesystem::path file = m_screenshotStem + name + ".png";
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::Image::saveFile(shot, file.string()));
    }

    engine::Driver m_driver;
    std::filesystem::path m_root;
    std::vector<std::string> m_log;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::string m_screenshotStem = "/tmp/quillmoor-";

  private:
    static void collectLog(std::string_view line, void* self) {
        static_cast<ScreenTestBase*>(self)->m_log.emplace_back(line);
    }

    std::vector<std::string> m_previousSearchPaths;
    bool m_filesSet = false;
    bool m_removeRoot = false;
};
