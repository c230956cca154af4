#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "battle/LibraryScene.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Plist.h"
#include "engine/base/TextureContainer.h"
#include "engine/base/UserDefault.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Driver.h"
#include "engine/media/Image.h"
#include "engine/media/Renderer.h"
#include "platform/ActivityBridge.h"
#include "platform/Clock.h"
#include "platform/DesktopActivity.h"
#include "shell/AudioManager.h"
#include "shell/NativeLauncher.h"
#include "shell/OrvoAdManager.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"

// The encyclopedia as a player meets it: the generated pictures, a monster table written by the test
// (rows cycle through a few shipped monsters, so every picture exists), a fresh save with the tutorial
// done, fresh singletons and the desktop activity recording its calls. Frames are 1/30 s.
class LibrarySceneTest : public ::testing::Test {
  public:
    struct Row {
        const char* name;
        const char* file;
        int attribute;
    };
    static constexpr Row kRows[] = {
        {"スライム", "slime.png", 0},
        {"ツノウサギ", "horn_rabbit.png", 3},
        {"ビッグスライム", "big_slime.png", 2},
        {"イフリート", "ifrit.png", 1},
    };

  protected:
    void SetUp() override {
        const std::string assets = std::string(QUILLMOOR_BINARY_DIR) + "/assets/";
        if (!std::filesystem::exists(assets + "Dic/zukan_bg.jpg"))
            GTEST_SKIP() << "the generated pictures are not built (target assets)";
        director()->reset();
        director()->setAnimationInterval(1.0 / 30.0);
        director()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
        m_renderer = engine::Renderer::createOffscreen(768, 1024);
        ASSERT_NE(m_renderer, nullptr);

        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_root = std::filesystem::path(QUILLMOOR_BINARY_DIR) / "library-scene-tests" / test;
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "save");
        std::filesystem::create_directories(m_root / "tables" / "data");
        auto& files = engine::FileUtils::getInstance();
        m_previousSearchPaths = files.getSearchPaths();
        files.setSearchPaths({(m_root / "tables").string() + "/", assets});
        files.setWritablePath((m_root / "save").string() + "/");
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
        writeMonsters(31);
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

    // A monster table of count rows, row i being kRows[i % 4] with " i" after its name, and a fresh save
    // holding one record per row.
    void writeMonsters(int count) {
        using engine::Value;
        engine::ValueVector rows;
        for (int i = 0; i < count; ++i) {
            const Row& row = kRows[i % 4];
            rows.emplace_back(engine::ValueMap{{"Attribute", Value(row.attribute)},
                                               {"BaseAtk", Value(10)},
                                               {"BaseDef", Value(10)},
                                               {"BaseExp", Value(10)},
                                               {"BaseHp", Value(10)},
                                               {"CriticalRank", Value(0)},
                                               {"Descript", Value(std::string("説明 ") + std::to_string(i))},
                                               {"FileName", Value(row.file)},
                                               {"Hit", Value(100)},
                                               {"Name", Value(nameOf(i))},
                                               {"Weapon", Value(1)}});
        }
        ASSERT_TRUE(
            engine::Plist::writeFile(Value(rows), (m_root / "tables" / "data" / "Monster.plist").string()));
        DataManager::resetInstance();
        data()->load();
        while (data()->isTutorial()) data()->addTutorial();
    }
    static std::string nameOf(int index) {
        return std::string(kRows[index % 4].name) + std::to_string(index);
    }

    // As the battle leaves it: shown in a battle, then defeated kills times.
    static void meet(int index, int kills = 0) {
        data()->setMonsterDataState(index, kills > 0 ? 2 : 1);
        for (int i = 0; i < kills; ++i) data()->addMonsterKill(index);
    }

    void openLibrary() {
        director()->runWithScene(LibraryScene::createScene());
        m_driver.step();
    }
    LibraryScene* library() const {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<LibraryScene*>(child)) return layer;
        return nullptr;
    }
    engine::Node* page() const {
        return library() ? library()->getChildByTag(LibraryScene::kWindowTag) : nullptr;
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
    std::vector<std::string> activityCalls() {
        std::vector<std::string> lines;
        for (const auto& call : platform::ActivityBridge::getInstance().takeCalls())
            lines.push_back(call.toLine());
        return lines;
    }
    static bool called(const std::vector<std::string>& calls, const std::string& part) {
        for (const auto& line : calls)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Writes what the player sees now to /tmp for a person to look at.
    void keepScreenshot(const std::string& name) {
        engine::Scene* scene = director()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        const engine::RgbaImage shot = m_renderer->screenshot(*scene);
        ASSERT_TRUE(engine::Image::saveFile(shot, "/tmp/quillmoor-library-" + name + ".png"));
    }

    std::unique_ptr<engine::Renderer> m_renderer;
    std::filesystem::path m_root;
    std::vector<std::string> m_previousSearchPaths;
    engine::Driver m_driver;
};
