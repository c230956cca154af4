/*
 * Plays the battle screen as a player would and checks what is seen, heard and saved. A test first
 * prepares stock, equipment, stage or tutorial step, then calls startBattle, taps buttons by name,
 * lets game time pass with wait and reads labels, tints, nodes and the calls made to the activity.
 * Attacks are refused while a monster is still fading in, so the fights put kReady or kNextMonster
 * between their taps. The choice of music is a table of cases; the other tests are single
 * scenarios on the shared fixture.
 */
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "battle/BattleSettingWindow.h"
#include "battle/BattleSharePanel.h"
#include "battle/BattleTutorialWindow.h"
#include "engine/media/MenuItemToggle.h"
#include "engine/media/Sprite.h"

using Lines = std::vector<std::string>;

namespace {
// Seconds from the start until the first monster takes commands. The fade-in test finds it fully
// opaque after 0.5, so 0.7 leaves a margin.
constexpr double kReady = 0.7;
// Seconds from the blow that fells one monster to the tap that attacks the next. Too short a wait
// would have the second tap refused, and the two-blow fights below would not be won.
constexpr double kNextMonster = 1.1;

// One run and the music it must start with. A boost wins over hard mode, and hard mode wins over
// the dungeon's number, which decides only for a plain run.
struct MusicCase {
    bool expBoost;
    bool moneyBoost;
    bool hardMode;
    int dungeon;
    const char* music;
};

}  // namespace

// Joins the case parameter to the battle fixture, so each case gets a fresh SetUp and its own run.
class BattleSceneMusicTest : public BattleSceneTest, public ::testing::WithParamInterface<MusicCase> {};

// The flags go into the run before startBattle, because the music is checked straight after the
// start. Both the engine's playing piece and the manager's own record are compared, so the two
// cannot drift apart unnoticed.
TEST_P(BattleSceneMusicTest, TheRunStartsWithItsMusic) {
    const MusicCase& c = GetParam();
    run()->setIsExpBoost(c.expBoost);
    run()->setIsMoneyBoost(c.moneyBoost);
    run()->setIsHardMode(c.hardMode);
    startBattle(c.dungeon);
    EXPECT_EQ(engine::AudioEngine::getInstance().currentMusic(), c.music);
    EXPECT_EQ(AudioManager::getInstance()->getNowBgm(), c.music);
}

// Plain runs are tried at both ends of each group of five: 0 and 4, 5 and 9, 10 and 14. Dungeon 12
// in hard mode would otherwise have the third piece, and the hard run with an EXP boost shows that
// the boost comes first.
INSTANTIATE_TEST_SUITE_P(Runs, BattleSceneMusicTest,
                         ::testing::Values(MusicCase{false, false, false, 0, "bgm/normal_battle.mp3"},
                                           MusicCase{false, false, false, 4, "bgm/normal_battle.mp3"},
                                           MusicCase{false, false, false, 5, "bgm/normal_battle2.mp3"},
                                           MusicCase{false, false, false, 9, "bgm/normal_battle2.mp3"},
                                           MusicCase{false, false, false, 10, "bgm/normal_battle3.mp3"},
                                           MusicCase{false, false, false, 14, "bgm/normal_battle3.mp3"},
                                           MusicCase{false, false, true, 12, "bgm/hard_battle.mp3"},
                                           MusicCase{true, false, true, 0, "bgm/boost.mp3"},
                                           MusicCase{false, true, false, 7, "bgm/boost.mp3"}),
                         [](const ::testing::TestParamInfo<MusicCase>& test) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores. The case with EXP boost, hard mode and dungeon 0
                             // becomes ExpBoostHardDungeon0.
                             const MusicCase& c = test.param;
                             return std::string(c.expBoost ? "ExpBoost" : "") +
                                    (c.moneyBoost ? "MoneyBoost" : "") + (c.hardMode ? "Hard" : "Normal") +
                                    "Dungeon" + std::to_string(c.dungeon);
                         });

// Checks the state straight after the start, with no time passed and nothing tapped.
TEST_F(BattleSceneTest, ConstructionReportsTheScreenShowsTheIconAdAndTheDungeonsStage) {
    startBattle(3);
    const Lines calls = activityCalls();
    EXPECT_TRUE(called(calls, "sendView") && called(calls, "BattleScene"));
    EXPECT_TRUE(called(calls, "showNendIcon"));
    EXPECT_EQ(m_driver.screenName(), "BattleScene");
    EXPECT_EQ(find("Stage")->describe().picture, "Battle/stage_bg03.jpg");
    EXPECT_EQ(battle()->getBattleState(), BattleScene::BattleState::Wait);
    EXPECT_EQ(battle()->getBossBattleState(), BattleScene::BossBattle::Normal);
    EXPECT_EQ(text("HeroHpLabel"), "HP:21/21");
    EXPECT_EQ(text("HeroLvLabel"), "Lv1");
    EXPECT_EQ(text("NextLvLabel"), "(NextLv:10)");
    EXPECT_EQ(find("Monster")->describe().picture, "Monster/slime.png");
    // The first monster is marked seen in the saved encyclopedia.
    DataManager::resetInstance();
    // A new DataManager has to read the mark back from storage, so a change made only in memory
    // would fail here.
    data()->load();
    EXPECT_EQ(data()->getMonsterData(0).state, 1);
}

