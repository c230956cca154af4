/*
 * Plays battles through the screen's own buttons and keys, then checks the labels, log lines,
 * sounds, windows and saved data. A typical test writes its stage and equips a weapon before
 * startBattle(), waits kReady for the first monster to fade in, then taps and lets an exact time
 * pass. The 0.3 s scroll, the 0.6 s attack animation and the 0.5 s fades decide which taps land,
 * so a change to one of those times in the screen shifts the results expected here. Damage figures
 * follow from the fixture's tables and its fixed roll of 50. Checks of what was saved drop the
 * DataManager singleton and load again, so that they read the files and not memory.
 */
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "battle/BattleLogPanel.h"
#include "engine/base/UserDefault.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/ParticleSystem.h"
#include "kit/ComfortSettings.h"

using Lines = std::vector<std::string>;

namespace {
// Long enough for the first monster's fade-in, or for a turn's 0.6 s attack animation.
constexpr double kReady = 0.7;
// A kill: the 0.5 s fade-out, then the next monster's 0.5 s fade-in.
constexpr double kNextMonster = 1.1;
}  // namespace

TEST_F(BattleSceneTest, AKillingBlowDrawsNoCounterAttack) {
    equip(1);
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    // Past the 0.3 s scroll, so all four lines are in, but short of the 0.5 s fade-out, so the
    // label still shows the slain slime. Its 39 damage against 11 HP stops at 0.
    wait(0.4);
    EXPECT_EQ(logLines(), (Lines{"勇者の攻撃:39のダメージをあたえた!", "敵をたおした!!", "経験値+4",
                                 "お金7G手に入れた"}));
    EXPECT_EQ(text("HeroHpLabel"), "HP:21/21");
    EXPECT_EQ(text("MonsterHpLabel"), "HP:0/11");

    // The next monster stands at full HP and has not struck.
    wait(kNextMonster);
    EXPECT_EQ(text("MonsterHpLabel"), "HP:11/11");
    EXPECT_EQ(text("HeroHpLabel"), "HP:21/21");
    EXPECT_EQ(battle()->flow().floor(), 2);
}

// The sage's 35 EXP cover two levels: 10 lead to level 2 and 20 more to level 3. The 5 left over
// count toward the 1000 of the next level, hence NextLv:995.
TEST_F(BattleSceneTest, ADoubleLevelUpGivesOneLineAfterTheGoldAndOneSound) {
    writeStage(5, {{4, 1}}, {2, 4});
    equip(1);
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    wait(0.4);
    EXPECT_EQ(logLines(), (Lines{"勇者の攻撃:39のダメージをあたえた!", "敵をたおした!!", "経験値+35",
                                 "お金61G手に入れた", "レベル3になった!!"}));
    EXPECT_EQ(effectCount("se/level_up.mp3"), 1);
    EXPECT_EQ(text("HeroLvLabel"), "Lv3");
    EXPECT_EQ(text("NextLvLabel"), "(NextLv:995)");
    // The maximum grew; the level-up healed nothing.
    EXPECT_EQ(text("HeroHpLabel"), "HP:21/43");
    // The next-level text follows the level text.
    engine::Node* lv = find("HeroLvLabel");
    engine::Node* next = find("NextLvLabel");
    EXPECT_FLOAT_EQ(next->getBoundingBox().getMinX(), lv->getBoundingBox().getMaxX());
}

TEST_F(BattleSceneTest, TheBossAppearsAfterTheLastOrdinaryKillWithTheAlarm) {
    // Two floors mean one ordinary monster and then the boss, so a single kill brings the boss on.
    writeStage(2, {{0, 1}}, {2, 4});
    equip(1);
    startBattle();
    EXPECT_EQ(effectCount("se/boss_alarm.wav"), 0);
    wait(kReady);
    tap("BattleBtn");
    wait(0.3);
    EXPECT_EQ(effectCount("se/boss_alarm.wav"), 0) << "the slime is still fading out";
    wait(kNextMonster);
    EXPECT_EQ(effectCount("se/boss_alarm.wav"), 1);
    EXPECT_EQ(battle()->getBossBattleState(), BattleScene::BossBattle::Boss);
    EXPECT_EQ(AudioManager::getInstance()->getNowBgm(), BattleScene::kBossMusic);
    EXPECT_EQ(battle()->flow().floor(), 2);
    EXPECT_EQ(text("MonsterLvLabel"), "Lv4");
    EXPECT_EQ(text("MonsterHpLabel"), "HP:25/25");
    EXPECT_EQ(find("CurrentFloor")->getPosition(), find("Node2")->getBoundingBox().center());
}

