/*
 * Plays a whole game in simulated time: the policy makes the decisions, the game's own state
 * classes carry them out, and spend charges seconds for reading, thinking and fighting. After the
 * tutorial, play repeats town, dungeon choice, boosts and run until the hard debt is repaid or the
 * hour limit is reached. Decisions outside battle rest on a fresh snapshot, because the step
 * before may have changed purse, gear or stock. Progress lives in DataManager and the current run
 * in DungeonManager; the player itself keeps the time, what it has seen, and the record that play
 * returns.
 */
#include "tools/sim/JourneyPlayer.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "state/BattleFlow.h"
#include "state/BoxReward.h"
#include "state/DataManager.h"
#include "state/DataTable.h"
#include "state/DungeonListing.h"
#include "state/DungeonManager.h"
#include "state/EnhancementPrice.h"
#include "state/ItemManager.h"
#include "state/RunSetup.h"
#include "tools/sim/SimBattleView.h"

namespace {

constexpr double kSampleSeconds = 900.0;
// The tutorial's ten lesson windows (on the title, the dungeon selection, the battle, the result and the
// debt screen), each read like a menu choice, and its changes of screen beside the battle's.
constexpr int kTutorialLessons = 10;
constexpr int kTutorialScreenChanges = 4;
// The savings the debt lesson hands over for the first repayment.
constexpr std::uint64_t kTutorialSavings = 10000;
constexpr int kExpBoostItem = 3;
constexpr int kMoneyBoostItem = 4;
// The clear and defeat windows grow in before their OK can be pressed.
constexpr double kEndWindowSeconds = 0.4;
// A box's flip, out and back.
constexpr double kBoxFlipSeconds = 0.6;
constexpr double kHours = 3600.0;

// Gives one value per row so that the index stays the gear number. A row that is no map, or lacks
// the key, becomes 0 instead of being dropped, which would shift the rows after it.
std::vector<std::int32_t> columnOf(const std::string& table, const char* key) {
    std::vector<std::int32_t> values;
    for (const engine::Value& row : DataTable::rows(table))
        values.push_back(row.getType() == engine::Value::Type::Map
                             ? row.asValueMap().count(key) > 0 ? row.asValueMap().at(key).asInt() : 0
                             : 0);
    return values;
}

std::int32_t valueAt(const std::vector<std::int32_t>& column, std::int32_t no) {
    return no >= 0 && static_cast<std::size_t>(no) < column.size() ? column[static_cast<std::size_t>(no)] : 0;
}

// Integer division by this turns enhancement steps into strength: plus 8 adds 0, plus 9 adds 1,
// plus 20 adds 2.
constexpr std::int32_t kPlusPerPoint = 9;

// The lines of an episode (0 to 10), each read before it is turned.
int storyLines(int episode) {
    // Episodes count from 0 but the files from 1, so episode 0 reads scenario01. A story without
    // lines gives 0 and costs no reading time.
    char file[40];
    std::snprintf(file, sizeof file, "story/scenario%02d.plist", episode + 1);
    const engine::ValueMap story = DataTable::dictionary(file);
    const auto lines = story.find("story");
    return lines != story.end() && lines->second.getType() == engine::Value::Type::Vector
               ? static_cast<int>(lines->second.asValueVector().size())
               : 0;
}

}  // namespace

JourneyPlayer::JourneyPlayer(JourneyPolicy policy, Options options)
    : m_policy(std::move(policy)), m_options(options) {
    m_weaponAtk = columnOf("data/Weapon.plist", "Atk");
    m_armorDef = columnOf("data/Armor.plist", "Def");
    for (int item = 0; item < ItemStock::kKinds; ++item)
        m_prices[static_cast<std::size_t>(item)] = ItemManager::getBuyMoney(item);
    m_dungeonCount = DataTable::rowCount("data/Dungeon.plist");
    m_baseHp = DataTable::dictionary("data/Hero.plist")["BaseHp"].asInt();
    // Asked of m_policy because the parameter has been moved from.
    m_record.traits = m_policy.traits();
    platform::Clock::set(m_options.clockStart);
}

// --- time ---

