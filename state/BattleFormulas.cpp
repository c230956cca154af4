/*
 * Turns levels, base figures and random draws into hit points, attack, defence, damage and
 * rewards. Level growth, damage and rewards share the same wrapping 32-bit helpers, so each
 * multiplies first and truncates when it divides. An attack flows through resolveAttack: critical
 * roll, hit roll, calcDamage, then the critical factor and the attribute factor. The class holds
 * no state; besides the arguments, results depend on the random draws, the attribute multiplier
 * and, for the short reward overloads, the boost flags of DungeonManager.
 */
#include "state/BattleFormulas.h"

#include <cmath>

#include "engine/base/Log.h"
#include "platform/Random.h"
#include "state/AttrManager.h"
#include "state/DungeonManager.h"

namespace {

// Products wrap at 32 bits as on the phone, without the undefined behaviour of signed overflow.
std::int32_t mul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

std::int32_t add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Truncating division; a zero divisor (only a broken table gives one) divides by 1 instead of trapping.
std::int32_t divide(std::int32_t a, std::int32_t b) {
    // The numerator comes back unchanged, which equals dividing by 1 and keeps the battle running.
    if (b == 0) {
        engine::log("battle: division by zero defence, using 1");
        return a;
    }
    // The 64-bit numerator matters for the lowest int32 divided by -1, whose quotient does not fit
    // in 32 bits.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) / b);
}

// Multiplying before dividing keeps small bases growing: base 45 at level 7 gives 630 / 100 = 6.
std::int32_t levelScaled(std::int32_t base, std::int32_t lv) {
    return mul(mul(2, base), lv) / 100;
}

// The roll lies in 1..100, so comparing it with a chance of 5 succeeds on 1 to 5, and a chance of
// 0 never succeeds.
std::int32_t rollPercent() {
    return static_cast<std::int32_t>(platform::Random::arc4random() % 100 + 1);
}

}  // namespace

std::int32_t BattleFormulas::calcHp(std::int32_t base, std::int32_t lv) {
    return add(add(levelScaled(base, lv), lv), 10);
}

std::int32_t BattleFormulas::calcAtk(std::int32_t base, std::int32_t lv) {
    return add(levelScaled(base, lv), 5);
}

std::int32_t BattleFormulas::calcDef(std::int32_t base, std::int32_t lv) {
    return add(levelScaled(base, lv), 5);
}

std::int32_t BattleFormulas::calcDef(std::int32_t base, std::int32_t lv, std::int32_t extra) {
    return add(calcDef(base, lv), extra);
}

// With level 10, power 20, attack 30 and defence 25: 20 * 27 = 540, times 30 = 16200, / 25 = 648,
// / 50 = 12, plus 2 = 14. The spread then takes it to 14 * 85 / 100 = 11 at the lowest draw and 14
// at the highest.
std::int32_t BattleFormulas::calcDamage(std::int32_t lv, std::int32_t power, std::int32_t atk,
                                        std::int32_t def) {
    const auto spread = static_cast<std::int32_t>(platform::Random::arc4random() & 0xF);
    std::int32_t d = mul(power, add(mul(2, lv), 7));
    d = mul(d, atk);
    d = divide(d, def);
    d = d / 50;
    d = add(d, 2);
    d = mul(d, 85 + spread) / 100;
    // This also catches a negative result, from a wrapped product or negative input.
    return d < 1 ? 1 : d;
}

std::int32_t BattleFormulas::criticalDamage(std::int32_t damage) {
    // Half points are dropped: 15 becomes 22.
    return static_cast<std::int32_t>(std::floor(static_cast<double>(damage) * 1.5));
}

std::int32_t BattleFormulas::attrDamage(std::int32_t damage, std::int32_t atkAttr, std::int32_t defAttr) {
    // The minimum of 1 from calcDamage is not applied again, so a multiplier below 1 can bring a
    // small blow to 0.
    return static_cast<std::int32_t>(
        std::floor(static_cast<double>(damage) * AttrManager::attrMag(atkAttr, defAttr)));
}