TEST_F(BattleSceneTest, FiveFloorsShowFiveNodesAndTheMarkerReachesTheBossAfterFourKills) {
    equip(1);
    startBattle();
    EXPECT_EQ(m_driver.findAll("Node5").size(), 1u);
    EXPECT_EQ(find("Node6"), nullptr);
    EXPECT_EQ(find("CurrentFloor")->getPosition(), find("Node1")->getBoundingBox().center());
    wait(kReady);
    // Five floors are four ordinary monsters and the boss, so kill 1 moves the marker to Node2 and
    // kill 4 to Node5. Each wait has to cover both fades before the next tap.
    for (int kill = 1; kill <= 4; ++kill) {
        tap("BattleBtn");
        wait(kNextMonster);
        EXPECT_EQ(find("CurrentFloor")->getPosition(),
                  find("Node" + std::to_string(kill + 1))->getBoundingBox().center());
    }
    EXPECT_EQ(battle()->getBossBattleState(), BattleScene::BossBattle::Boss);
    // The nodes are spread evenly, 15 points inside the background at both ends.
    const engine::Rect chart = find("ProgressBG")->getBoundingBox();
    EXPECT_FLOAT_EQ(find("Node1")->getBoundingBox().getMinX(), chart.getMinX() + 15);
    EXPECT_NEAR(find("Node5")->getBoundingBox().getMaxX(), chart.getMaxX() - 15, 1e-3);
}

TEST_F(BattleSceneTest, CommandsDuringTheAnimationOrTheScrollAreIgnoredNotQueued) {
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    // The damage shows as soon as the button is tapped, before the scroll ends: 11 - 3 = 8.
    EXPECT_EQ(text("MonsterHpLabel"), "HP:8/11");
    // Within the 0.3 s scroll the turn is still being shown.
    tap("BattleBtn");
    EXPECT_TRUE(logged("not wait"));
    // After the scroll, the 0.6 s attack animation still runs.
    wait(0.3);
    // Two gates guard a command. The battle state is back at Wait once the scroll ends, so the
    // refusals that follow come from the running animation and log a different line than "not
    // wait".
    EXPECT_EQ(battle()->getBattleState(), BattleScene::BattleState::Wait);
    tap("BattleBtn");
    tap("ItemBtn");
    tap("EscBtn");
    EXPECT_EQ(loggedCount("play action now"), 1) << "one refusal, however many taps";
    EXPECT_EQ(find("ItemWindow"), nullptr);
    EXPECT_EQ(effectCount("se/escape.mp3"), 0) << "the escape was refused";
    // 0.3 + 0.5 s is past the 0.6 s animation. A queued attack would have brought the HP down to 5
    // by now.
    wait(0.5);
    EXPECT_EQ(text("MonsterHpLabel"), "HP:8/11") << "nothing was queued";
    tap("BattleBtn");
    EXPECT_EQ(text("MonsterHpLabel"), "HP:5/11");
}

// The chosen speed shortens every wait of a turn and nothing else: the same taps land, the same blows
// fall; leaving the battle gives the other screens their own pace back.
TEST_F(BattleSceneTest, AtTwiceTheSpeedATurnIsReadyInHalfTheTime) {
    struct SpeedCase {
        int speed;
        bool secondTapLands;
    };
    for (const SpeedCase c : {SpeedCase{1, false}, SpeedCase{2, true}}) {
        SCOPED_TRACE(c.speed);
        ComfortSettings::setBattleSpeed(c.speed);
        startBattle();
        EXPECT_DOUBLE_EQ(director()->getTimeScale(), c.speed);
        wait(kReady / c.speed);
        tap("BattleBtn");
        EXPECT_EQ(text("MonsterHpLabel"), "HP:8/11");
        // 0.35 s is short of the 0.6 s animation at speed 1, so the second tap is refused. At
        // speed 2 it counts as 0.7 s, and the tap lands.
        wait(kReady / 2);
        tap("BattleBtn");
        EXPECT_EQ(text("MonsterHpLabel"), c.secondTapLands ? "HP:5/11" : "HP:8/11");
        // The animation of the last turn has to end first, because an escape during it is refused
        // and the next round could not start from a fresh battle.
        wait(kReady);
        tap("EscBtn");
        m_driver.step();
        EXPECT_EQ(m_driver.screenName(), "DungeonSelectScene");
        EXPECT_DOUBLE_EQ(director()->getTimeScale(), 1.0);
    }
}