void JourneyPlayer::spend(double seconds) {
    m_seconds += seconds;
    m_clockCarry += seconds;
    // The platform clock takes whole seconds, so the fraction waits in m_clockCarry: three spends
    // of 0.4 advance it by 1 on the third and leave 0.2.
    const auto whole = static_cast<std::int32_t>(m_clockCarry);
    if (whole > 0 && m_options.clockFollowsPlay) {
        platform::Clock::advance(whole);
        m_clockCarry -= whole;
    }
    // A long spend can pass several sample times and then takes one sample for each, all stamped
    // with the time after the spend: with the next due at 900, a jump to 2000 seconds gives two
    // samples.
    while (m_seconds >= m_nextSample) {
        sample();
        m_nextSample += kSampleSeconds;
    }
}

void JourneyPlayer::sample() {
    const DataManager* data = DataManager::getInstance();
    JourneyRecord::Sample entry;
    entry.hours = m_seconds / kHours;
    entry.repaidNormal = data->getRepaymentDebtNormal();
    entry.repaidHard = data->getRepaymentDebtHard();
    entry.level = data->getLv();
    entry.money = data->getMoney();
    m_record.samples.push_back(entry);
}

// --- the journey ---

JourneyRecord JourneyPlayer::play() {
    playTutorial();
    const DataManager* data = DataManager::getInstance();
    // Both conditions are tested between rounds, so the last run may end past the hour limit.
    while (m_seconds < m_options.hoursLimit * kHours && data->getRemainingDebtHard() > 0) {
        if (m_policy.wantsTown(snapshot())) visitTown();
        spend(m_options.pacing.think);
        const DungeonChoice choice = m_policy.dungeon(snapshot());
        useBoosts();
        runDungeon(choice, Turns::Policy, 0);
    }
    // The timed samples may be up to a quarter hour old, so the final state gets its own.
    sample();
    m_record.hoursPlayed = hoursPlayed();
    return m_record;
}

void JourneyPlayer::playTutorial() {
    DataManager* data = DataManager::getInstance();
    const PlayPacing& pacing = m_options.pacing;
    data->setStory(0);
    spend(storyLines(0) * pacing.readLine + kTutorialLessons * pacing.think +
          kTutorialScreenChanges * pacing.screenChange);
    // Comes after the spend so the first episode's hour includes its reading.
    noteMilestones();
    // The lesson's battle is a run of the first dungeon in which no monster strikes hard.
    DungeonManager::getInstance()->setIsHardMode(false);
    runDungeon({0, false}, Turns::Policy, 0);
    while (data->getTutorial() < DataManager::kTutorialDone - 1) data->addTutorial();
    // repay refuses more than the purse holds, so the savings go in first. The last tutorial step
    // follows the repayment and needs its own save, since the one in repay has run by then.
    data->addMoney(kTutorialSavings);
    repay(kTutorialSavings);
    data->addTutorial();
    data->save();
}

JourneyRecord::Run JourneyPlayer::runDungeon(DungeonChoice choice, Turns turns, int box) {
    DungeonManager::getInstance()->setIsHardMode(choice.hard);
    RunSetup::enterDungeon(choice.dungeon);
    return fight(turns, box);
}

JourneyRecord::Run JourneyPlayer::runPreviousDungeon(Turns turns, int box) {
    RunSetup::enterPreviousDungeon();
    return fight(turns, box);
}