std::int32_t BattleFormulas::calcExp(std::int32_t baseExp, std::int32_t lv) {
    return calcExp(baseExp, lv, DungeonManager::getInstance()->getIsExpBoost());
}

std::uint64_t BattleFormulas::calcMoney(std::int32_t baseExp, std::int32_t lv) {
    return calcMoney(baseExp, lv, DungeonManager::getInstance()->getIsMoneyBoost());
}

std::int32_t BattleFormulas::calcExp(std::int32_t baseExp, std::int32_t lv, bool expBoost) {
    // Base 10 at level 5 gives 50 / 7 = 7, or 10 with the boost. The minimum of 1 comes before the
    // boost, so a reward of 1 stays 1 when boosted.
    std::int32_t e = mul(baseExp, lv) / 7;
    if (e < 1) e = 1;
    if (expBoost) e = static_cast<std::int32_t>(std::trunc(static_cast<double>(e) * 1.5));
    return e;
}

std::uint64_t BattleFormulas::calcMoney(std::int32_t baseExp, std::int32_t lv, bool moneyBoost) {
    // The signed quotient is converted as the phone converts it; content keeps it positive.
    auto m = static_cast<std::uint64_t>(static_cast<std::int64_t>(mul(baseExp, lv) / 4));
    // Base 10 at level 5 gives 50 / 4 = 12, or 18 with the boost; a product of 1 to 3 would give
    // nothing without this line.
    if (m == 0) m = 1;
    if (moneyBoost) m = static_cast<std::uint64_t>(std::trunc(static_cast<double>(m) * 1.5));
    return m;
}

std::uint32_t BattleFormulas::criticalChance(std::int32_t criticalRank) {
    if (criticalRank < 0 || criticalRank >= static_cast<std::int32_t>(CRITICAL.size())) {
        engine::logf("battle: critical rank %d out of range", criticalRank);
        return CRITICAL[criticalRank < 0 ? 0 : CRITICAL.size() - 1];
    }
    return CRITICAL[static_cast<std::size_t>(criticalRank)];
}

BattleFormulas::Attack BattleFormulas::resolveAttack(const Striker& striker, const Target& target,
                                                     bool criticalSuppressed) {
    // 101 is above the highest chance in CRITICAL, so a suppressed roll cannot be critical.
    const std::int32_t critical = criticalSuppressed ? 101 : rollPercent();
    // A critical skips the hit roll and so cannot miss. With rank 0 and hit 90, 5 % of blows are
    // critical, 85.5 % hit and 9.5 % miss.
    if (critical <= static_cast<std::int32_t>(criticalChance(striker.criticalRank))) {
        const std::int32_t raw = calcDamage(striker.lv, striker.power, striker.atk, target.def);
        return {Blow::Critical, attrDamage(criticalDamage(raw), striker.attr, target.attr)};
    }
    // Hit 100 never misses and hit 0 always does. A miss returns before calcDamage, so it draws no
    // spread.
    if (rollPercent() > striker.hit) return {Blow::Miss, 0};
    const std::int32_t raw = calcDamage(striker.lv, striker.power, striker.atk, target.def);
    return {Blow::Hit, attrDamage(raw, striker.attr, target.attr)};
}

// Only full groups of nine count: plus 17 adds 1 and plus 18 adds 2.
std::int32_t BattleFormulas::weaponPower(std::int32_t weaponAtk, std::int32_t weaponPlus) {
    return add(weaponAtk, weaponPlus / kPlusPerPoint);
}

std::int32_t BattleFormulas::armorDefence(std::int32_t armorDef, std::int32_t armorPlus) {
    return add(armorDef, armorPlus / kPlusPerPoint);
}

// Plus 0 and plus 9 both give 9, and plus 8 gives 1.
std::int32_t BattleFormulas::enhancementsToNextPoint(std::int32_t plus) {
    return kPlusPerPoint - plus % kPlusPerPoint;
}
