#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/Label.h"
#include "platform/ScriptedRandom.h"
#include "tests/support/PictureProbe.h"
#include "tests/support/ScreenTestBase.h"

// The battle screen as a player meets it: the generated pictures and atlases, small tables written by
// the test (so the numbers of every blow are known), a fresh save directory, fresh singletons, the
// desktop activity recording its calls, every roll scripted (50 unless queued: no critical, a hit,
// spread 87 %) and the log captured. Frames are exactly 1/30 s.
class BattleSceneTest : public ScreenTestBase {
  public:
    static constexpr std::uint32_t kPlainRoll = 50;

    // One "Monster" entry of a stage file.
    struct Entry {
        int no;
        int lv;
    };

  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(prepareTableScreen("battle-scene-tests", testName()));
        m_screenshotStem = "/tmp/quillmoor-battle-";
        m_random = std::make_shared<platform::ScriptedRandom>();
        m_random->setFallback(kPlainRoll);
        platform::Random::setSource(m_random);
        loadAvatarAtlases();
        resetSingletons();
        recordActivity();
        captureLog();

        writeStandardTables();
        DataManager::getInstance()->load();
        finishTutorial();
    }

    // --- tables ---
    // The hero: BaseHp 500, BaseAtk 50, BaseDef 50; weapon 0 the stick (Atk 10, Hit 100: 3 a blow on a
    // slime), weapon 1 a heavy one (Atk 200: every monster here but the brute falls at one blow), weapon 2
    // one that never hits (Hit 0); armor 0 the cloth (Def 3). Level 1: HP 21, atk 6, def 9.
    // Monsters: 0 slime (HP 11 at Lv1, deals 1, 4 EXP, 7 G), 1 horned rabbit (wood), 2 big slime (the boss:
    // HP 25 at Lv4), 3 brute (deals far more than 21), 4 sage (35 EXP at Lv1: two levels at once), 5 shell
    // (water, huge defence: raw damage 1, so a fire blow does 0). Levels need 10, 20, then 1000 EXP.
    void writeStandardTables() {
        using engine::Value;
        using engine::ValueMap;
        using engine::ValueVector;
        writeTable("Hero.plist",
                   Value(ValueMap{{"BaseHp", Value(500)}, {"BaseAtk", Value(50)}, {"BaseDef", Value(50)}}));
        writeTable("Weapon.plist", Value(ValueVector{weapon("木の棒", "stick_00", 10, 100),
                                                     weapon("大剣", "stick_00", 200, 100),
                                                     weapon("なまくら", "stick_00", 10, 0)}));
        writeTable("Armor.plist", Value(ValueVector{Value(ValueMap{{"Def", Value(3)},
                                                                   {"Descript", Value("")},
                                                                   {"FileName", Value("cloth_00")},
                                                                   {"Name", Value("布の服")}})}));
        ValueVector exp{Value(0), Value(10), Value(20)};
        while (exp.size() < 202) exp.emplace_back(1000);
        writeTable("Exp.plist", Value(exp));
        ValueVector items;
        const char* names[] = {"やくそう",  "上やくそう", "特やくそう", "EXPブースト",
                               "Gブースト", "武器の欠片", "防具の欠片"};
        for (const char* name : names) {
            items.emplace_back(ValueMap{{"Buy", Value(10)},
                                        {"Descript", Value("")},
                                        {"FileName", Value("i.png")},
                                        {"Name", Value(name)}});
        }
        writeTable("Item.plist", Value(items));
        writeTable("Monster.plist", Value(ValueVector{
                                        monster("スライム", "slime.png", 5, 1, 20, 1, 0, 100, 30),
                                        monster("ツノウサギ", "horn_rabbit.png", 5, 1, 16, 1, 3, 100, 27),
                                        monster("ビッグスライム", "big_slime.png", 139, 1, 24, 1, 0, 100, 90),
                                        monster("あばれ牛", "rampage_bull.png", 500, 900, 20, 50, 0, 100, 30),
                                        monster("けんじゃ", "lich.png", 5, 1, 20, 1, 0, 100, 245),
                                        monster("カラ", "gold_slime.png", 5, 1, 20000, 1, 2, 100, 30),
                                    }));
        writeTable("Dungeon.plist",
                   Value(ValueVector{dungeon("はじまりの草原", "stage_test.plist"),
                                     dungeon("森", "stage_test.plist"), dungeon("湖", "stage_test.plist"),
                                     dungeon("砂漠", "stage_test.plist")}));
        writeStage(5, {{0, 1}}, {2, 4});
    }

    // The stage every dungeon of the test tables uses: floors, ordinary entries drawn from monsters (one
    // entry: every ordinary floor has it) or, at rareChance percent, from rare; the boss; two drops.
    void writeStage(int floors, std::initializer_list<Entry> monsters, Entry boss,
                    std::initializer_list<Entry> rare = {}, int rareChance = 0) {
        using engine::Value;
        using engine::ValueMap;
        using engine::ValueVector;
        auto entries = [](std::initializer_list<Entry> from) {
            ValueVector list;
            for (const Entry& e : from) list.emplace_back(ValueMap{{"No", Value(e.no)}, {"Lv", Value(e.lv)}});
            return list;
        };
        const ValueVector list = entries(monsters);
        const ValueVector rareList = rare.size() > 0 ? entries(rare) : list;
        const ValueVector drops{
            Value(ValueMap{
                {"Class", Value("Money")}, {"No", Value(70)}, {"Attr", Value(0)}, {"Plus", Value(0)}}),
            Value(ValueMap{
                {"Class", Value("Item.plist")}, {"No", Value(0)}, {"Attr", Value(0)}, {"Plus", Value(3)}})};
        const Value bossEntry(
            ValueMap{{"No", Value(boss.no)}, {"Lv", Value(boss.lv)}, {"Drop", Value(drops)}});
        writeTable("stage_test.plist", Value(ValueMap{{"FloorNum", Value(floors)},
                                                      {"Monster", Value(list)},
                                                      {"RareMonster", Value(rareList)},
                                                      {"RareMonsterProbability", Value(rareChance)},
                                                      {"Boss", bossEntry},
                                                      {"RareBoss", bossEntry},
                                                      {"RareBossProbability", Value(0)}}));
    }

    static engine::Value weapon(const char* name, const char* file, int atk, int hit) {
        using engine::Value;
        return Value(engine::ValueMap{{"Atk", Value(atk)},
                                      {"CriticalRank", Value(0)},
                                      {"Descript", Value("")},
                                      {"FileName", Value(file)},
                                      {"Hit", Value(hit)},
                                      {"Name", Value(name)}});
    }
    static engine::Value monster(const char* name, const char* file, int hp, int atk, int def, int power,
                                 int attr, int hit, int exp) {
        using engine::Value;
        return Value(engine::ValueMap{{"Attribute", Value(attr)},
                                      {"BaseAtk", Value(atk)},
                                      {"BaseDef", Value(def)},
                                      {"BaseExp", Value(exp)},
                                      {"BaseHp", Value(hp)},
                                      {"CriticalRank", Value(0)},
                                      {"Descript", Value("")},
                                      {"FileName", Value(file)},
                                      {"Hit", Value(hit)},
                                      {"Name", Value(name)},
                                      {"Weapon", Value(power)}});
    }
    static engine::Value dungeon(const char* name, const char* stage) {
        using engine::Value;
        return Value(engine::ValueMap{{"FileName", Value("d.png")},
                                      {"HardStageFileName", Value(stage)},
                                      {"Name", Value(name)},
                                      {"StageFileName", Value(stage)}});
    }

    // Equips weapon row no as an owned weapon with this attribute.
    static void equip(int no, int attr = 0) {
        if (data()->isNewWeapon(no))
            data()->addNewGear({GearKind::Weapon, no, attr, 0});
        else
            data()->changeWeapon(no, attr, 0);
        data()->setWeapon(no);
    }

    // A fresh save at this tutorial step.
    static void setTutorialStep(int step) {
        DataManager::resetInstance();
        data()->load();
        for (int i = 0; i < step; ++i) data()->addTutorial();
    }

    // --- the screen ---
    // Runs the battle of dungeon as the first scene and lets one frame pass.
    BattleScene* startBattle(int dungeon = 0) {
        run()->setDungeon(dungeon);
        director()->runWithScene(BattleScene::createScene());
        m_driver.step();
        return battle();
    }
    // The running battle screen, or nullptr once it has been replaced.
    BattleScene* battle() const {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<BattleScene*>(child)) return layer;
        }
        return nullptr;
    }
    // The texts of the log labels, oldest first.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (engine::Node* node : m_driver.findAll("LogLabel")) lines.push_back(engine::Driver::text(node));
        return lines;
    }
    // Whether this very line was logged (not a part of one), and how often.
    bool logged(const std::string& line) const { return loggedExactly(line) > 0; }
    int loggedCount(const std::string& line) const { return loggedExactly(line); }

    void queue(std::initializer_list<std::uint32_t> values) {
        for (auto value : values) m_random->pushValue(value);
    }

    // What the player sees now, kept as <m_screenshotStem><name>.png for a person to look at.
    PictureProbe look(const std::string& name) {
        keepScreenshot(name);
        return PictureProbe(renderer(), m_driver);
    }

    std::shared_ptr<platform::ScriptedRandom> m_random;
};
