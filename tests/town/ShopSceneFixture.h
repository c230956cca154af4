#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/TextureContainer.h"
#include "engine/base/UserDefault.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Driver.h"
#include "engine/media/Image.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "platform/ActivityBridge.h"
#include "platform/Clock.h"
#include "platform/DesktopActivity.h"
#include "shell/AudioManager.h"
#include "shell/NativeLauncher.h"
#include "shell/OrvoAdManager.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"
#include "town/ShopScene.h"

// The shop as a player meets it: the shipped tables and generated pictures, a fresh save directory with
// the tutorial done, fresh singletons and the desktop activity recording its calls. Frames are 1/30 s.
class ShopSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string assets = std::string(QUILLMOOR_BINARY_DIR) + "/assets/";
        if (!std::filesystem::exists(assets + "Shop/shop_frame.png"))
            GTEST_SKIP() << "the generated pictures are not built (target assets)";
        director()->reset();
        director()->setAnimationInterval(1.0 / 30.0);
        director()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
        m_renderer = engine::Renderer::createOffscreen(768, 1024);
        ASSERT_NE(m_renderer, nullptr);

        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_root = std::filesystem::path(QUILLMOOR_BINARY_DIR) / "shop-scene-tests" / test;
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        auto& files = engine::FileUtils::getInstance();
        m_previousSearchPaths = files.getSearchPaths();
        files.setSearchPaths({assets});
        files.setWritablePath(m_root.string() + "/");
        engine::UserDefault::getInstance().reload();
        platform::Clock::set(1800000000);
        const auto& key = build_settings::kTextureKey;
        engine::TextureContainer::setKey(key[0], key[1], key[2], key[3]);

        DataManager::resetInstance();
        DungeonManager::resetInstance();
        AudioManager::resetInstance();
        OrvoAdManager::resetInstance();
        NativeLauncher::resetState();
        engine::AudioEngine::getInstance().reset();
        platform::ActivityBridge::getInstance().reset();
        platform::DesktopActivity::getInstance().reset();
        platform::DesktopActivity::getInstance().install();
        platform::DesktopActivity::getInstance().recordUrlsOnly();
        data()->load();
        while (data()->isTutorial()) data()->addTutorial();
    }

    void TearDown() override {
        if (!m_renderer) return;
        director()->reset();
        engine::AutoreleasePool::getInstance().clear();
        platform::Clock::useSystem();
        engine::FileUtils::getInstance().setSearchPaths(m_previousSearchPaths);
        m_renderer.reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static DataManager* data() { return DataManager::getInstance(); }

    void openShop() {
        director()->runWithScene(ShopScene::createScene());
        m_driver.step();
    }
    ShopScene* shop() const {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<ShopScene*>(child)) return layer;
        return nullptr;
    }
    // Scrolls the row's buy button into the list's window as a finger would, taps it and lets the window
    // appear.
    void openWindow(int item) {
        const std::string button = "BuyBtn" + std::to_string(item);
        const engine::Node* list = shop()->getChildByTag(ShopScene::kScrollTag);
        for (int drags = 0; drags < 5; ++drags) {
            const engine::Node* node = find(button);
            ASSERT_NE(node, nullptr) << button;
            const engine::Rect view = list->getBoundingBox();
            const float y = engine::Driver::centreOf(node).y;
            if (y > view.getMinY() + 10 && y < view.getMaxY() - 10) break;
            const float direction = y <= view.getMinY() + 10 ? 1.0f : -1.0f;
            const engine::Vec2 from(40, view.getMidY());
            m_driver.drag(from, from + engine::Vec2(0, 200 * direction), 0.3);
            m_driver.advance(1.0);
        }
        ASSERT_TRUE(tap(button));
        ASSERT_NE(window(), nullptr) << "no purchase window for item " << item;
    }
    engine::Node* window() const { return shop() ? shop()->getChildByTag(ShopScene::kWindowTag) : nullptr; }
    // Taps the column's Up (or Down) arrow times times: column 1 ones, 2 tens, 3 hundreds.
    void pick(int column, int times, bool up = true) {
        const std::string name =
            std::string("ItemWindow/") + (up ? "UpBtn" : "DownBtn") + std::to_string(column);
        for (int i = 0; i < times; ++i) ASSERT_TRUE(tap(name)) << name;
    }
    void pickQuantity(int quantity) {
        pick(3, quantity / 100);
        pick(2, quantity / 10 % 10);
        pick(1, quantity % 10);
    }

    engine::Node* find(const std::string& name) const { return m_driver.find(name); }
    std::string text(const std::string& name) const { return engine::Driver::text(m_driver.findAny(name)); }
    bool tap(const std::string& name) {
        engine::Node* node = m_driver.find(name);
        EXPECT_NE(node, nullptr) << name << " is not on screen";
        return node != nullptr && m_driver.tap(node);
    }
    int effectCount(const std::string& file) const {
        int count = 0;
        for (const auto& played : engine::AudioEngine::getInstance().playedEffects())
            count += played.file == file ? 1 : 0;
        return count;
    }

    // Writes what the player sees now to /tmp for a person to look at.
    void keepScreenshot(const std::string& name) {
        engine::Scene* scene = director()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        const engine::RgbaImage shot = m_renderer->screenshot(*scene);
        ASSERT_TRUE(engine::Image::saveFile(shot, "/tmp/quillmoor-shop-" + name + ".png"));
    }

    std::unique_ptr<engine::Renderer> m_renderer;
    std::filesystem::path m_root;
    std::vector<std::string> m_previousSearchPaths;
    engine::Driver m_driver;
};