// Plays one run from the screen change in to the screen change out. The row starts with the state
// before the battle, and its gold, experience and time are differences taken at the end.
JourneyRecord::Run JourneyPlayer::fight(Turns turns, int box) {
    DataManager* data = DataManager::getInstance();
    const DungeonManager* run = DungeonManager::getInstance();
    const PlayPacing& pacing = m_options.pacing;
    JourneyRecord::Run row;
    row.hours = hoursPlayed();
    row.dungeon = run->getDungeon();
    row.hard = run->getIsHardMode();
    row.levelBefore = data->getLv();
    const std::uint64_t moneyBefore = data->getMoney();
    const std::int64_t expBefore = data->getTotalExp();
    const double start = m_seconds;
    // The first run of a dungeon in a mode counts as news. m_seen gains this run in remember at
    // the end, so the check has to stand before the battle.
    if (std::none_of(m_seen.begin(), m_seen.end(), [&row](const PlayerSnapshot::DungeonRecord& seen) {
            return seen.no == row.dungeon && seen.hard == row.hard;
        }))
        m_record.newsHours.push_back(row.hours);
    spend(pacing.screenChange);

    SimBattleView view;
    BattleFlow flow(view);
    flow.setUp();
    // An offered auto mode is taken at once: plain turns then cost no tap, and the policy learns
    // of it as clearedBefore.
    const bool autoMode = flow.offerAuto();
    view.showMonster();
    flow.monsterShown();
    // Half a swap: the first monster fades in with none fading out before it.
    spend(pacing.monsterSwap / 2);

    while (flow.getBattleState() != BattleState::Lose && !view.bossKilled()) {
        TurnChoice choice;
        if (turns == Turns::Policy) {
            BattleSnapshot battle;
            const BattleHero::Stats& hero = flow.hero().stats();
            battle.heroHp = hero.heroHp;
            battle.heroMaxHp = hero.heroMaxHp;
            battle.monsterHp = flow.currentMonster().hp;
            battle.monsterMaxHp = flow.currentMonster().maxHp;
            battle.boss = flow.getBossBattleState() == BossBattle::Boss;
            battle.floor = flow.floor();
            battle.floorCount = run->getFloor();
            battle.hardestBlow = view.hardestBlow();
            for (int herb = 0; herb < 3; ++herb)
                battle.herbs[static_cast<std::size_t>(herb)] = data->getItemNum(herb);
            battle.clearedBefore = autoMode;
            choice = m_policy.turn(battle);
        }
        // Fleeing leaves the loop before a blow, skips both end windows and the box, and still
        // counts as a lost run in remember.
        if (choice.kind == TurnChoice::Kind::Flee) {
            spend(pacing.think);
            flow.escape();
            row.fled = true;
            break;
        }
        if (choice.kind == TurnChoice::Kind::Item) {
            spend(pacing.think * 2);
            flow.battle(choice.item);
        } else {
            spend(autoMode ? 0.0 : pacing.tap);
            flow.battle();
        }
        if (view.takeLogScroll()) flow.logScrolled();
        // A killed monster fades out from the blow on, while the hero's attack still plays: the next
        // command waits for the longer of the attack and the fade out and in of the next monster. A
        // killed boss's clear window follows its fade out alone.
        if (view.takeMonsterSwap()) {
            ++row.kills;
            spend(std::max(pacing.turn, pacing.monsterSwap));
            view.showMonster();
            flow.monsterShown();
        } else if (view.bossKilled()) {
            spend(pacing.monsterSwap / 2);
        } else {
            spend(pacing.turn);
        }
    }

    if (view.bossKilled()) {
        ++row.kills;
        row.cleared = true;
        spend(kEndWindowSeconds + pacing.think);
        openBox(flow.leaveCleared(), box);
    } else if (!row.fled) {
        spend(kEndWindowSeconds + pacing.think);
        flow.leaveLost();
    }
    spend(pacing.screenChange);
    // Read after the box or the defeat has been settled, so the differences include what these
    // changed. remember needs the finished row, as it passes gold and seconds on.
    row.gold = data->getMoney() - moneyBefore;
    row.exp = data->getTotalExp() - expBefore;
    row.seconds = m_seconds - start;
    m_record.runs.push_back(row);
    remember(row);
    return row;
}

// The result screen: its copy of the run's drops shuffled once, box i holding entry i, one key.
void JourneyPlayer::openBox(const RunResult& result, int box) {
    spend(m_options.pacing.screenChange);
    std::vector<DropList> drops = result.drops;
    // The shuffle makes the box number a random draw: box 0 opens whichever drop came to the
    // front.
    std::mt19937 generator = platform::Random::freshMt19937();
    std::shuffle(drops.begin(), drops.end(), generator);
    spend(m_options.pacing.think);
    // A number outside the drops, such as -1, opens nothing and saves nothing; the time for the
    // screen has been charged by then.
    if (box < 0 || static_cast<std::size_t>(box) >= drops.size()) return;
    BoxReward::grant(drops[static_cast<std::size_t>(box)]);
    DataManager::getInstance()->save();
    spend(kBoxFlipSeconds + m_options.pacing.think);
}

