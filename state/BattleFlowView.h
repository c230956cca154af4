#pragma once
#include <string>
#include <vector>

#include "state/BattleFormulas.h"

// What the battle's rules need from whoever shows them: the battle screen, or a recorder in tests.
// Every call comes from inside a BattleFlow operation, on the game-loop thread.
class BattleFlowView {
  public:
    virtual ~BattleFlowView() = default;

    // The monster layer is on screen (it is absent between a kill and the next monster).
    virtual bool isMonsterShown() const = 0;
    // The hero's attack animation (tag 10000) or the monster's fade-in (tag 10001) is running.
    virtual bool isActionRunning() const = 0;

    // Starts the hero's three-frame attack unless it is already running.
    virtual void playHeroAction() = 0;
    // The hit particles of the hero's weapon attribute on the monster.
    virtual void showEffect(int attr) = 0;
    virtual void updateMonsterHp() = 0;
    // Who took a blow and what it did, for the number that pops from them; misses come too.
    enum class Fighter { Hero, Monster };
    virtual void showBlow(Fighter struck, const BattleFormulas::Attack& blow) = 0;
    // Level, next-level and HP texts after one level-up.
    virtual void showHeroLvUp() = 0;
    virtual void playEffect(const std::string& file) = 0;
    // Moves the floor chart's marker to the node of this floor.
    virtual void nextFloor(int floor) = 0;
    // Refreshes the EXP and HP gauges, then scrolls these lines in; BattleFlow::logScrolled() when done.
    virtual void showBattleLogText(const std::vector<std::string>& lines) = 0;
    // Fades the monster just killed out, then shows BattleFlow::currentMonster()
    // (BattleFlow::monsterShown()).
    virtual void killMonster() = 0;
    // Fades the boss out, then the tutorial windows (during the tutorial) and the clear window.
    virtual void killBossMonster() = 0;
    virtual void showLoseWindow() = 0;
};
