/*
 * Turns a snapshot of what the player sees into the next choice, by fixed rules weighted with the
 * player's eight traits. The town decisions share one purse: repayment() holds back the herb
 * budget, purchases() spends from it, and enhancement() plans with a share of the gold in the
 * snapshot it is given, so an outdated snapshot would count the same gold twice. The dungeon
 * choice moves between trying the newest dungeon and farming a cleared one. The rolls come from
 * platform::Random, so a seeded source repeats a player exactly as long as the number and order of
 * rolls stay the same.
 */
#include "tools/sim/policy/JourneyPolicy.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/Random.h"
#include "state/EnhancementPrice.h"
#include "state/ItemManager.h"

namespace {

constexpr int kHerbKinds = 3;
constexpr int kExpBoostItem = 3;
constexpr int kMoneyBoostItem = 4;
// enhancement() plans no step for a piece that has reached this plus.
constexpr std::int32_t kMaxPlus = 999;
// The shop keeps at most this share of the purse for herbs.
constexpr double kHerbBudgetShare = 0.3;

// A uniform value in [0, 1) from the game's random seam.
double unitRoll() {
    // Dividing by 2^32 keeps the largest 32-bit roll just below 1, so a chance of 1.0 would
    // succeed on every roll.
    return platform::Random::arc4random() / 4294967296.0;
}

std::int32_t rollBetween(std::int32_t low, std::int32_t high) {
    // Both ends are included: for 2 and 5 the remainder is 0 to 3, giving 2 to 5. high must not be
    // below low, or the modulus goes wrong. Whole-number arguments pick this overload, fractional
    // ones the one below.
    return low + static_cast<std::int32_t>(platform::Random::arc4random() %
                                           static_cast<std::uint32_t>(high - low + 1));
}

double rollBetween(double low, double high) {
    return low + (high - low) * unitRoll();
}

const PlayerSnapshot::Gear& strongest(const std::vector<PlayerSnapshot::Gear>& owned,
                                      const PlayerSnapshot::Gear& worn) {
    // Starting from the worn piece and replacing it only with a strictly stronger one means a tie
    // causes no change of gear. The result refers into the caller's snapshot and must not outlive
    // it.
    const PlayerSnapshot::Gear* best = &worn;
    for (const PlayerSnapshot::Gear& gear : owned)
        if (gear.power > best->power) best = &gear;
    return *best;
}

// Gold for one step, the missing stones bought at the shop's price.
std::int64_t stepCost(std::int32_t plus, double divisor, std::int32_t stonesHeld, std::int64_t stonePrice) {
    // Stones already held cost nothing here: a step needing 5 with 2 held adds the price of 3 to
    // its gold.
    const std::int64_t stones = EnhancementPrice::materials(plus, divisor);
    const std::int64_t missing = std::max<std::int64_t>(0, stones - stonesHeld);
    return EnhancementPrice::money(plus, divisor) + missing * stonePrice;
}

}  // namespace

JourneyPolicy::JourneyPolicy(Traits traits) : m_traits(traits) {}

JourneyPolicy::Traits JourneyPolicy::drawTraits() {
    Traits traits;
    // Each line takes one roll, so reordering these lines or adding one between them gives every
    // seed a different player.
    traits.patience = rollBetween(2, 5);
    traits.repayShare = rollBetween(0.4, 0.8);
    traits.enhanceShare = rollBetween(0.4, 0.8);
    traits.herbStock = rollBetween(10, 25);
    traits.healMargin = rollBetween(1.5, 2.2);
    traits.videoWillingness = rollBetween(0.2, 0.9);
    traits.townEvery = rollBetween(3, 8);
    traits.clearsBeforeNext = rollBetween(2, 5);
    return traits;
}

std::string JourneyPolicy::traitsText(const Traits& traits) {
    char text[320];
    // Six decimals round the fractional traits, so traits read back can differ slightly from the
    // drawn ones and need not compare equal.
    std::snprintf(text, sizeof text,
                  "patience=%d repayShare=%.6f enhanceShare=%.6f herbStock=%d healMargin=%.6f "
                  "videoWillingness=%.6f townEvery=%d clearsBeforeNext=%d",
                  traits.patience, traits.repayShare, traits.enhanceShare, traits.herbStock,
                  traits.healMargin, traits.videoWillingness, traits.townEvery, traits.clearsBeforeNext);
    return text;
}

