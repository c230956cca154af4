/*
 * Picks the bot's next move from the view it is handed and never changes that view. The only state
 * kept between calls is the pair of run counters: noteRun moves one on, noteFrontierLost sets the
 * run number up to which nextDungeon steps back, and nextDungeon alone reads them. The money rules
 * only work out amounts, each from the gold passed in, so the caller does the spending.
 */
#include "tests/journey/JourneyChoices.h"

#include <algorithm>

namespace {

constexpr int kHealOf[3] = {100, 200, 1000};
constexpr int kPriceOf[3] = {30, 80, 800};
constexpr int kStockWanted = 10;

}  // namespace

DungeonChoice JourneyChoices::nextDungeon(const JourneyView& view) const {
    const bool hard = view.normalDebtCleared && view.clearedNormal >= kDungeons;
    const int cleared = hard ? view.clearedHard : view.clearedNormal;
    const int frontier = std::min(cleared, kDungeons - 1);
    // With 4 cleared, farming replays index 3 while the frontier is index 4. With none cleared
    // there is nothing to step back to, so index 0 is tried again.
    if (m_runs < m_farmUntilRun && cleared > 0) return {std::min(cleared, kDungeons) - 1, hard};
    return {frontier, hard};
}

int JourneyChoices::recoveryItemFor(int maxHp) const {
    if (maxHp >= 1500) return 2;
    if (maxHp >= 300) return 1;
    return 0;
}

int JourneyChoices::itemToDrink(const JourneyView& view) const {
    // Drink when the next blow like the worst one so far could end the run.
    const int margin = std::max(view.biggestHit + view.biggestHit / 4, view.maxHp / 5);
    if (view.hp > margin) return -1;
    const int missing = view.maxHp - view.hp;
    for (int item = 2; item >= 0; --item) {
        // A heal may overshoot the missing HP by up to half of maxHp. At 80 of 400 HP the limit is
        // 320 + 200 = 520, so the 1000 item is passed over and the 200 one is drunk.
        if (view.items[item] > 0 && (kHealOf[item] <= missing + view.maxHp / 2 || item == 0)) return item;
    }
    // Reached when only items too big for that limit are left; the smallest of them wastes least.
    for (int item = 0; item < 3; ++item)
        if (view.items[item] > 0) return item;
    return -1;
}

bool JourneyChoices::flee(const JourneyView& view) const {
    const bool noItems = view.items[0] + view.items[1] + view.items[2] == 0;
    return noItems && view.biggestHit > 0 && view.hp <= view.biggestHit;
}

std::vector<Purchase> JourneyChoices::purchases(const JourneyView& view) const {
    const int item = recoveryItemFor(view.maxHp);
    const int want = std::max(0, kStockWanted - view.items[item]);
    // At most half the gold goes on items: 1000 gold at price 80 gives 500 / 80 = 6.
    const auto affordable = static_cast<int>(view.money / 2 / static_cast<std::uint64_t>(kPriceOf[item]));
    const int count = std::min(want, affordable);
    if (count <= 0) return {};
    return {{item, count}};
}

std::uint64_t JourneyChoices::enhanceBudget(const JourneyView& view) const {
    return view.money / 5;
}

std::uint64_t JourneyChoices::repayment(std::uint64_t money, std::uint64_t remainingDebt) const {
    constexpr std::uint64_t kStep = 10000;
    constexpr std::uint64_t kMostAtOnce = 99990000;
    std::uint64_t amount = std::min({money, remainingDebt, kMostAtOnce});
    // Integer division drops the remainder: 25,999 becomes 20,000, and less than 10,000 becomes 0.
    return amount / kStep * kStep;
}