void JourneyPlayer::remember(const JourneyRecord::Run& run) {
    PlayerSnapshot::noteRun(m_seen, run.dungeon, run.hard, run.cleared, run.gold, run.seconds);
    ++m_runsSinceTown;
    m_lostLastRun = !run.cleared;
}

// --- the dungeon selection's boosts ---

void JourneyPlayer::useBoosts() {
    DataManager* data = DataManager::getInstance();
    const BoostChoice choice = m_policy.boosts(snapshot());
    if (choice.watchExpVideo) {
        spend(m_options.pacing.think + m_options.pacing.video);
        data->setExpBoostAdTime();
        data->addItem(kExpBoostItem, 1);
        data->save();
    }
    if (choice.watchMoneyVideo) {
        spend(m_options.pacing.think + m_options.pacing.video);
        data->setMoneyBoostAdTime();
        data->addItem(kMoneyBoostItem, 1);
        data->save();
    }
    // Stock is checked now, after the videos, so a boost item just earned can be used at once. A
    // boost still running keeps its item in stock.
    if (choice.useExp && data->getItemNum(kExpBoostItem) > 0 && !data->isExpBoost()) {
        spend(m_options.pacing.think * 2);
        data->useItem(kExpBoostItem, 1);
        data->setExpBoostTime();
        data->save();
    }
    if (choice.useMoney && data->getItemNum(kMoneyBoostItem) > 0 && !data->isMoneyBoost()) {
        spend(m_options.pacing.think * 2);
        data->useItem(kMoneyBoostItem, 1);
        data->setMoneyBoostTime();
        data->save();
    }
}

// --- the town ---

void JourneyPlayer::visitTown() {
    // The order matters as the steps share one purse: gear first, then the debt, then the shop,
    // then enhancement with what is left. Each decision sees the money the former ones left.
    DataManager* data = DataManager::getInstance();
    const PlayPacing& pacing = m_options.pacing;
    spend(pacing.screenChange);

    const EquipChoice equip = m_policy.equipment(snapshot());
    if (equip.weapon != data->getWeapon() || equip.armor != data->getArmor()) {
        spend(pacing.screenChange + pacing.think * 2);
        data->setWeapon(equip.weapon);
        data->setArmor(equip.armor);
        data->save();
        // Wearing a higher row than before in either slot is news; going back to older gear is
        // not. With 5 as the highest weapon so far, 6 counts and 3 does not. The comparison must
        // run before the record is raised.
        if (equip.weapon > m_strongestRowWorn.first || equip.armor > m_strongestRowWorn.second)
            m_record.newsHours.push_back(hoursPlayed());
        m_strongestRowWorn = {std::max(m_strongestRowWorn.first, equip.weapon),
                              std::max(m_strongestRowWorn.second, equip.armor)};
    }
    const std::uint64_t amount = m_policy.repayment(snapshot());
    if (amount > 0) {
        spend(pacing.screenChange + pacing.think * 3);
        repay(amount);
    }
    // The list comes from a single snapshot, while buy checks the purse per item, so a purchase
    // that earlier ones made too dear is skipped, its time still charged.
    for (const Purchase& purchase : m_policy.purchases(snapshot())) {
        spend(pacing.screenChange + pacing.think * 2);
        buy(purchase.item, purchase.count);
    }
    const EnhancePlan plan = m_policy.enhancement(snapshot());
    if (!plan.empty()) enhance(plan);
    m_runsSinceTown = 0;
    m_lostLastRun = false;
}

