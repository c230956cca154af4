/*
 * Runs a dungeon as a small state machine: a command is accepted in Wait, turns the state to Busy,
 * and the screen's logScrolled brings back Wait. Lose and Clear are end states that logScrolled
 * leaves alone. A turn resolves the blows, collects its log lines and hands them to the view at
 * the end. A kill pays its rewards, saves, and moves the next queued monster, or finally the boss,
 * into m_current before the view is told to fade the old one out.
 */
#include "state/BattleFlow.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "state/BattleFlowView.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"
#include "state/FloorComposer.h"
#include "state/ItemManager.h"

namespace {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
// Holds at most 255 bytes of text; a longer line is cut there. The attribute on the declaration
// lets the compiler check the arguments against the pattern.
std::string format(const char* pattern, ...) {
    char buffer[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

// The values are filled in by position, so their order must follow the fields of Striker; the same
// holds for target below.
BattleFormulas::Striker striker(const MonsterParam& monster) {
    return {monster.lv, monster.weapon, monster.atk, monster.hit, monster.criticalRank, monster.attr};
}

BattleFormulas::Target target(const MonsterParam& monster) {
    return {monster.def, monster.attr};
}

}  // namespace

BattleFlow::BattleFlow(BattleFlowView& view) : m_view(view) {}

void BattleFlow::setUp() {
    BattleHero hero;
    hero.setHeroParam();
    setUp(hero, FloorComposer::setDungeonData());
}

void BattleFlow::setUp(const BattleHero& hero, FloorPlan plan) {
    m_hero = hero;
    m_plan = std::move(plan);
    // Read from m_plan, because plan has just been moved from. The first monster is the plan's
    // current one, floors holds those after it, and the boss stands apart.
    m_current = m_plan.current;
    m_battleState = BattleState::Wait;
    m_bossBattle = BossBattle::Normal;
    m_floor = 1;
    m_logLines.clear();
    m_lastRefusal = nullptr;
}

bool BattleFlow::offerAuto() const {
    DungeonManager* run = DungeonManager::getInstance();
    if (DataManager::getInstance()->isDungeonClear(run->getDungeon(), run->getIsHardMode())) return true;
    // update reads this key, so the reset also stops auto attacks left on from another dungeon.
    engine::UserDefault::getInstance().setIntegerForKey(kAutoKey, 0);
    return false;
}

// The checks run in order and the first that fails gives the reason.
const char* BattleFlow::refusal() const {
    if (m_battleState != BattleState::Wait) return "not wait";
    if (!m_view.isMonsterShown()) return "not monster";
    if (m_view.isActionRunning()) return "play action now";
    return nullptr;
}

bool BattleFlow::canCommand() const {
    // The reasons are string literals returned from fixed places in refusal, so comparing pointers
    // is enough to tell a repeated one.
    const char* reason = refusal();
    // A held attack button asks every frame of an animation; the log hears of a refusal when it starts.
    if (reason != m_lastRefusal && reason != nullptr) engine::log(engine::LogLevel::Debug, reason);
    m_lastRefusal = reason;
    return reason == nullptr;
}

void BattleFlow::battle() {
    if (!canCommand()) return;
    // Set before anything else happens, so a second command in the same turn is refused by the
    // guard.
    m_battleState = BattleState::Busy;
    m_view.playHeroAction();
    m_logLines.clear();

    const auto blow = BattleFormulas::resolveAttack(m_hero.striker(), target(m_current));
    switch (blow.blow) {
        case BattleFormulas::Blow::Critical:
            addLine(format("勇者の全力攻撃:%dのダメージをあたえた!", blow.damage));
            break;
        case BattleFormulas::Blow::Hit:
            addLine(format("勇者の攻撃:%dのダメージをあたえた!", blow.damage));
            break;
        case BattleFormulas::Blow::Miss:
            addLine("勇者の攻撃:避けられた");
            break;
    }
    if (blow.landed()) m_view.showEffect(m_hero.stats().heroAtkAttr);
    m_view.showBlow(BattleFlowView::Fighter::Monster, blow);

    m_current.hp -= blow.damage;
    if (BattleFormulas::isDead(m_current.hp)) {
        // A monster killed by the blow does not strike back; killCurrentMonster finishes the turn
        // and shows the log itself.
        killCurrentMonster();
        return;
    }
    m_view.updateMonsterHp();
    monsterStrikes(DataManager::getInstance()->isTutorial());
}

void BattleFlow::battle(int itemId) {
    if (!canCommand()) return;
    m_battleState = BattleState::Busy;
    m_logLines.clear();

    BattleHero::Stats& stats = m_hero.stats();
    std::int32_t heal = ItemManager::recovery(itemId);
    // The heal is cut to what is missing: 80 of 100 HP with a heal of 50 gives 20. At full health
    // it is 0, and the item is still used up.
    if (stats.heroHp + heal >= stats.heroMaxHp) heal = stats.heroMaxHp - stats.heroHp;
    stats.heroHp += heal;
    DataManager* data = DataManager::getInstance();
    data->useItem(itemId, 1);
    addLine(format("勇者は%d回復した", heal));
    // Saved before the monster strikes, so the item stays spent even if that blow ends the run.
    data->save();

    monsterStrikes(false);
}

void BattleFlow::monsterStrikes(bool criticalSuppressed) {
    const auto blow = BattleFormulas::resolveAttack(striker(m_current), m_hero.target(), criticalSuppressed);
    switch (blow.blow) {
        case BattleFormulas::Blow::Critical:
            addLine(format("敵の全力攻撃:%dのダメージを受けた!", blow.damage));
            break;
        case BattleFormulas::Blow::Hit:
            addLine(format("敵の攻撃:%dのダメージを受けた!", blow.damage));
            break;
        case BattleFormulas::Blow::Miss:
            addLine("敵の攻撃:避けた");
            break;
    }
    m_view.showBlow(BattleFlowView::Fighter::Hero, blow);
    BattleHero::Stats& stats = m_hero.stats();
    stats.heroHp -= blow.damage;
    if (!BattleFormulas::isDead(stats.heroHp)) {
        // The state stays Busy here until the screen reports that the log has scrolled.
        m_view.showBattleLogText(m_logLines);
        return;
    }
    // HP is brought up to 0 before the log is shown, since that call also refreshes the HP gauge.
    stats.heroHp = 0;
    m_battleState = BattleState::Lose;
    addLine("やられてしまった");
    m_view.showBattleLogText(m_logLines);
    m_view.showLoseWindow();
}

// Experience, money and number are read from m_current, so they have to be used before
// advanceFloor replaces it.
void BattleFlow::killCurrentMonster() {
    DataManager* data = DataManager::getInstance();
    m_current.hp = 0;
    m_view.updateMonsterHp();
    data->setMonsterDataState(m_current.no, 2);
    data->addMonsterKill(m_current.no);
    addLine("敵をたおした!!");
    data->addExp(m_current.exp);
    addLine(format("経験値+%d", m_current.exp));
    const int levels = gainLevels();
    data->addMoney(m_current.money);
    addLine(format("お金%lld%s手に入れた", static_cast<long long>(m_current.money), "G"));
    // Several levels gained at once give one sound and one line, naming the level reached.
    if (levels > 0) {
        m_view.playEffect("se/level_up.mp3");
        addLine(format("レベル%dになった!!", m_hero.stats().heroLv));
    }
    // The boss's clear mark goes into the same save as its kill: one action, one commit.
    const bool boss = m_bossBattle == BossBattle::Boss;
    if (boss) {
        const DungeonManager* run = DungeonManager::getInstance();
        data->setDungeonClear(run->getDungeon(), run->getIsHardMode());
    }
    data->save();

    if (boss) {
        // Clear is set before the log scrolls, so the end of the scroll cannot reopen the turn.
        // The floor does not advance, and m_current remains the boss.
        m_battleState = BattleState::Clear;
        m_view.showBattleLogText(m_logLines);
        m_view.killBossMonster();
        return;
    }
    // Comes before killMonster, because the view shows the current monster once the old one has
    // faded.
    advanceFloor();
    m_view.showBattleLogText(m_logLines);
    m_view.killMonster();
}

int BattleFlow::gainLevels() {
    DataManager* data = DataManager::getInstance();
    int levels = 0;
    // One kill can be worth several levels, so the check repeats. Each pass raises the saved data,
    // the hero of this run and the display together.
    while (data->isLvUp()) {
        data->lvUp();
        m_hero.heroLvUpParam();
        m_view.showHeroLvUp();
        ++levels;
    }
    return levels;
}

void BattleFlow::advanceFloor() {
    ++m_floor;
    m_view.nextFloor(m_floor);
    // With two monsters queued, the kills lead to floors 2 and 3 from the queue and then to floor
    // 4 with the boss.
    if (m_plan.floors.empty()) {
        m_current = m_plan.boss;
        m_bossBattle = BossBattle::Boss;
        return;
    }
    m_current = m_plan.floors.front();
    m_plan.floors.pop_front();
}

bool BattleFlow::escape() {
    // A refused escape changes nothing and returns false, so the screen stays.
    if (!canCommand()) return false;
    DataManager::getInstance()->save();
    m_view.playEffect("se/escape.mp3");
    DungeonManager::getInstance()->setIsLose(true);
    return true;
}

void BattleFlow::update(bool attackHeld) {
    // Checking Wait here keeps a held button from asking the guard throughout a turn; battle still
    // checks the monster and the animations.
    if (!attackHeld || m_battleState != BattleState::Wait) return;
    if (engine::UserDefault::getInstance().getIntegerForKey(kAutoKey, 0) != 1) return;
    battle();
}

void BattleFlow::logScrolled() {
    if (m_battleState == BattleState::Busy) m_battleState = BattleState::Wait;
}

void BattleFlow::monsterShown() {
    DataManager* data = DataManager::getInstance();
    // Meeting a monster again must not take back its "defeated" mark in the encyclopedia, and changes
    // nothing to save.
    if (data->getMonsterData(m_current.no).state < 1) {
        data->setMonsterDataState(m_current.no, 1);
        data->save();
    }
    if (m_bossBattle == BossBattle::Boss) m_view.playEffect("se/boss_alarm.wav");
}

void BattleFlow::leaveLost() {
    DungeonManager::getInstance()->setIsLose(true);
}

RunResult BattleFlow::leaveCleared() {
    // Clears the flag that escape and leaveLost set; this is the one way out of the run that hands
    // over the drops.
    DungeonManager::getInstance()->setIsLose(false);
    return RunResult{m_plan.drops};
}
