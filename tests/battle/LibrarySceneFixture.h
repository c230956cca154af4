#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/LibraryScene.h"
#include "tests/support/PictureProbe.h"
#include "tests/support/ScreenTestBase.h"

// The encyclopedia as a player meets it: the generated pictures, a monster table written by the test
// (rows cycle through a few shipped monsters, so every picture exists), a fresh save with the tutorial
// done, fresh singletons and the desktop activity recording its calls. Frames are 1/30 s.
class LibrarySceneTest : public ScreenTestBase {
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
        if (!std::filesystem::exists(builtAssets() + "Dic/zukan_bg.jpg"))
            GTEST_SKIP() << "the generated pictures are not built (target assets)";
        ASSERT_NO_FATAL_FAILURE(prepareTableScreen("library-scene-tests", testName(), {builtAssets()}));
        m_screenshotStem = "/tmp/quillmoor-library-";

        resetSingletons();
        recordActivity();
        writeMonsters(31);
    }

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
        ASSERT_NO_FATAL_FAILURE(writeTable("Monster.plist", Value(rows)));
        DataManager::resetInstance();
        data()->load();
        finishTutorial();
    }
    static std::string nameOf(int index) {
        return std::string(kRows[index % 4].name) + std::to_string(index);
    }

    // As the battle leaves it: shown in a battle, then defeated kills times.
    static void meet(int index, int kills = 0) {
        data()->setMonsterDataState(index, kills > 0 ? 2 : 1);
        for (int i = 0; i < kills; ++i) data()->addMonsterKill(index);
    }

    void openLibrary() { show(LibraryScene::createScene()); }
    // What the player sees now, kept as /tmp/quillmoor-library-<name>.png for a person to look at.
    PictureProbe look(const std::string& name) {
        keepScreenshot(name);
        return PictureProbe(renderer(), m_driver);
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
};
