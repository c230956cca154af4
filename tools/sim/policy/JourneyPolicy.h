#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/policy/BattleSnapshot.h"
#include "tools/sim/policy/PlayerSnapshot.h"
#include "tools/sim/policy/PolicyChoices.h"

// How a bot player plays a whole journey: pure decisions over what the screens show, so that every bot
// (the balance simulator, the journey play-through) plays the same way without sharing its driver.
//
// Calling it:
//   JourneyPolicy policy(JourneyPolicy::drawTraits());   // one player; draws through platform::Random
//   // In town, when policy.wantsTown(snapshot), in this order, taking a fresh snapshot after each step:
//   policy.equipment(s); policy.repayment(s); policy.purchases(s); policy.enhancement(s);
//   // On the dungeon selection:
//   policy.boosts(s); policy.dungeon(s);
//   // Between two turns of a battle:
//   policy.turn(battleSnapshot);
// No call keeps state: what the player remembers is in the snapshot (PlayerSnapshot::DungeonRecord).
// Only drawTraits() and boosts() roll dice, both through platform::Random.
class JourneyPolicy {
  public:
    // What sets one player apart from another.
    struct Traits {
        // Runs spent farming after a defeat at the newest dungeon before trying it again.
        std::int32_t patience = 3;
        // Share of the gold above the shop budget that goes into the debt at a town visit.
        double repayShare = 0.5;
        // Share of the gold left after repaying and shopping that goes into enhancement.
        double enhanceShare = 0.6;
        // Herbs the player likes to carry.
        std::int32_t herbStock = 10;
        // The player heals when HP is below this many of the hardest blow seen this run.
        double healMargin = 1.3;
        // Chance that the player watches a boost video when one is ready.
        double videoWillingness = 0.5;
        // Runs between visits to town (a defeat sends the player there at once).
        std::int32_t townEvery = 4;
        // Clears of the newest cleared dungeon before the next one is tried.
        std::int32_t clearsBeforeNext = 1;

        bool operator==(const Traits&) const = default;
    };

    static constexpr std::uint64_t kRepaymentStep = 10000;
    // The most the debt screen's four-digit picker can pay at once.
    static constexpr std::uint64_t kLargestRepayment = 99990000;

    explicit JourneyPolicy(Traits traits);
    // A player drawn at random through platform::Random (seed the source for reproducible players).
    static Traits drawTraits();
    // "patience=3 repayShare=0.5 ...", every trait by name: what a journey writes down beside its runs so
    // the simulator can play players of the same mind. Reading answers nothing when a trait is missing.
    static std::string traitsText(const Traits& traits);
    static std::optional<Traits> traitsFromText(const std::string& text);
    const Traits& traits() const { return m_traits; }

    // The dungeon to enter and the mode to set: the newest listed dungeon once the one before it is cleared
    // often enough and unless it beat the player lately; otherwise the one before it, or the best one
    // already cleared. Hard mode once the normal debt is repaid.
    DungeonChoice dungeon(const PlayerSnapshot& player) const;
    // Heal, flee or attack. Fleeing only when no herb helps, a blow like the hardest so far would end the
    // run and the monster has half its HP left.
    TurnChoice turn(const BattleSnapshot& battle) const;
    // Whether to go to town before the next run.
    bool wantsTown(const PlayerSnapshot& player) const;
    // The strongest owned weapon and armor.
    EquipChoice equipment(const PlayerSnapshot& player) const;
    // A multiple of 10,000 G the debt screen accepts (0 for none).
    std::uint64_t repayment(const PlayerSnapshot& player) const;
    // Herbs up to the stock the player likes, the kind chosen by the hero's HP.
    std::vector<Purchase> purchases(const PlayerSnapshot& player) const;
    // Steps on the equipped weapon and armor, the cheaper next step first, within the enhancement share.
    EnhancePlan enhancement(const PlayerSnapshot& player) const;
    // Boost videos and items before a run. Rolls for the videos.
    BoostChoice boosts(const PlayerSnapshot& player) const;

    // The herb id (0 to 2) a player buys for this much HP: the cheapest that heals a fifth of it.
    static int herbFor(std::int32_t maxHp);
    // The gold the shop visit keeps back for herbs.
    std::int64_t herbBudget(const PlayerSnapshot& player) const;

  private:
    DungeonChoice bestCleared(const PlayerSnapshot& player, bool hard) const;
    bool mayTry(const PlayerSnapshot::DungeonRecord& record) const;

    Traits m_traits;
};