TEST_F(BattleSceneTest, AStoredSpeedOtherThanOneOrTwoPlaysAtOne) {
    for (int stored : {0, 3, -2}) {
        // Written straight to the stored key, past setBattleSpeed(), so that battleSpeed() itself
        // has to turn the bad value into 1.
        engine::UserDefault::getInstance().setIntegerForKey(ComfortSettings::kBattleSpeedKey, stored);
        EXPECT_EQ(ComfortSettings::battleSpeed(), 1) << stored;
    }
    ComfortSettings::setBattleSpeed(2);
    ComfortSettings::setBattleSpeed(5);
    EXPECT_EQ(ComfortSettings::battleSpeed(), 2) << "a value out of range is refused";
}

TEST_F(BattleSceneTest, AnItemTurnIsGatedOnlyByTheScroll) {
    data()->addItem(0, 1);
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    wait(kReady);
    tap("ItemBtn");
    tap("Item0Btn");
    EXPECT_EQ(find("ItemWindow"), nullptr);
    tap("BattleBtn");
    EXPECT_TRUE(logged("not wait"));
    EXPECT_EQ(text("MonsterHpLabel"), "HP:8/11");
    wait(0.3);
    // The first turn cost the hero 1 of 21 HP, so the item can restore only 1. Only 0.3 s have
    // passed since it was used, too short for an attack animation, yet the next attack lands.
    EXPECT_EQ(logLines(), (Lines{"勇者は1回復した", "敵の攻撃:1のダメージを受けた!"}));
    tap("BattleBtn");
    EXPECT_EQ(text("MonsterHpLabel"), "HP:5/11");
}

TEST_F(BattleSceneTest, HealingAt30Of100WithAHundredItemHeals70) {
    data()->addItem(0, 1);
    startBattle();
    wait(kReady);
    // These stats belong to the running battle, so they can be set only after startBattle(). The
    // item lifts 30 to the maximum of 100, and the slime's counter-attack of 1 then leaves 99.
    auto& stats = battle()->flow().hero().stats();
    stats.heroMaxHp = 100;
    stats.heroHp = 30;
    tap("ItemBtn");
    ASSERT_NE(find("ItemWindow"), nullptr);
    tap("Item0Btn");
    wait(0.4);
    EXPECT_EQ(logLines(), (Lines{"勇者は70回復した", "敵の攻撃:1のダメージを受けた!"}));
    EXPECT_EQ(text("HeroHpLabel"), "HP:99/100");
    EXPECT_EQ(data()->getItemNum(0), 0);
    EXPECT_EQ(effectCount("se/heal.mp3"), 1);
    EXPECT_TRUE(logged("----Use Item----"));
    // The item was spent on disk too.
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getItemNum(0), 0);
}

TEST_F(BattleSceneTest, EscapeKeepsWhatWasSavedAndPaysOutNothing) {
    equip(1);
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    // Lets the next monster appear, so that the escape is not refused. The one kill before it is
    // worth 4 EXP and 7 G, the amounts expected after the reload.
    wait(kNextMonster);
    activityCalls();
    tap("EscBtn");
    EXPECT_TRUE(logged("--------Escape--------"));
    EXPECT_EQ(effectCount("se/escape.mp3"), 1);
    EXPECT_TRUE(called(activityCalls(), "hideNendIcon"));
    // The lost run is marked, and the dungeon selection it leads to counts it toward its interstitial.
    EXPECT_FALSE(run()->getIsLose());
    EXPECT_EQ(data()->getLoseAdNum(), 1);
    m_driver.step();
    EXPECT_EQ(m_driver.screenName(), "DungeonSelectScene");
    EXPECT_TRUE(ScreenStandIn::lastRunResult().drops.empty());

    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getExp(), 4);
    EXPECT_EQ(data()->getMoney(), 7u);
    EXPECT_EQ(data()->getMonsterData(0).kill, 1);
    EXPECT_EQ(data()->getMonsterData(0).state, 2);
}