// The first tap comes during the fade and must leave the HP at 11/11 with a line in the log. The
// same tap after 0.5 seconds lands and takes 3, giving 8/11.
TEST_F(BattleSceneTest, TheFirstMonsterFadesInAndCommandsWaitForIt) {
    startBattle();
    EXPECT_LT(find("Monster")->getOpacity(), 255);
    tap("BattleBtn");
    EXPECT_TRUE(logged("play action now"));
    EXPECT_EQ(text("MonsterHpLabel"), "HP:11/11");
    wait(0.5);
    EXPECT_EQ(find("Monster")->getOpacity(), 255);
    tap("BattleBtn");
    EXPECT_EQ(text("MonsterHpLabel"), "HP:8/11");
}

TEST_F(BattleSceneTest, TheHeroPlaysItsThreeFrameAttackAndStandsAgain) {
    startBattle();
    wait(kReady);
    auto* hero = static_cast<engine::Sprite*>(find("Hero"));
    // The standing frame is remembered before the attack, to tell the attack's pictures from it
    // and to see it come back.
    engine::SpriteFrame* standing = hero->getSpriteFrame();
    tap("BattleBtn");
    // One frame has to pass before the running action shows its first picture.
    m_driver.step();
    EXPECT_NE(hero->getActionByTag(10000), nullptr);
    EXPECT_FALSE(hero->isFrameDisplayed(standing));
    wait(0.6);
    EXPECT_EQ(hero->getActionByTag(10000), nullptr);
    EXPECT_TRUE(hero->isFrameDisplayed(standing));
    // The size is checked as well, since a swapped frame can leave the node with another frame's
    // size.
    EXPECT_FLOAT_EQ(hero->getContentSize().width, 156);
    EXPECT_FLOAT_EQ(hero->getContentSize().height, 230);
}

// Auto mode is switched on beforehand, so the 0 at the end proves that starting an uncleared
// dungeon resets it. The default of -1 tells a stored 0 from a missing key.
TEST_F(BattleSceneTest, AFirstRunHidesTheAutoToggleAndResetsAutoMode) {
    engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
    startBattle();
    EXPECT_FALSE(engine::Driver::isVisible(m_driver.findAny("AutoToggle")));
    EXPECT_FALSE(engine::Driver::isVisible(m_driver.findAny("AutoCaption")));
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("autoKey", -1), 0);
}

// The clear mark must be set before the start, as it decides whether the toggle is offered. The
// selected index follows the saved key: 0 for off, 1 for on.
TEST_F(BattleSceneTest, AClearedDungeonOffersTheToggleWhichFlipsAutoMode) {
    data()->setDungeonClear(0, false);
    startBattle();
    auto* toggle = static_cast<engine::MenuItemToggle*>(find("AutoToggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    tap("AutoToggle");
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("autoKey", -1), 1);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_EQ(effectCount("se/click.mp3"), 1);
    tap("AutoToggle");
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("autoKey", -1), 0);
}

// Nobody has struck yet, so the hero is at full HP and even items in stock are refused. Item 1,
// which has no stock, still shows a badge with 0.
TEST_F(BattleSceneTest, AtFullHpEveryItemIsGrayAndInertWhileTheBadgesShowTheStock) {
    data()->addItem(0, 2);
    data()->addItem(2, 5);
    startBattle();
    wait(kReady);
    tap("ItemBtn");
    ASSERT_NE(find("ItemWindow"), nullptr);
    EXPECT_EQ(text("WindowTitle"), "アイテム");
    const Lines counts = {"2", "0", "5"};
    for (int item = 0; item < 3; ++item) {
        engine::Node* button = find("Item" + std::to_string(item) + "Btn");
        EXPECT_FALSE(engine::Driver::isEnabled(button)) << item;
        EXPECT_EQ(engine::Driver::tint(button), engine::Color3B::GRAY) << item;
        // Badges are matched to items by position, so the window must create them in item order.
        EXPECT_EQ(engine::Driver::text(m_driver.findAll("ItemCount")[item]), counts[item]);
    }
    tap("Item0Btn");
    EXPECT_NE(find("ItemWindow"), nullptr) << "an inert item does nothing";
    EXPECT_EQ(data()->getItemNum(0), 2);
    tap("CloseBtn");
    EXPECT_EQ(find("ItemWindow"), nullptr);
}

