/*
 * Turns the battle's callbacks into flags and a damage maximum to poll; taking a log or swap flag
 * clears it, so several log calls before one read owe a single scroll.
 */
#include "tools/sim/SimBattleView.h"

#include <cstdio>
#include <cstring>

namespace {

// The damage in a line the monster's blow writes ("敵の攻撃:%dのダメージを受けた!"), or -1.
int damageTaken(const std::string& line) {
    static const char* const kEnemy = "敵の";
    // Searching back from position 0 tests the prefix alone. A blow of 12 yields 12, as sscanf
    // stops at the first non-digit.
    if (line.rfind(kEnemy, 0) != 0) return -1;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return -1;
    int damage = -1;
    return std::sscanf(line.c_str() + colon + 1, "%d", &damage) == 1 ? damage : -1;
}

}  // namespace

void SimBattleView::showBattleLogText(const std::vector<std::string>& lines) {
    m_logPending = true;
    for (const std::string& line : lines) {
        const int damage = damageTaken(line);
        // A line without damage gives -1, which never beats the starting 0.
        if (damage > m_hardestBlow) m_hardestBlow = damage;
    }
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