TEST_F(BattleSceneTest, DefeatKeepsWhatWasSavedAndPaysOutNothing) {
    // The first floor rolls an ordinary slime, the second a rare brute.
    writeStage(3, {{0, 1}}, {2, 4}, {{3, 5}}, 50);
    // Against a rare chance of 50, the 99 gives floor 1 its ordinary slime and the 0 gives floor 2
    // the brute. Both must be drawn before the first blow, whose own rolls would otherwise use up
    // the second value. After them each roll is 50 again.
    queue({99, 0});
    equip(1);
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    wait(kNextMonster);
    tap("BattleBtn");
    wait(0.4);
    ASSERT_EQ(battle()->getBattleState(), BattleScene::BattleState::Lose);
    // Only the second turn is left in the log. Its blow of 157 against 21 HP leaves 0, not a
    // negative number.
    EXPECT_EQ(logLines(), (Lines{"勇者の攻撃:27のダメージをあたえた!", "敵の攻撃:157のダメージを受けた!",
                                 "やられてしまった"}));
    EXPECT_EQ(text("HeroHpLabel"), "HP:0/21");
    ASSERT_NE(find("LoseWindow"), nullptr);
    EXPECT_EQ(text("LoseText"), "勇者は力尽きた…");
    EXPECT_EQ(AudioManager::getInstance()->getNowBgm(), "bgm/lose.mp3");
    // Taken while the defeat window is still open; the reload at the end has to give the same
    // amounts, so leaving a lost battle neither adds nor takes anything.
    const std::int32_t exp = data()->getExp();
    const std::uint64_t money = data()->getMoney();

    activityCalls();
    tap("OkBtn");
    EXPECT_TRUE(called(activityCalls(), "hideNendIcon"));
    EXPECT_TRUE(ScreenStandIn::lastRunResult().drops.empty());
    // The lost run is marked, and the dungeon selection it leads to counts it toward its interstitial.
    EXPECT_FALSE(run()->getIsLose());
    EXPECT_EQ(data()->getLoseAdNum(), 1);
    m_driver.step();
    EXPECT_EQ(m_driver.screenName(), "DungeonSelectScene");
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getExp(), exp);
    EXPECT_EQ(data()->getMoney(), money);
}

TEST_F(BattleSceneTest, AutoModeFightsFloorAfterFloorWhileTheAttackButtonIsHeld) {
    data()->setDungeonClear(0, false);
    engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
    equip(1);
    startBattle();
    ASSERT_TRUE(engine::Driver::isVisible(find("AutoToggle")));
    wait(kReady);
    m_driver.press(find("BattleBtn"));
    // A kill and the two fades after it take about 1 s, so kills fall at roughly 0, 1 and 2 s. The
    // floor rises at the kill, which makes it 4 at 2.5 s, before a fourth kill is due.
    wait(2.5);
    EXPECT_EQ(battle()->flow().floor(), 4) << "three kills without a further touch";
    m_driver.release();
}

TEST_F(BattleSceneTest, AutoModeStopsAfterTheCurrentTurnWhenReleased) {
    data()->setDungeonClear(0, false);
    engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
    startBattle();
    wait(kReady);
    m_driver.press(find("BattleBtn"));
    // Turns start at 0, 0.6 and 1.2 s; the finger lifts while the third is being shown.
    wait(1.4);
    // Three blows of 3 take 11 down to 2.
    EXPECT_EQ(text("MonsterHpLabel"), "HP:2/11");
    // Lifting the finger counts as an attack press too, but the third turn's animation runs until
    // about 1.8 s, so this press is refused and the HP stays at 2.
    m_driver.release();
    wait(2.0);
    EXPECT_EQ(text("MonsterHpLabel"), "HP:2/11");
    EXPECT_EQ(battle()->getBattleState(), BattleScene::BattleState::Wait);
}

TEST_F(BattleSceneTest, SpaceIsTheAttackButtonAndHoldingItIsAutoMode) {
    data()->setDungeonClear(0, false);
    engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
    equip(1);
    startBattle();
    wait(kReady);
    // The key stays down through the whole wait, with the same timing as the held button: three
    // kills in 2.5 s.
    m_driver.keyDown(engine::KeyCode::Space);
    wait(2.5);
    EXPECT_EQ(battle()->flow().floor(), 4) << "three kills with the key held";
    m_driver.keyUp(engine::KeyCode::Space);
}