// The debt screen's confirmation: the purse, the debt and every episode the payment reaches, in one save.
void JourneyPlayer::repay(std::uint64_t amount) {
    DataManager* data = DataManager::getInstance();
    if (amount == 0 || amount > data->getMoney()) return;
    const std::uint64_t remaining =
        data->isNormalDebtClear() ? data->getRemainingDebtHard() : data->getRemainingDebtNormal();
    if (remaining == 0) return;
    // Paying 5000 on a remaining 3000 takes 3000 and leaves 2000 in the purse, so one payment does
    // not run over from the normal debt into the hard one.
    amount = std::min(amount, remaining);
    if (data->isNormalDebtClear())
        data->addRepaymentHard(amount);
    else
        data->addRepaymentNormal(amount);
    data->useMoney(amount);
    unlockEpisodes();
    data->save();
    // Last, because unlocked episodes cost reading time and their hours should include it.
    noteMilestones();
}

// As the debt screen decides: the normal repayments count until the first hard one, then the hard ones.
void JourneyPlayer::unlockEpisodes() {
    DataManager* data = DataManager::getInstance();
    while (data->getStoryNum() < StoryProgress::kStoryNum) {
        // Just after the normal debt is repaid in full the hard total is still 0. Comparing that 0
        // could miss an episode the last normal payment has earned, so the normal total counts
        // until hard repayment begins.
        const bool hardCounts =
            data->isNormalDebtClear() && (data->getRepaymentDebtNormal() != StoryProgress::kNormalDebt ||
                                          data->getRepaymentDebtHard() != 0);
        const std::uint64_t repaid =
            hardCounts ? data->getRepaymentDebtHard() : data->getRepaymentDebtNormal();
        if (repaid < data->getNextStoryDebt()) return;
        const int episode = data->getStoryNum();
        data->setStory(episode);
        spend(storyLines(episode) * m_options.pacing.readLine);
    }
}

// NaN marks a milestone not reached yet. Each is written once, so later calls leave the first hour
// and level alone.
void JourneyPlayer::noteMilestones() {
    const DataManager* data = DataManager::getInstance();
    const double now = hoursPlayed();
    for (int episode = 0; episode < StoryProgress::kStoryNum; ++episode) {
        auto& when = m_record.episodeHours[static_cast<std::size_t>(episode)];
        if (data->isStory(episode) && std::isnan(when)) {
            when = now;
            m_record.episodeLevels[static_cast<std::size_t>(episode)] = data->getLv();
            m_record.episodeNormalClears[static_cast<std::size_t>(episode)] = data->getDungeonClearNum(false);
            m_record.newsHours.push_back(now);
        }
    }
    if (std::isnan(m_record.firstRepaymentHours) && data->getRepaymentDebtNormal() > 0)
        m_record.firstRepaymentHours = now;
    if (std::isnan(m_record.normalDebtHours) && data->isNormalDebtClear()) {
        m_record.normalDebtHours = now;
        m_record.normalDebtLevel = data->getLv();
    }
    if (std::isnan(m_record.hardDebtHours) && data->getRemainingDebtHard() == 0) {
        m_record.hardDebtHours = now;
        m_record.hardDebtLevel = data->getLv();
    }
}

// The shop's purchase: the price of the pieces, then the pieces, in one save.
void JourneyPlayer::buy(int item, std::int32_t count) {
    DataManager* data = DataManager::getInstance();
    // Stops a zero or negative count before the price is cast to an unsigned number.
    if (count <= 0) return;
    const auto price = static_cast<std::uint64_t>(ItemManager::getBuyMoney(item, count));
    if (data->getMoney() < price) return;
    data->useMoney(price);
    data->addItem(item, count);
    data->save();
}

