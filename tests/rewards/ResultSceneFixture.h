#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Label.h"
#include "kit/AudioManager.h"
#include "platform/SeededRandom.h"
#include "rewards/ResultScene.h"
#include "tests/support/ScreenTestBase.h"

// The result screen as a player meets it: the generated pictures, small equipment and item tables
// written by the test, a fresh save, fresh singletons, the desktop activity recording its calls (videos
// ready, 3 s long), a seeded random source and the log captured. Frames are exactly 1/30 s.
class ResultSceneTest : public ScreenTestBase {
  public:
    // Box flip (0.3 + 0.3 + 0.2 s) and the window's growth (0.4 s), with a frame to spare.
    static constexpr double kOpenSeconds = 1.3;

    static DropList money(int amount) { return {DropKind::Money, amount, 0, 0}; }
    static DropList item(int id, int count) { return {DropKind::Item, id, 0, count}; }
    static DropList weapon(int no, int attr, int plus) { return {DropKind::Weapon, no, attr, plus}; }
    static DropList armor(int no, int attr, int plus) { return {DropKind::Armor, no, attr, plus}; }

  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(prepareTableScreen("result-scene-tests", testName()));
        m_screenshotStem = std::string(QUILLMOOR_BINARY_DIR) + "/screenshots/result-";
        platform::Random::setSource(std::make_shared<platform::SeededRandom>(7));

        resetSingletons();
        recordActivity();
        NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
        captureLog();

        writeTables();
        DataManager::getInstance()->load();
        finishTutorial();
    }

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
        run()->setDungeon(dungeon);
        director()->runWithScene(ResultScene::createScene(RunResult{drops}));
        m_driver.step();
        return result();
    }
    // The result screen with drop behind one box and a little gold behind the other two.
    ResultScene* startWith(const DropList& drop) { return startResult({drop, money(1), money(2)}); }
    // The same, drop's box opened and its window grown.
    void openAlone(const DropList& drop) {
        startWith(drop);
        openBoxOf(drop);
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

    bool windowOpen() const {
        return result() && result()->getChildByTag(ResultScene::kWindowTag) != nullptr;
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
};