// Auto mode is off here, so each press of Space can give one turn at most. The last press shows
// that the key works once the window is gone, and 8 rather than 5 HP shows that the earlier press
// was dropped, not kept for later.
TEST_F(BattleSceneTest, SpaceUnderTheSoundWindowAttacksNothing) {
    data()->setDungeonClear(0, false);
    startBattle();
    wait(kReady);
    battle()->showSettingWindow();
    m_driver.key(engine::KeyCode::Space);
    wait(1.5);
    EXPECT_EQ(text("MonsterHpLabel"), "HP:11/11");
    m_driver.key(engine::KeyCode::Escape);
    EXPECT_EQ(battle()->getChildByTag(BattleScene::kModalTag), nullptr) << "Escape closed the window";
    m_driver.key(engine::KeyCode::Space);
    wait(1.5);
    EXPECT_EQ(text("MonsterHpLabel"), "HP:8/11");
}

// Auto mode under each kind of window: the exit confirmation of the back key (tag 206) and a window of
// the screen (tag 205, here the sound window).
class BattleUnderWindowTest : public BattleSceneTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // The parameter is a C string, so it is turned into a std::string to compare the text and not
    // the pointers.
    bool underExitConfirmation() const { return std::string(GetParam()) == "ExitConfirmation"; }
    void openWindow() {
        if (underExitConfirmation()) {
            m_driver.back();
            ASSERT_NE(battle()->getChildByTag(BattleScene::kCloseTag), nullptr);
        } else {
            battle()->showSettingWindow();
            ASSERT_NE(battle()->getChildByTag(BattleScene::kModalTag), nullptr);
        }
    }
    // "NoBtn" declines the exit, so the battle goes on after either window.
    void closeWindow() { tap(underExitConfirmation() ? "NoBtn" : "CloseBtn"); }
    // Only prepares the saved settings and presses nothing: the tests call it before startBattle()
    // and press the button themselves.
    void holdAttackInAutoMode() {
        data()->setDungeonClear(0, false);
        engine::UserDefault::getInstance().setIntegerForKey("autoKey", 1);
    }
};

TEST_P(BattleUnderWindowTest, AutoModeStopsFightingWhileAWindowIsOpen) {
    holdAttackInAutoMode();
    equip(1);
    startBattle();
    wait(kReady);
    m_driver.press(find("BattleBtn"));
    // The first turn starts with the press and the floor rises at the kill, so 0.1 s is enough to
    // reach floor 2 while the slime is still fading out.
    wait(0.1);
    ASSERT_EQ(battle()->flow().floor(), 2) << "the turn before the window killed the first monster";
    openWindow();
    // Time for about three more kills if auto mode went on. The fades do run under the window, so
    // the next slime stands at full HP.
    wait(3.0);
    EXPECT_EQ(battle()->flow().floor(), 2) << "no floor fought under the window";
    EXPECT_EQ(text("MonsterHpLabel"), "HP:11/11");
    EXPECT_EQ(battle()->getBattleState(), BattleScene::BattleState::Wait);
    // Lifting the finger under the window is an attack press, and it starts no turn either.
    m_driver.release();
    wait(1.0);
    EXPECT_EQ(battle()->flow().floor(), 2);

    closeWindow();
    wait(0.1);
    // The finger was lifted under the window, so auto mode needs a new press.
    m_driver.press(find("BattleBtn"));
    wait(0.1);
    EXPECT_EQ(battle()->flow().floor(), 3) << "the window gone, auto mode fights on";
    m_driver.release();
}

TEST_P(BattleUnderWindowTest, NoDefeatWindowOpensUnderAnotherWindow) {
    // The brute fells the hero with its first counter-attack.
    writeStage(3, {{3, 5}}, {2, 4});
    holdAttackInAutoMode();
    startBattle();
    wait(kReady);
    m_driver.press(find("BattleBtn"));
    // Opened straight after the press with no wait between, so that the window is there before the
    // first turn is fought. That turn would have ended in defeat.
    openWindow();
    wait(2.0);
    EXPECT_EQ(find("LoseWindow"), nullptr);
    EXPECT_EQ(battle()->getBattleState(), BattleScene::BattleState::Wait);
    EXPECT_EQ(text("HeroHpLabel"), "HP:21/21");
    EXPECT_TRUE(logLines().empty()) << "no turn was written to the log";
    m_driver.release();
}