// The hero has to lose HP first, because at full HP all three buttons are gray. The attack gives
// the monster its turn, and the second wait lets the exchange finish before the window opens.
TEST_F(BattleSceneTest, AnItemOutOfStockGraysOnlyItsOwnButton) {
    data()->addItem(0, 1);
    data()->addItem(2, 1);
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    wait(kReady);
    tap("ItemBtn");
    EXPECT_TRUE(engine::Driver::isEnabled(find("Item0Btn")));
    EXPECT_FALSE(engine::Driver::isEnabled(find("Item1Btn")));
    EXPECT_TRUE(engine::Driver::isEnabled(find("Item2Btn")));
    EXPECT_EQ(engine::Driver::tint(find("Item0Btn")), engine::Color3B::WHITE);
}

// Music is switched off and on, then effects. Switching music back on must restart the dungeon's
// own piece and not merely change the setting.
TEST_F(BattleSceneTest, TheSoundWindowSwitchesMusicAndEffects) {
    startBattle();
    tap("SettingBtn");
    ASSERT_NE(find("SettingWindow"), nullptr);
    EXPECT_EQ(text("WindowTitle"), "サウンド設定");
    auto& audio = engine::AudioEngine::getInstance();
    ASSERT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Playing);

    tap("BgmToggle");
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Stopped);
    EXPECT_EQ(AudioManager::getInstance()->getBgm(), 0);
    tap("BgmToggle");
    EXPECT_EQ(AudioManager::getInstance()->getBgm(), 1);
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Playing);
    EXPECT_EQ(audio.currentMusic(), "bgm/normal_battle.mp3");

    tap("SeToggle");
    EXPECT_EQ(AudioManager::getInstance()->getSe(), 0);
    // Forgets the sounds so far, so that the two counts below cover only the last two taps.
    audio.clearEvents();
    tap("SeToggle");
    EXPECT_EQ(AudioManager::getInstance()->getSe(), 1);
    EXPECT_EQ(effectCount("se/click.mp3"), 1) << "switching effects on is heard";
    tap("SeToggle");
    // The count stays at 1 because it still includes the click from switching on.
    EXPECT_EQ(effectCount("se/click.mp3"), 1) << "switching them off is silent";
}

TEST_F(BattleSceneTest, WithoutPromotionAdsTheSoundWindowHoldsOnlyTheSwitchesTheCloseAndTheOptionsButtons) {
    startBattle();
    tap("SettingBtn");
    engine::Node* menu = nullptr;
    // The menu has no name to search by here, so it is reached as the parent of one of its
    // buttons.
    for (engine::Node* node : m_driver.findAll("BgmToggle")) menu = node->getParent();
    ASSERT_NE(menu, nullptr);
    Lines names;
    for (engine::Node* child : menu->getChildren()) names.push_back(child->getName());
    // Compares the whole list in child order, so an extra button fails the test just as a missing
    // or moved one does.
    EXPECT_EQ(names, (Lines{"BgmToggle", "SeToggle", "CloseBtn", "OptionBtn"}));
    tap("CloseBtn");
    EXPECT_EQ(find("SettingWindow"), nullptr);
}

// Needs no running battle: openAd is called directly with a package name, which must turn up both
// in the report and in the store request.
TEST_F(BattleSceneTest, ThePromotionAdPairOpensTheStorePage) {
    activityCalls();
    BattleSettingWindow::openAd("com.example.other");
    const Lines calls = activityCalls();
    EXPECT_TRUE(called(calls, "BattleScene_com.example.other"));
    EXPECT_TRUE(called(calls, "market://details?id=com.example.other"));
}

