#pragma once
#include <string>
#include <vector>

#include "state/BattleFlowView.h"

// The battle without its screen: remembers what the screen would be showing and which of BattleFlow's
// callbacks the screen owes it, so that the simulator can hand them back after the time they take.
class SimBattleView : public BattleFlowView {
  public:
    bool isMonsterShown() const override { return m_monsterShown; }
    bool isActionRunning() const override { return false; }
    void playHeroAction() override {}
    void showEffect(int) override {}
    void updateMonsterHp() override {}
    void showBlow(Fighter, const BattleFormulas::Attack&) override {}
    void showHeroLvUp() override { ++m_levelUps; }
    void playEffect(const std::string&) override {}
    void nextFloor(int) override {}
    void showBattleLogText(const std::vector<std::string>& lines) override;
    void killMonster() override;
    void killBossMonster() override { m_bossKilled = true; }
    void showLoseWindow() override { m_lost = true; }

    // The next monster fades in (BattleFlow::monsterShown() is then due).
    void showMonster() { m_monsterShown = true; }
    // What the last turn owes: a log to scroll, a monster to swap.
    bool takeLogScroll();
    bool takeMonsterSwap();
    bool bossKilled() const { return m_bossKilled; }
    bool lost() const { return m_lost; }
    int levelUps() const { return m_levelUps; }
    // The largest damage the log has shown the hero taking.
    int hardestBlow() const { return m_hardestBlow; }

  private:
    bool m_monsterShown = false;
    bool m_logPending = false;
    bool m_swapPending = false;
    bool m_bossKilled = false;
    bool m_lost = false;
    int m_levelUps = 0;
    int m_hardestBlow = 0;
};
