#include <gtest/gtest.h>

#include "BattleSceneFixture.h"

// The screen in its main moments, checked against the pictures that must show and kept for a person to
// look at (/tmp/quillmoor-battle-*.png).
TEST_F(BattleSceneTest, ATurnTheItemAndSoundWindowsAndTheClearShowTheirPictures) {
    data()->addItem(0, 2);
    data()->setDungeonClear(0, false);
    engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
    startBattle(0);
    wait(1.0);
    tap("BattleBtn");
    // Once the hit sparkle and the damage numbers on the monster's body have gone.
    wait(1.5);
    const PictureProbe turn = look("turn");
    // Faded in, and nothing dims the stage while no window is open.
    turn.expectShows("Monster", {"Monster/slime.png"},
                     {"Monster/slime.png", PictureProbe::kUntinted, PictureProbe::kShaded}, 0.2f);
    turn.expectShows("ItemBtn", {"Battle/item_btn.png"}, {"Battle/item_btn.png", PictureProbe::kGray});

    tap("BattleBtn");
    wait(1.0);
    tap("ItemBtn");
    wait(0.1);
    const PictureProbe items = look("items");
    // The stock badge and the name sit on the button's edges; its middle is the item's picture.
    items.expectShows("Item0Btn", {"Battle/item00.png"}, {"Battle/item00.png", PictureProbe::kGray}, 0.25f);
    items.expectShows("Item1Btn", {"Battle/item01.png", PictureProbe::kGray}, {"Battle/item01.png"}, 0.25f);
    tap("CloseBtn");

    tap("SettingBtn");
    const PictureProbe settings = look("settings");
    settings.expectShows("BgmToggle", {"Battle/config_on_btn.png"}, {"Battle/config_off_btn.png"});
    settings.expectShows("SeToggle", {"Battle/config_on_btn.png"}, {"Battle/config_off_btn.png"});
    tap("CloseBtn");

    battle()->showClearWindow();
    wait(0.5);
    const PictureProbe clear = look("clear");
    // Grown to full size over the shade, not under it.
    clear.expectShows("ClearPicture", {"Battle/clear.png"},
                      {"Battle/clear.png", PictureProbe::kUntinted, PictureProbe::kShaded});
    clear.expectShows("FbBtn", {"sns/f_icon.png"},
                      {"sns/f_icon.png", PictureProbe::kUntinted, PictureProbe::kShaded});
}

TEST_F(BattleSceneTest, TheDefeatShowsTheLosePicture) {
    writeStage(3, {{3, 5}}, {2, 4});
    startBattle(1);
    wait(1.0);
    tap("BattleBtn");
    wait(1.0);
    const PictureProbe lose = look("lose");
    lose.expectShows("LosePicture", {"Battle/lose.png"},
                     {"Battle/lose.png", PictureProbe::kUntinted, PictureProbe::kShaded});
}

TEST_F(BattleSceneTest, TheLessonShadesTheStageAndRaisesOnlyTheAttributeChart) {
    setTutorialStep(2);
    writeStage(2, {{0, 1}}, {0, 1});
    startBattle(0);
    wait(0.5);
    const PictureProbe intro = look("lesson-intro");
    // Under the shade, the locked commands gray and the attack in its own colours.
    intro.expectShows("ItemBtn", {"Battle/item_btn.png", PictureProbe::kGray, PictureProbe::kShaded},
                      {"Battle/item_btn.png", PictureProbe::kGray});
    intro.expectShows("EscBtn", {"Battle/escape_btn.png", PictureProbe::kGray, PictureProbe::kShaded},
                      {"Battle/escape_btn.png", PictureProbe::kGray});
    intro.expectShows("BattleBtn", {"Battle/attack_btn.png", PictureProbe::kUntinted, PictureProbe::kShaded},
                      {"Battle/attack_btn.png", PictureProbe::kGray, PictureProbe::kShaded});
    tap("TutorialOkBtn");
    wait(0.5);

    battle()->showTutorialWindow();
    const PictureProbe boss = look("lesson-boss");
    boss.expectShows("AttrInfo",
                     {"Battle/attribute_info.png", PictureProbe::kUntinted, PictureProbe::kShaded},
                     {"Battle/attribute_info.png"});
    tap("TutorialOkBtn");

    const PictureProbe attributes = look("lesson-attributes");
    attributes.expectShows("AttrInfo", {"Battle/attribute_info.png"},
                           {"Battle/attribute_info.png", PictureProbe::kUntinted, PictureProbe::kShaded});
    attributes.expectShows("SettingBtn",
                           {"Battle/config_btn.png", PictureProbe::kUntinted, PictureProbe::kShaded},
                           {"Battle/config_btn.png"});
}
