#pragma once
#include <array>
#include <cstdint>

// Every number a blow, a level or a reward is worth. 32-bit signed arithmetic that wraps like the phone's
// and divides truncating toward zero; only criticalDamage, attrDamage and the boosts use doubles.
// Rolls draw platform::Random::arc4random(); nothing else has side effects.
class BattleFormulas {
  public:
    // Critical-hit chance in percent by critical rank 0, 1, 2.
    static constexpr std::array<std::uint32_t, 3> CRITICAL = {5, 10, 50};

    // Whoever strikes: the hero (weapon power, weapon attribute) or a monster (its own).
    struct Striker {
        std::int32_t lv = 1;
        std::int32_t power = 0;
        std::int32_t atk = 0;
        std::int32_t hit = 0;
        std::int32_t criticalRank = 0;
        std::int32_t attr = 0;
    };
    // Whoever is struck.
    struct Target {
        std::int32_t def = 1;
        std::int32_t attr = 0;
    };
    enum class Blow { Critical, Hit, Miss };
    struct Attack {
        Blow blow = Blow::Miss;
        std::int32_t damage = 0;
        // A landed blow shows the hit effect even when the attribute brought it to 0.
        bool landed() const { return blow != Blow::Miss; }
    };

    static std::int32_t calcHp(std::int32_t base, std::int32_t lv);
    static std::int32_t calcAtk(std::int32_t base, std::int32_t lv);
    static std::int32_t calcDef(std::int32_t base, std::int32_t lv);
    static std::int32_t calcDef(std::int32_t base, std::int32_t lv, std::int32_t extra);
    // Raw damage of one blow, never below 1; draws one value for the 85..100 % spread.
    static std::int32_t calcDamage(std::int32_t lv, std::int32_t power, std::int32_t atk, std::int32_t def);
    static std::int32_t criticalDamage(std::int32_t damage);
    static std::int32_t attrDamage(std::int32_t damage, std::int32_t atkAttr, std::int32_t defAttr);
    // The rewards with the run's boosts (DungeonManager), and with boosts given.
    static std::int32_t calcExp(std::int32_t baseExp, std::int32_t lv);
    static std::int32_t calcExp(std::int32_t baseExp, std::int32_t lv, bool expBoost);
    static std::uint64_t calcMoney(std::int32_t baseExp, std::int32_t lv);
    static std::uint64_t calcMoney(std::int32_t baseExp, std::int32_t lv, bool moneyBoost);
    static bool isDead(std::int32_t hp) { return hp <= 0; }

    // The critical chance of a rank; a rank the tables must not hold is logged and read as the nearest one.
    static std::uint32_t criticalChance(std::int32_t criticalRank);
    // One attack: the critical roll, then (not critical) the hit roll, then the damage.
    // criticalSuppressed makes the critical roll 101 without drawing it (the tutorial's counter-attack).
    static Attack resolveAttack(const Striker& striker, const Target& target,
                                bool criticalSuppressed = false);

    // Level and equipment go into the hero's stats; these two are the equipment's share of them.
    static std::int32_t weaponPower(std::int32_t weaponAtk, std::int32_t weaponPlus);
    static std::int32_t armorDefence(std::int32_t armorDef, std::int32_t armorPlus);
    // Every this many plus values add one point to the piece's figure.
    static constexpr std::int32_t kPlusPerPoint = 9;
    // How many enhancements from this plus value until the figure rises by one (1 when the next one does).
    static std::int32_t enhancementsToNextPoint(std::int32_t plus);
};
