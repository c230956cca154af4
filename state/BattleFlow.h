#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "state/BattleHero.h"
#include "state/BattleState.h"
#include "state/FloorPlan.h"
#include "state/RunResult.h"

class BattleFlowView;

// One dungeon run without its screen: turns, kills, floors, the boss, defeat and escape, with the log
// lines each turn writes. Saves through DataManager as the run goes; the view must outlive the flow.
class BattleFlow {
  public:
    static constexpr const char* kAutoKey = "autoKey";

    explicit BattleFlow(BattleFlowView& view);

    // Scene creation: the hero from the saved state, then the floors and the boss's drops. State Wait,
    // boss state Normal, floor 1.
    void setUp();
    // The same from parts made elsewhere (tests).
    void setUp(const BattleHero& hero, FloorPlan plan);
    // Whether the auto toggle is offered: only in a dungeon cleared in the run's mode; elsewhere
    // "autoKey" is reset to 0.
    bool offerAuto() const;

    // The command guard: Wait, the monster on screen, no animation running. A failed check writes its
    // debug line ("not wait", "not monster", "play action now") when it is not the refusal just logged
    // (a command let through in between forgets it), and the command does nothing.
    bool canCommand() const;
    // One attack turn (after the guard): the hero strikes, then the monster unless it died.
    void battle();
    // One item turn (after the guard): the hero uses the item, then the monster strikes.
    void battle(int itemId);
    // After the guard: saves, sets the lose flag; the drops are not paid out. True when the screen should
    // now leave for the dungeon selection.
    bool escape();
    // Every frame: while the attack button is held and auto mode is on, a new turn starts when ready.
    void update(bool attackHeld);

    // The screen reports: a log label's scroll has ended (Busy becomes Wait).
    void logScrolled();
    // The screen reports: the current monster has just been put on screen (encyclopedia "seen").
    void monsterShown();
    // The defeat window's OK: the lose flag set; the drops are not paid out. Nothing more is saved.
    void leaveLost();
    // The clear window's OK: what the result screen pays out.
    RunResult leaveCleared();

    BattleState getBattleState() const { return m_battleState; }
    void setBattleState(BattleState state) { m_battleState = state; }
    BossBattle getBossBattleState() const { return m_bossBattle; }
    void setBossBattleState(BossBattle state) { m_bossBattle = state; }
    // The floor being fought, from 1; equals the floor count once the boss stands.
    std::int32_t floor() const { return m_floor; }
    const BattleHero& hero() const { return m_hero; }
    BattleHero& hero() { return m_hero; }
    const MonsterParam& currentMonster() const { return m_current; }
    const MonsterParam& boss() const { return m_plan.boss; }
    std::size_t floorsLeft() const { return m_plan.floors.size(); }
    // The lines of the last turn, in order.
    const std::vector<std::string>& logLines() const { return m_logLines; }

  private:
    // The guard's failed check, or nullptr when a command may run.
    const char* refusal() const;
    void addLine(std::string line) { m_logLines.push_back(std::move(line)); }
    void killCurrentMonster();
    // Returns the number of levels gained.
    int gainLevels();
    void advanceFloor();
    void monsterStrikes(bool criticalSuppressed);

    BattleFlowView& m_view;
    BattleHero m_hero;
    FloorPlan m_plan;
    MonsterParam m_current;
    BattleState m_battleState = BattleState::Wait;
    BossBattle m_bossBattle = BossBattle::Normal;
    std::int32_t m_floor = 1;
    std::vector<std::string> m_logLines;
    mutable const char* m_lastRefusal = nullptr;
};
