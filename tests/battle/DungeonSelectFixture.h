#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BattleSceneFixture.h"
#include "battle/DungeonSelectScene.h"
#include "engine/media/ScrollView.h"
#include "kit/AudioManager.h"

// The dungeon selection as the player meets it, over the battle tables of BattleSceneTest: sixteen
// dungeons with the shipped thumbnails (so more than the list ever shows), the shipped item names and
// pictures, the game's native entry points offered to the desktop activity (a video "plays" for 3 s and
// then rewards), and no video overlay. Clock and frames are those of BattleSceneTest.
class DungeonSelectTest : public BattleSceneTest {
  public:
    static constexpr int kDungeons = 16;

  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        writeDungeons();
        writeItems();
        // The saved clear list follows the dungeon table it was loaded with.
        DataManager::resetInstance();
        data()->load();
        finishTutorial();
        NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
        platform::DesktopActivity::getInstance().setVideoPresenter({});
        engine::UserDefault::getInstance().setIntegerForKey(DungeonSelectScene::kModeKey, 0);
    }

    void writeDungeons() {
        static const char* const pictures[] = {"d00_grassland.png", "d01_forest.png",      "d02_lake.png",
                                               "d03_desert.png",    "d04_castle.png",      "d05_swamp.png",
                                               "d06_volcano.png",   "d07_icecave.png",     "d08_mansion.png",
                                               "d09_tower.png",     "d10_temple.png",      "d11_jungle.png",
                                               "d12_dragon.png",    "d13_demoncastle.png", "d14_abyss.png"};
        engine::ValueVector rows;
        for (int i = 0; i < kDungeons; ++i) {
            rows.emplace_back(engine::ValueMap{{"FileName", engine::Value(pictures[i % 15])},
                                               {"HardStageFileName", engine::Value("stage_test.plist")},
                                               {"Name", engine::Value(dungeonName(i))},
                                               {"StageFileName", engine::Value("stage_test.plist")}});
        }
        writeTable("Dungeon.plist", engine::Value(rows));
    }

    void writeItems() {
        using engine::Value;
        const char* names[][2] = {{"やくそう", "potion_s.png"},     {"上やくそう", "potion_m.png"},
                                  {"特やくそう", "potion_l.png"},   {"EXPブースト", "exp_boost.png"},
                                  {"Gブースト", "money_boost.png"}, {"武器の欠片", "weapon_stone.png"},
                                  {"防具の欠片", "armor_stone.png"}};
        engine::ValueVector items;
        for (const auto& item : names) {
            items.emplace_back(engine::ValueMap{{"Buy", Value(10)},
                                                {"Descript", Value("")},
                                                {"FileName", Value(item[1])},
                                                {"Name", Value(item[0])}});
        }
        writeTable("Item.plist", Value(items));
    }

    static std::string dungeonName(int i) {
        static const char* const names[] = {"はじまりの草原", "迷いの森", "静寂の湖", "灼熱の砂漠"};
        if (i < 4) return names[i];
        char name[32];
        std::snprintf(name, sizeof name, "ダンジョン%d", i);
        return name;
    }

    static void clearDungeons(int count, bool hard) {
        for (int i = 0; i < count; ++i) data()->setDungeonClear(i, hard);
    }

    // Opens the dungeon selection as the first scene and lets one frame pass.
    DungeonSelectScene* open() {
        director()->runWithScene(DungeonSelectScene::createScene());
        m_driver.step();
        return screen();
    }
    DungeonSelectScene* screen() const {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<DungeonSelectScene*>(child)) return layer;
        }
        return nullptr;
    }
    engine::ScrollView* list() const { return dynamic_cast<engine::ScrollView*>(find("DungeonList")); }
    int iconCount() const { return static_cast<int>(m_driver.findAll("DungeonIcon").size()); }
    // The music the screen asks for; the mixer gets it once the piece before has faded out.
    std::string music() const { return AudioManager::getInstance()->getNowBgm(); }

    // Wall clock and game time move on together, one second at a time.
    void passSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            platform::Clock::advance(1);
            wait(1.0);
        }
    }
};