std::optional<JourneyPolicy::Traits> JourneyPolicy::traitsFromText(const std::string& text) {
    std::map<std::string, double> values;
    std::istringstream words(text);
    // Words may come in any order. A name given twice keeps its last value, and an unknown name is
    // stored but not used.
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) return std::nullopt;
        // std::stod throws when there is no number or it is out of range; either makes the whole
        // text unreadable rather than leaving a trait at its default.
        try {
            values[word.substr(0, equals)] = std::stod(word.substr(equals + 1));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    Traits traits;
    const std::pair<const char*, std::int32_t*> counts[] = {{"patience", &traits.patience},
                                                            {"herbStock", &traits.herbStock},
                                                            {"townEvery", &traits.townEvery},
                                                            {"clearsBeforeNext", &traits.clearsBeforeNext}};
    const std::pair<const char*, double*> shares[] = {{"repayShare", &traits.repayShare},
                                                      {"enhanceShare", &traits.enhanceShare},
                                                      {"healMargin", &traits.healMargin},
                                                      {"videoWillingness", &traits.videoWillingness}};
    for (const auto& [name, field] : counts) {
        if (values.count(name) == 0) return std::nullopt;
        *field = static_cast<std::int32_t>(values[name]);
    }
    for (const auto& [name, field] : shares) {
        if (values.count(name) == 0) return std::nullopt;
        *field = values[name];
    }
    return traits;
}

// --- the dungeon selection ---

bool JourneyPolicy::mayTry(const PlayerSnapshot::DungeonRecord& record) const {
    // A dungeon that has beaten the player and was never cleared stays closed until patience runs
    // have passed since the defeat; with patience 3, the third such run opens it again.
    return record.clears > 0 || record.defeats == 0 || record.runsSinceDefeat >= m_traits.patience;
}

DungeonChoice JourneyPolicy::bestCleared(const PlayerSnapshot& player, bool hard) const {
    DungeonChoice choice{0, hard};
    // Below any real rate, so a cleared dungeon whose rate is still 0 gets chosen. With nothing
    // cleared in this mode the answer stays dungeon 0.
    double bestRate = -1.0;
    for (const PlayerSnapshot::DungeonRecord& record : player.dungeons) {
        if (record.hard != hard || record.clears == 0) continue;
        // Equal rates (nothing noticed yet) go to the deeper dungeon.
        if (record.goldPerSecond > bestRate ||
            (record.goldPerSecond == bestRate && record.no > choice.dungeon)) {
            bestRate = record.goldPerSecond;
            choice.dungeon = record.no;
        }
    }
    return choice;
}

DungeonChoice JourneyPolicy::dungeon(const PlayerSnapshot& player) const {
    const bool hard = player.normalDebtCleared;
    // At least one dungeon counts as listed, which keeps newest from going below 0.
    const std::int32_t listed = std::max(1, hard ? player.listedHard : player.listedNormal);
    const std::int32_t newest = listed - 1;
    const PlayerSnapshot::DungeonRecord record = player.record(newest, hard);
    // Practice before moving on: with clearsBeforeNext 3, a previous dungeon cleared once or twice
    // is played again. One never cleared does not hold the player back, and neither does anything
    // once the newest has been cleared.
    if (newest > 0 && record.clears == 0) {
        const PlayerSnapshot::DungeonRecord before = player.record(newest - 1, hard);
        if (before.clears > 0 && before.clears < m_traits.clearsBeforeNext) return {newest - 1, hard};
    }
    if (record.clears == 0 && mayTry(record)) return {newest, hard};
    const bool anyCleared =
        std::any_of(player.dungeons.begin(), player.dungeons.end(),
                    [hard](const auto& entry) { return entry.hard == hard && entry.clears > 0; });
    if (anyCleared) return bestCleared(player, hard);
    // The first hard dungeon beat the player and no other is open in hard mode: back to the normal ones.
    if (hard) return bestCleared(player, false);
    // In normal mode with nothing cleared there is nowhere to farm, so the player goes on trying
    // the newest dungeon even right after a defeat.
    return {newest, hard};
}