// The status screen's enhancement, one tap a step, after the stones from the shop.
void JourneyPlayer::enhance(const EnhancePlan& plan) {
    DataManager* data = DataManager::getInstance();
    const PlayPacing& pacing = m_options.pacing;
    // Stones come first because the steps draw on the stock. If buy finds too little money it does
    // nothing, and the steps may then end early on the stock check.
    if (plan.weaponStonesToBuy > 0) {
        spend(pacing.screenChange + pacing.think * 2);
        buy(EnhancementPrice::kWeaponMaterial, plan.weaponStonesToBuy);
    }
    if (plan.armorStonesToBuy > 0) {
        spend(pacing.screenChange + pacing.think * 2);
        buy(EnhancementPrice::kArmorMaterial, plan.armorStonesToBuy);
    }
    spend(pacing.screenChange);
    // Tries one step on the gear worn and returns false at the first thing missing: money, stones
    // or room below the maximum. Plus is read again on each call, since price and stones depend on
    // it.
    auto step = [&](bool weapon) {
        const std::int32_t no = weapon ? data->getWeapon() : data->getArmor();
        const std::int32_t plus = weapon ? data->getWeapon(no).plus : data->getArmor(no).plus;
        const double divisor = weapon ? EnhancementPrice::kWeaponDivisor : EnhancementPrice::kArmorDivisor;
        const int material = weapon ? EnhancementPrice::kWeaponMaterial : EnhancementPrice::kArmorMaterial;
        const int price = EnhancementPrice::money(plus, divisor);
        const int count = EnhancementPrice::materials(plus, divisor);
        if (data->getMoney() < static_cast<std::uint64_t>(price) || data->getItemNum(material) < count)
            return false;
        if (weapon ? data->isMaxWeaponEnhance(no) : data->isMaxArmorEnhance(no)) return false;
        spend(pacing.tap * 2);
        data->useMoney(static_cast<std::uint64_t>(price));
        data->useItem(material, count);
        if (weapon)
            data->enhanceWeapon(no, 1);
        else
            data->enhanceArmor(no, 1);
        data->save();
        return true;
    };
    // The work is in the condition: with 5 steps planned and stones for 3, the fourth call returns
    // false and ends this loop, and the armor loop still runs.
    for (std::int32_t i = 0; i < plan.weaponSteps && step(true); ++i) {
    }
    for (std::int32_t i = 0; i < plan.armorSteps && step(false); ++i) {
    }
}

// --- what the player sees ---

PlayerSnapshot JourneyPlayer::snapshot() const {
    const DataManager* data = DataManager::getInstance();
    PlayerSnapshot view;
    view.money = data->getMoney();
    view.normalDebtCleared = data->isNormalDebtClear();
    view.hardDebtCleared = data->getRemainingDebtHard() == 0;
    view.debtLeft = view.normalDebtCleared ? data->getRemainingDebtHard() : data->getRemainingDebtNormal();
    view.level = data->getLv();
    view.maxHp = BattleFormulas::calcHp(m_baseHp, view.level);
    for (int item = 0; item < ItemStock::kKinds; ++item)
        view.items[static_cast<std::size_t>(item)] = data->getItemNum(item);
    view.prices = m_prices;
    // Strength is the table value plus the enhancement points: attack 40 at plus 20 shows as 40 +
    // 20 / 9 = 42.
    for (const Gear& owned : data->getGotWeapon())
        view.ownedWeapons.push_back(
            {owned.no, owned.attr, owned.plus, valueAt(m_weaponAtk, owned.no) + owned.plus / kPlusPerPoint});
    for (const Gear& owned : data->getGotArmor())
        view.ownedArmors.push_back(
            {owned.no, owned.attr, owned.plus, valueAt(m_armorDef, owned.no) + owned.plus / kPlusPerPoint});
    // The gear worn is found by its number among the owned; without a match the snapshot keeps its
    // default.
    for (const auto& gear : view.ownedWeapons)
        if (gear.no == data->getWeapon()) view.weapon = gear;
    for (const auto& gear : view.ownedArmors)
        if (gear.no == data->getArmor()) view.armor = gear;
    view.dungeonCount = m_dungeonCount;
    view.listedNormal = DungeonListing::listedCount(data->getDungeonClearNum(false), m_dungeonCount);
    view.listedHard = DungeonListing::listedCount(data->getDungeonClearNum(true), m_dungeonCount);
    view.dungeons = m_seen;
    view.hardMode = DungeonManager::getInstance()->getIsHardMode();
    view.expBoostRunning = data->isExpBoost();
    view.moneyBoostRunning = data->isMoneyBoost();
    view.expVideoReady = data->isExpBoostAd();
    view.moneyVideoReady = data->isMoneyBoostAd();
    view.runsSinceTown = m_runsSinceTown;
    view.lostLastRun = m_lostLastRun;
    return view;
}
