#include "tools/sim/SimBattleView.h"

#include <algorithm>

void SimBattleView::showBlow(Fighter struck, const BattleFormulas::Attack& blow) {
    if (struck == Fighter::Hero && blow.landed()) m_hardestBlow = std::max(m_hardestBlow, blow.damage);
}

void SimBattleView::showBattleLogText(const std::vector<std::string>&) {
    m_logPending = true;
}

void SimBattleView::killMonster() {
    m_monsterShown = false;
    m_swapPending = true;
}

bool SimBattleView::takeLogScroll() {
    const bool pending = m_logPending;
    m_logPending = false;
    return pending;
}

bool SimBattleView::takeMonsterSwap() {
    const bool pending = m_swapPending;
    m_swapPending = false;
    return pending;
}