BoostChoice JourneyPolicy::boosts(const PlayerSnapshot& player) const {
    BoostChoice choice;
    // The roll stands last, so it is drawn only when the video is ready, no boost runs and none is
    // in stock. Moving it forward would use up extra rolls and change the rest of a seeded
    // journey.
    choice.watchExpVideo = player.expVideoReady && !player.expBoostRunning &&
                           player.items[kExpBoostItem] == 0 && unitRoll() < m_traits.videoWillingness;
    choice.watchMoneyVideo = player.moneyVideoReady && !player.moneyBoostRunning &&
                             player.items[kMoneyBoostItem] == 0 && unitRoll() < m_traits.videoWillingness;
    // A video chosen above counts as an item in hand, so the driver has to watch it before using
    // the boost.
    choice.useExp = !player.expBoostRunning && (player.items[kExpBoostItem] > 0 || choice.watchExpVideo);
    choice.useMoney =
        !player.moneyBoostRunning && (player.items[kMoneyBoostItem] > 0 || choice.watchMoneyVideo);
    return choice;
}

// --- the battle ---

TurnChoice JourneyPolicy::turn(const BattleSnapshot& battle) const {
    // Until a blow has landed, a tenth of the full HP stands in for it: with 500 HP and a
    // healMargin of 1.5 the threat is 50, and the hero simply attacks while above 75 HP.
    const std::int32_t threat = battle.hardestBlow > 0 ? battle.hardestBlow : battle.heroMaxHp / 10;
    if (battle.heroHp > threat * m_traits.healMargin) return {};
    const std::int32_t missing = battle.heroMaxHp - battle.heroHp;
    int best = -1;
    // The item window offers no herb to a hero whose HP is full, however hard the monster hits.
    for (int herb = 0; herb < kHerbKinds && missing > 0; ++herb) {
        if (battle.herbs[herb] <= 0) continue;
        // A herb that heals no more than one blow takes away only a turn.
        if (ItemManager::recovery(herb) <= threat && ItemManager::recovery(herb) < missing) continue;
        if (best < 0) {
            best = herb;
            continue;
        }
        const bool bestCovers = ItemManager::recovery(best) >= missing;
        // A later herb replaces the choice only while that choice leaves HP missing. If recovery
        // rises with the id, this settles on the smallest usable herb that fills the gap, or else
        // on the strongest one held.
        if (!bestCovers) best = herb;
    }
    if (best >= 0) return {TurnChoice::Kind::Item, best};
    // Only a blow like the hardest one so far would end the run, and the monster has half its HP left.
    if (battle.heroHp <= threat && battle.monsterHp * 2 > battle.monsterMaxHp)
        return {TurnChoice::Kind::Flee, -1};
    return {};
}

// --- the town ---

bool JourneyPolicy::wantsTown(const PlayerSnapshot& player) const {
    // lostLastRun sends the player to town whatever the run count says.
    return player.lostLastRun || player.runsSinceTown >= m_traits.townEvery;
}

EquipChoice JourneyPolicy::equipment(const PlayerSnapshot& player) const {
    return {strongest(player.ownedWeapons, player.weapon).no, strongest(player.ownedArmors, player.armor).no};
}

int JourneyPolicy::herbFor(std::int32_t maxHp) {
    // A hero with 1000 HP gets the first herb that heals at least 200. When none heals a fifth,
    // the last kind has to do.
    for (int herb = 0; herb < kHerbKinds; ++herb)
        if (ItemManager::recovery(herb) * 5 >= maxHp) return herb;
    return kHerbKinds - 1;
}

std::int64_t JourneyPolicy::herbBudget(const PlayerSnapshot& player) const {
    const int herb = herbFor(player.maxHp);
    // Stock above herbStock counts as no need, not as a negative budget. Wanting 15 more herbs at
    // 100 G asks for 1500 G, but a purse of 4000 G caps that at 1200 G.
    const std::int64_t wanted = std::max(0, m_traits.herbStock - player.items[herb]) * player.prices[herb];
    const auto cap = static_cast<std::int64_t>(static_cast<double>(player.money) * kHerbBudgetShare);
    return std::min(wanted, cap);
}