// Wins a two-monster stage with one blow each, then follows the clear window to the result. The
// weapon from equip(1) matters: in the fade-in test a blow took only 3 of the slime's 11 HP.
TEST_F(BattleSceneTest, TheClearWindowSharesAndLeadsOnWithTheDrops) {
    writeStage(2, {{0, 1}}, {2, 4});
    equip(1);
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    wait(kNextMonster);
    tap("BattleBtn");
    EXPECT_EQ(battle()->getBattleState(), BattleScene::BattleState::Clear);
    EXPECT_TRUE(data()->isDungeonClear(0, false));
    // The window is not expected at once; it is looked for after half a second and at full size
    // 0.4 seconds later.
    wait(0.5);
    ASSERT_NE(find("ClearWindow"), nullptr);
    EXPECT_EQ(find("MonsterLayer"), nullptr);
    EXPECT_EQ(text("DungeonName"), "はじまりの草原");
    EXPECT_EQ(AudioManager::getInstance()->getNowBgm(), "bgm/win_treasurebox.mp3");
    wait(0.4);
    EXPECT_FLOAT_EQ(find("ClearWindow/WindowContent")->getScale(), 1.0f);

    activityCalls();
    // Drops the battle's sounds, so the zero below speaks for the three share buttons alone.
    engine::AudioEngine::getInstance().clearEvents();
    tap("TwBtn");
    tap("FbBtn");
    tap("LineBtn");
    const Lines calls = activityCalls();
    const std::string share = BattleSharePanel::shareText();
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the text and leaves its ending open.
    EXPECT_EQ(share.rfind("借金総額1億G!?超ダメ勇者を完済に導け!!【無料アプリ】クイルモア#DQN #RPG ", 0), 0u);
    EXPECT_TRUE(called(calls, "openTweetDialog") && called(calls, share) && called(calls, "sns/sns.png"));
    EXPECT_TRUE(called(calls, "openFacebookDialog"));
    EXPECT_TRUE(called(calls, "openLineDialog"));
    EXPECT_EQ(effectCount("se/click.mp3"), 0);
    EXPECT_NE(find("ClearWindow"), nullptr) << "sharing leaves the window open";

    tap("OkBtn");
    EXPECT_TRUE(called(activityCalls(), "hideNendIcon"));
    EXPECT_FALSE(run()->getIsLose());
    // The drops must be handed over when OK is tapped, before the next frame brings in the new
    // screen.
    EXPECT_EQ(ScreenStandIn::lastRunResult().drops,
              (std::vector<DropList>{{DropKind::Money, 70, 0, 0}, {DropKind::Item, 0, 0, 3}}))
        << "the result screen pays out the boss's drops";
    m_driver.step();
    EXPECT_NE(m_driver.screenName(), "BattleScene");
}

// Follows the lesson from its first window to the clear window. Tutorial step and stage are set
// before the start, as the locked buttons and the first text are expected without any wait.
TEST_F(BattleSceneTest, TheLessonAllowsOnlyTheAttackAndEndsWithTheAttributeChart) {
    setTutorialStep(2);
    writeStage(2, {{0, 1}}, {0, 1});
    equip(1);
    startBattle();
    EXPECT_FALSE(engine::Driver::isEnabled(find("EscBtn")));
    EXPECT_FALSE(engine::Driver::isEnabled(find("ItemBtn")));
    EXPECT_EQ(engine::Driver::tint(find("ItemBtn")), engine::Color3B::GRAY);
    ASSERT_NE(find("TutorialWindow"), nullptr);
    EXPECT_EQ(text("TutorialText"), BattleTutorialWindow::kIntroText);
    wait(kReady);
    // By now the monster would take an attack, so unchanged HP shows that the window stopped the
    // tap and not the fade-in.
    tap("BattleBtn");
    EXPECT_EQ(text("MonsterHpLabel"), "HP:11/11") << "the window takes the touch";

    tap("TutorialOkBtn");
    EXPECT_EQ(find("TutorialWindow"), nullptr);
    engine::Node* arrow = m_driver.findAny("TutorialArrow");
    ASSERT_NE(arrow, nullptr);
    const engine::Rect attack = find("BattleBtn")->getWorldBoundingBox();
    // The arrow stands on the button's top edge, centred over it. It is measured before any wait,
    // as its running action may move it later.
    EXPECT_FLOAT_EQ(arrow->getWorldBoundingBox().getMinY(), attack.getMaxY());
    EXPECT_FLOAT_EQ(arrow->getWorldBoundingBox().getMidX(), attack.getMidX());
    EXPECT_NE(arrow->getNumberOfRunningActions(), 0u);

    tap("BattleBtn");
    wait(kNextMonster);
    tap("BattleBtn");
    wait(0.5);
    EXPECT_EQ(find("ClearWindow"), nullptr) << "the lesson's windows come first";
    EXPECT_EQ(text("TutorialText"), BattleTutorialWindow::kAfterBossText);
    tap("TutorialOkBtn");
    EXPECT_EQ(text("TutorialText"), BattleTutorialWindow::kAttributeText);
    // The chart is lifted to the modal level while its text is open and must drop back to its own
    // level once the lesson ends.
    EXPECT_EQ(find("AttrInfo")->getLocalZOrder(), BattleScene::kModalTag);
    EXPECT_NE(m_driver.findAny("AttrArrow"), nullptr);
    tap("TutorialOkBtn");
    EXPECT_EQ(find("TutorialWindow"), nullptr);
    EXPECT_NE(find("ClearWindow"), nullptr);
    EXPECT_EQ(find("AttrInfo")->getLocalZOrder(), BattleScene::kAttrInfoTag);
    // Three OK taps make three clicks; the attacks and the tap that was stopped add none.
    EXPECT_EQ(effectCount("se/click.mp3"), 3);
}