// Each string both selects the window and names the test case, so it may hold only letters, digits
// and underscores. Any text other than "ExitConfirmation" opens the sound window.
INSTANTIATE_TEST_SUITE_P(Windows, BattleUnderWindowTest, ::testing::Values("ExitConfirmation", "SoundWindow"),
                         [](const ::testing::TestParamInfo<const char*>& test) {
                             return std::string(test.param);
                         });

// With auto mode off, the button acts when it is released: 1.5 s of holding leave 11 HP, and the
// release takes one blow of 3.
TEST_F(BattleSceneTest, HoldingTheAttackButtonWithAutoOffStartsOneTurnOnRelease) {
    data()->setDungeonClear(0, false);
    startBattle();
    wait(kReady);
    m_driver.press(find("BattleBtn"));
    wait(1.5);
    EXPECT_EQ(text("MonsterHpLabel"), "HP:11/11");
    m_driver.release();
    wait(1.5);
    EXPECT_EQ(text("MonsterHpLabel"), "HP:8/11");
}

TEST_F(BattleSceneTest, ALandedBlowShowsTheParticlesOfTheWeaponAttributeEvenAtZeroDamage) {
    writeStage(3, {{5, 1}}, {2, 4});
    // Attribute 1 is fire and the shell is water, which brings the raw damage of 1 down to 0. The
    // blow still counts as landed, so the particles and the attack sound have to appear.
    equip(0, 1);
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    EXPECT_EQ(logLines().front(), "勇者の攻撃:0のダメージをあたえた!");
    engine::Node* effect = find("MonsterLayer/HitEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(static_cast<engine::ParticleSystem*>(effect)->getFile(), "particle/f/particle_texture.plist");
    EXPECT_FLOAT_EQ(effect->getScale(), 0.5f);
    EXPECT_EQ(effectCount("se/attack.mp3"), 1);
    // The effect removes itself once it has played out.
    wait(3.0);
    EXPECT_EQ(find("MonsterLayer/HitEffect"), nullptr);
}

// Weapon 2 has Hit 0, so the scripted roll of 50 misses. Compare the zero-damage blow above, which
// does show its effect.
TEST_F(BattleSceneTest, AMissShowsNoParticles) {
    equip(2);
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    EXPECT_EQ(logLines().front(), "勇者の攻撃:避けられた");
    EXPECT_EQ(find("MonsterLayer/HitEffect"), nullptr);
    EXPECT_EQ(effectCount("se/attack.mp3"), 0);
}

TEST_F(BattleSceneTest, TheLogShowsOneTurnAtATimeStartingAtTheTop) {
    startBattle();
    wait(kReady);
    tap("BattleBtn");
    wait(kReady);
    tap("BattleBtn");
    wait(0.4);
    const auto labels = m_driver.findAll("LogLabel");
    // Stops the test unless there are exactly two labels, the hero's blow and the monster's
    // answer, since both are indexed below.
    ASSERT_EQ(labels.size(), 2u) << "the first turn's lines scrolled out and removed themselves";
    const engine::Node* clip = find("Clip");
    const engine::Rect area = static_cast<const engine::ClippingNode*>(clip)->getStencil()->getBoundingBox();
    EXPECT_FLOAT_EQ(labels[0]->getPositionY(), area.getMaxY() - 15);
    EXPECT_FLOAT_EQ(labels[0]->getPositionX(), area.getMinX() + BattleLogPanel::kTextLeft);
    // The second line sits one label height below the first, whose place is 15 points under the
    // top edge of the clipping area.
    EXPECT_FLOAT_EQ(labels[1]->getPositionY(), area.getMaxY() - 15 - labels[0]->getContentSize().height);
}

TEST_F(BattleSceneTest, AnItemTurnEndingInDefeatLeavesTheDefeatWindowOpen) {
    writeStage(3, {{3, 5}}, {2, 4});
    data()->addItem(0, 1);
    startBattle();
    wait(kReady);
    // Leaves room for the item to heal. Even back at the full 21 HP the hero cannot survive the
    // brute, whose blow at this level deals 157.
    battle()->flow().hero().stats().heroHp = 10;
    tap("ItemBtn");
    tap("Item0Btn");
    EXPECT_EQ(battle()->getBattleState(), BattleScene::BattleState::Lose);
    // The item window has to close without taking along the defeat window that the same tap
    // opened.
    EXPECT_EQ(find("ItemWindow"), nullptr);
    EXPECT_NE(find("LoseWindow"), nullptr);
}
