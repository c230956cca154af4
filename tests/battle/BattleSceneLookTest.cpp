#include <gtest/gtest.h>

#include "BattleSceneFixture.h"

// Renders the screen in its main moments for a person to look at (/tmp/quillmoor-battle-*.png).
TEST_F(BattleSceneTest, RendersATurnTheWindowsAndTheEnd) {
    data()->addItem(0, 2);
    data()->setDungeonClear(0, false);
    engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
    startBattle(0);
    wait(1.0);
    tap("BattleBtn");
    wait(0.2);
    keepScreenshot("turn");
    wait(1.0);
    tap("BattleBtn");
    wait(1.0);
    tap("ItemBtn");
    wait(0.1);
    keepScreenshot("items");
    tap("CloseBtn");
    tap("SettingBtn");
    keepScreenshot("settings");
    tap("CloseBtn");
    battle()->showClearWindow();
    wait(0.5);
    keepScreenshot("clear");
}

TEST_F(BattleSceneTest, RendersTheDefeat) {
    writeStage(3, {{3, 5}}, {2, 4});
    startBattle(1);
    wait(1.0);
    tap("BattleBtn");
    wait(1.0);
    keepScreenshot("lose");
}

TEST_F(BattleSceneTest, RendersTheLesson) {
    setTutorialStep(2);
    writeStage(2, {{0, 1}}, {0, 1});
    startBattle(0);
    wait(0.5);
    keepScreenshot("lesson-intro");
    tap("TutorialOkBtn");
    wait(0.5);
    battle()->showTutorialWindow();
    keepScreenshot("lesson-boss");
    tap("TutorialOkBtn");
    keepScreenshot("lesson-attributes");
}
