#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/base/TextureContainer.h"
#include "engine/base/UserDefault.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Driver.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/Renderer.h"
#include "platform/ActivityBridge.h"
#include "platform/Clock.h"
#include "platform/DesktopActivity.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"
#include "rewards/ResultScene.h"
#include "shell/AudioManager.h"
#include "shell/NativeLauncher.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"

// The result screen as a player meets it: the generated pictures, small equipment and item tables
// written by the test, a fresh save, fresh singletons, the desktop activity recording its calls (videos
// ready, 3 s long), a seeded random source and the log captured. Frames are exactly 1/30 s.
class ResultSceneTest : public ::testing::Test {
  public:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1024;
    static constexpr std::int32_t kNow = 1800000000;
    // Box flip (0.3 + 0.3 + 0.2 s) and the window's growth (0.4 s), with a frame to spare.
    static constexpr double kOpenSeconds = 1.3;

    static DropList money(int amount) { return {"Money", amount, 0, 0}; }
    static DropList item(int id, int count) { return {"Item.plist", id, 0, count}; }
    static DropList weapon(int no, int attr, int plus) { return {"Weapon.plist", no, attr, plus}; }
    static DropList armor(int no, int attr, int plus) { return {"Armor.plist", no, attr, plus}; }

  protected:
    void SetUp() override {
        director()->reset();
        director()->setAnimationInterval(1.0 / 30.0);
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::NoBorder);
        m_renderer = engine::Renderer::createOffscreen(kWidth, kHeight);
        ASSERT_NE(m_renderer, nullptr);

        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_root = std::filesystem::path(QUILLMOOR_BINARY_DIR) / "result-scene-tests" / test;
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "save");
        std::filesystem::create_directories(m_root / "tables" / "data");
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths({(m_root / "tables").string() + "/",
                              std::string(QUILLMOOR_BINARY_DIR) + "/assets/",
                              std::string(QUILLMOOR_SOURCE_DIR) + "/assets/"});
        files.setWritablePath((m_root / "save").string() + "/");
        files.setBeforeCommitHook(nullptr);
        engine::UserDefault::getInstance().reload();
        platform::Clock::set(kNow);
        platform::Random::setSource(std::make_shared<platform::SeededRandom>(7));
        const auto& key = build_settings::kTextureKey;
        engine::TextureContainer::setKey(key[0], key[1], key[2], key[3]);

        DataManager::resetInstance();
        DungeonManager::resetInstance();
        AudioManager::resetInstance();
        NativeLauncher::resetState();
        engine::AudioEngine::getInstance().reset();
        platform::ActivityBridge::getInstance().reset();
        platform::DesktopActivity::getInstance().reset();
        platform::DesktopActivity::getInstance().install();
        platform::DesktopActivity::getInstance().recordUrlsOnly();
        NativeLauncher::registerNativeEntryPoints();
        engine::setLogSink(&ResultSceneTest::capture, this);

        writeTables();
        DataManager::getInstance()->load();
        finishTutorial();
    }

    void TearDown() override {
        engine::setLogSink(nullptr, nullptr);
        director()->reset();
        engine::AutoreleasePool::getInstance().clear();
        platform::Random::setSource(nullptr);
        platform::Clock::useSystem();
        m_renderer.reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static DataManager* data() { return DataManager::getInstance(); }
    static DungeonManager* run() { return DungeonManager::getInstance(); }

    // Weapons: 0 木の棒 (Atk 10, Hit 100), 1 鋼の剣 (Atk 40, Hit 90), 2 大斧 (Atk 80, Hit 70).
    // Armors: 0 布の服 (Def 3), 1 革の鎧 (Def 12). Items: the seven kinds with their shipped pictures.
    void writeTables() {
        using engine::Value;
        using engine::ValueMap;
        using engine::ValueVector;
        auto weapon = [](const char* name, const char* file, int atk, int hit) {
            return Value(ValueMap{{"Atk", Value(atk)},
                                  {"CriticalRank", Value(0)},
                                  {"Descript", Value(std::string(name) + "の説明")},
                                  {"FileName", Value(file)},
                                  {"Hit", Value(hit)},
                                  {"Name", Value(name)}});
        };
        auto armor = [](const char* name, const char* file, int def) {
            return Value(ValueMap{{"Def", Value(def)},
                                  {"Descript", Value(std::string(name) + "の説明")},
                                  {"FileName", Value(file)},
                                  {"Name", Value(name)}});
        };
        writeTable("Weapon.plist", Value(ValueVector{weapon("木の棒", "stick_00", 10, 100),
                                                     weapon("鋼の剣", "sword_01", 40, 90),
                                                     weapon("大斧", "axe_03", 80, 70)}));
        writeTable("Armor.plist",
                   Value(ValueVector{armor("布の服", "cloth_00", 3), armor("革の鎧", "leather_02", 12)}));
        const char* names[] = {"やくそう",  "上やくそう", "特やくそう", "EXPブースト",
                               "Gブースト", "武器の欠片", "防具の欠片"};
        const char* pictures[] = {"potion_s.png",    "potion_m.png",     "potion_l.png",   "exp_boost.png",
                                  "money_boost.png", "weapon_stone.png", "armor_stone.png"};
        ValueVector items;
        for (int i = 0; i < 7; ++i) {
            items.emplace_back(ValueMap{{"Buy", Value(10)},
                                        {"Descript", Value(std::string(names[i]) + "の説明")},
                                        {"FileName", Value(pictures[i])},
                                        {"Name", Value(names[i])}});
        }
        writeTable("Item.plist", Value(items));
    }

    void writeTable(const std::string& name, const engine::Value& root) {
        ASSERT_TRUE(engine::Plist::writeFile(root, (m_root / "tables" / "data" / name).string()));
    }

    static void finishTutorial() {
        while (data()->isTutorial()) data()->addTutorial();
    }
    // A new game's save (nothing on disk), at this tutorial step.
    void setTutorialStep(int step) {
        freshSave();
        for (int i = 0; i < step; ++i) data()->addTutorial();
    }
    // Forgets every saved file: a new game, its tutorial at the start.
    void freshSave() {
        std::filesystem::remove_all(m_root / "save");
        std::filesystem::create_directories(m_root / "save");
        DataManager::resetInstance();
        data()->load();
    }

    // The result screen of dungeon over this run list, as the first scene, after one frame.
    ResultScene* startResult(const std::vector<DropList>& drops, int dungeon = 0) {
        run()->clearDropList();
        for (const DropList& drop : drops) run()->setDropList(drop);
        run()->setDungeon(dungeon);
        director()->runWithScene(ResultScene::createScene());
        m_driver.step();
        return result();
    }
    // The running result screen, or nullptr once it has been replaced.
    ResultScene* result() const {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<ResultScene*>(scene->getChildByName("ResultScene")) : nullptr;
    }
    // The box holding drop (the first one when several hold equal entries); -1 when none.
    int boxOf(const DropList& drop) const {
        const auto& boxes = result()->getBoxDrops();
        for (int i = 0; i < ResultScene::kBoxCount && i < static_cast<int>(boxes.size()); ++i)
            if (boxes[i] == drop) return i;
        return -1;
    }
    static std::string boxButton(int index) { return "TreasureBoxBtn0" + std::to_string(index); }
    // Taps the box holding drop and waits until its window has grown.
    void openBoxOf(const DropList& drop) {
        const int index = boxOf(drop);
        ASSERT_GE(index, 0);
        tap(boxButton(index));
        wait(kOpenSeconds);
    }

    engine::Node* find(const std::string& name) const { return m_driver.find(name); }
    std::string text(const std::string& name) const { return engine::Driver::text(m_driver.findAny(name)); }
    bool tap(const std::string& name) {
        engine::Node* node = m_driver.find(name);
        EXPECT_NE(node, nullptr) << name << " is not on screen";
        return m_driver.tap(node);
    }
    void wait(double seconds) { m_driver.advance(seconds); }
    bool windowOpen() const {
        return result() && result()->getChildByTag(ResultScene::kWindowTag) != nullptr;
    }

    int effectCount(const std::string& file) const {
        int count = 0;
        for (const auto& played : engine::AudioEngine::getInstance().playedEffects())
            count += played.file == file;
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
    bool logged(const std::string& part) const {
        for (const auto& line : m_log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // The colour of each character of a label, as one letter each: G green, W white, R red.
    std::string colours(const std::string& name) const {
        std::string letters;
        for (const engine::Color3B& c : engine::Driver::characterColors(m_driver.findAny(name))) {
            if (c == engine::Color3B::GREEN)
                letters += 'G';
            else if (c == engine::Color3B::RED)
                letters += 'R';
            else if (c == engine::Color3B::WHITE)
                letters += 'W';
            else
                letters += '?';
        }
        return letters;
    }

    void keepScreenshot(const std::string& name) {
        engine::Scene* scene = director()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        const engine::RgbaImage shot = m_renderer->screenshot(*scene);
        std::filesystem::create_directories(std::filesystem::path(QUILLMOOR_BINARY_DIR) / "screenshots");
        ASSERT_TRUE(engine::Image::saveFile(
            shot, std::string(QUILLMOOR_BINARY_DIR) + "/screenshots/result-" + name + ".png"));
    }

    std::unique_ptr<engine::Renderer> m_renderer;
    std::filesystem::path m_root;
    engine::Driver m_driver;
    std::vector<std::string> m_log;

  private:
    static void capture(std::string_view line, void* self) {
        static_cast<ResultSceneTest*>(self)->m_log.emplace_back(line);
    }
};