std::uint64_t JourneyPolicy::repayment(const PlayerSnapshot& player) const {
    if (player.debtLeft == 0) return 0;
    // Gold for herbs is set aside first, so paying the debt cannot leave the player without
    // healing.
    const auto keep = static_cast<std::uint64_t>(herbBudget(player));
    if (player.money <= keep) return 0;
    const std::uint64_t spare = player.money - keep;
    std::uint64_t amount = static_cast<std::uint64_t>(static_cast<double>(spare) * m_traits.repayShare);
    // The last payment clears the debt as soon as the purse allows.
    if (spare >= player.debtLeft) amount = player.debtLeft;
    // The limits come before the rounding, so the result is a whole number of steps within them.
    // With 70,000 G spare, a share of 0.5 and a larger debt, 35,000 becomes 30,000; anything under
    // 10,000 becomes 0.
    amount = std::min({amount, player.debtLeft, kLargestRepayment});
    return amount / kRepaymentStep * kRepaymentStep;
}

std::vector<Purchase> JourneyPolicy::purchases(const PlayerSnapshot& player) const {
    const int herb = herbFor(player.maxHp);
    const std::int64_t price = player.prices[herb];
    // Also guards the division by price below.
    if (price <= 0) return {};
    // A stock already at the limit leaves no room, and the purchase list comes back empty.
    const std::int32_t room = ItemManager::kMaxStock - player.items[herb];
    const auto affordable =
        static_cast<std::int32_t>(std::min<std::int64_t>(herbBudget(player) / price, room));
    if (affordable <= 0) return {};
    return {{herb, affordable}};
}

EnhancePlan JourneyPolicy::enhancement(const PlayerSnapshot& player) const {
    EnhancePlan plan;
    // Only a plan: steps are played through on local copies of the plus values, stones and budget,
    // and the snapshot stays as it is.
    auto budget = static_cast<std::int64_t>(static_cast<double>(player.money) * m_traits.enhanceShare);
    std::int32_t weaponPlus = player.weapon.plus;
    std::int32_t armorPlus = player.armor.plus;
    std::int32_t weaponStones = player.items[EnhancementPrice::kWeaponMaterial];
    std::int32_t armorStones = player.items[EnhancementPrice::kArmorMaterial];
    const std::int64_t weaponStonePrice = player.prices[EnhancementPrice::kWeaponMaterial];
    const std::int64_t armorStonePrice = player.prices[EnhancementPrice::kArmorMaterial];
    // Marks a piece that is at its highest plus. It loses every comparison with a real cost, so
    // the other piece goes on being enhanced alone.
    constexpr std::int64_t kNoStep = INT64_MAX;
    while (true) {
        const std::int64_t weaponCost =
            weaponPlus < kMaxPlus
                ? stepCost(weaponPlus, EnhancementPrice::kWeaponDivisor, weaponStones, weaponStonePrice)
                : kNoStep;
        const std::int64_t armorCost =
            armorPlus < kMaxPlus
                ? stepCost(armorPlus, EnhancementPrice::kArmorDivisor, armorStones, armorStonePrice)
                : kNoStep;
        // Equal costs go to the weapon.
        const bool weaponNext = weaponCost <= armorCost;
        const std::int64_t cost = weaponNext ? weaponCost : armorCost;
        // The cheaper step is tested, so when it does not fit the budget neither does the other.
        // Both pieces at their highest plus end the loop here too.
        if (cost == kNoStep || cost > budget) break;
        budget -= cost;
        if (weaponNext) {
            const std::int32_t stones =
                EnhancementPrice::materials(weaponPlus, EnhancementPrice::kWeaponDivisor);
            // Must follow the same count as stepCost(), or the stones to buy would not match the
            // gold deducted. If two steps need 3 and 4 stones and 5 are held, the first buys none
            // and leaves 2, the second buys 2 and leaves 0.
            plan.weaponStonesToBuy += std::max(0, stones - weaponStones);
            weaponStones = std::max(0, weaponStones - stones);
            ++weaponPlus;
            ++plan.weaponSteps;
        } else {
            const std::int32_t stones =
                EnhancementPrice::materials(armorPlus, EnhancementPrice::kArmorDivisor);
            // Armor stones are counted apart from weapon stones; a surplus of one kind never pays
            // for the other.
            plan.armorStonesToBuy += std::max(0, stones - armorStones);
            armorStones = std::max(0, armorStones - stones);
            ++armorPlus;
            ++plan.armorSteps;
        }
    }
    return plan;
}
