#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "kit/ScreenCreation.h"
#include "kit/ScreenLayer.h"
#include "kit/SharedTags.h"
#include "state/BattleFlow.h"
#include "state/BattleFlowView.h"
#include "state/BattleFormulas.h"
#include "state/BattleState.h"
#include "state/MonsterParam.h"

namespace engine {
class Event;
class Sprite;
class UserDefault;
}  // namespace engine
class AudioManager;
class BattleCommandPanel;
class BattleGaugePanel;
class BattleHeroPanel;
class BattleLogPanel;
class BattleMonsterPanel;
class BattleProgressPanel;
class DataManager;
class DungeonManager;

// The battle screen: one dungeon run of the run context (DungeonManager), fought floor by floor to its
// boss. It draws the stage, the hero, the monster, the gauges, the floor chart, the log and the command
// panel, and its windows; the rules are BattleFlow's, which this screen drives and shows. Lives inside
// its scene until it replaces itself (escape, defeat, clear) or the application ends.
class BattleScene : public ScreenLayer, public ScreenCreation<BattleScene>, public BattleFlowView {
  public:
    using ScreenCreation<BattleScene>::create;
    using MonsterParam = ::MonsterParam;
    using BattleState = ::BattleState;
    using BossBattle = ::BossBattle;
    static constexpr const std::array<std::uint32_t, 3>& CRITICAL = BattleFormulas::CRITICAL;

    // Children of the screen (tag and z-order are the same number).
    enum Tag {
        kBackgroundTag = 1,
        kStageTag = 2,
        kCommandTag = 10,
        kProgressTag = 11,
        kSettingTag = 12,
        kAttrInfoTag = 13,
        kLogTag = 14,
        kHeroTag = 15,
        kHeroGaugeTag = 16,
        kMonsterTag = 17,
        kDamageTag = 20,
        kArrowTag = 30,
        kModalTag = SharedTags::kWindow,
        kCloseTag = SharedTags::kCloseLayer,
    };
    static constexpr const char* kScreenName = "BattleScene";

    bool init() override;
    const char* className() const override { return "BattleScene"; }
    // The player's battle speed holds while the battle is on screen, and only then.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void setHeroParam();
    void heroLvUpParam();
    void setDungeonData();

    // --- commands ---
    void battle();
    void battle(int itemId);
    void escape();
    // The item button: after the guard, the click and the item window.
    void openItemWindow();
    // An item button of the item window.
    void useItem(int itemId);
    void update(float dt) override;
    void setBattleState(BattleState state) { m_flow.setBattleState(state); }
    BattleState getBattleState() const { return m_flow.getBattleState(); }
    void setBossBattleState(BossBattle state) { m_flow.setBossBattleState(state); }
    BossBattle getBossBattleState() const { return m_flow.getBossBattleState(); }

    // --- drawing ---
    void showCommandBtn();
    void showDungeonProgress();
    void showSettingBtn();
    void showBattleLog();
    void showHero();
    void initHeroAnim();
    void showHeroParam();
    void showMonster();
    void showMonsterParam();
    void updateExp();
    void updateHeroHp();
    void updateMonsterHp() override;
    void nextFloor();
    void playHeroAction() override;
    void showEffect();
    void showBattleLogText();
    void showItemWindow();
    void showSettingWindow();
    void showTutorial();
    // Where the lesson windows sit: over the log, clear of the fighters and the chart above them.
    float lessonCentreY() const;
    void showBlinkArrow();
    void showTutorialWindow();
    void showTutorialWindow2();
    void showClearWindow();
    void showLoseWindow() override;

    // --- BattleFlowView ---
    bool isMonsterShown() const override;
    bool isActionRunning() const override;
    void showEffect(int attr) override;
    void showBlow(Fighter struck, const BattleFormulas::Attack& blow) override;
    void showHeroLvUp() override;
    void playEffect(const std::string& file) override;
    void nextFloor(int floor) override;
    void showBattleLogText(const std::vector<std::string>& lines) override;
    void killMonster() override;
    void killBossMonster() override;

    const BattleFlow& flow() const { return m_flow; }
    BattleFlow& flow() { return m_flow; }
    // The lesson of tutorial step 2 is running.
    bool isBattleLesson() const;
    // A window of the screen or the exit confirmation is open: no turn starts, auto mode included.
    bool isWindowOpen() const;
    // The screen the stage picture of a dungeon comes from: "Battle/stage_bg%02d.jpg".
    static std::string stagePicture(std::int32_t dungeon);
    // The music a run starts with: boosts first, then the mode, then the dungeon's tier of five.
    static const char* battleMusic(bool boosted, bool hardMode, std::int32_t dungeon);
    // What plays from the moment the boss appears, whatever the run started with.
    static constexpr const char* kBossMusic = "bgm/boss_battle.mp3";

    BattleScene() : m_flow(*this) {}

  private:
    // isWindowOpen(), with the debug line of a command that does nothing.
    bool isTurnHeldBack() const;
    void showStage();
    BattleMonsterPanel* monsterPanel() const;
    void removeMonsterLayer();
    void leaveCleared();
    void leaveLost();

    DataManager* m_data = nullptr;
    DungeonManager* m_run = nullptr;
    engine::UserDefault* m_userDefault = nullptr;
    AudioManager* m_audio = nullptr;
    BattleFlow m_flow;

    engine::Sprite* m_stage = nullptr;
    engine::Sprite* m_attrInfo = nullptr;
    BattleCommandPanel* m_command = nullptr;
    BattleProgressPanel* m_progress = nullptr;
    BattleLogPanel* m_log = nullptr;
    BattleHeroPanel* m_hero = nullptr;
    BattleGaugePanel* m_heroGauge = nullptr;
};
