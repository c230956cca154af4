#pragma once
#include <cstdint>
#include <vector>

// What the bot sees when it has to choose, and what it chooses. The choices stand in for the balance
// simulator's player until that policy is shared with the bot.
struct JourneyView {
    int level = 1;
    int hp = 0;
    int maxHp = 0;
    // The hardest blow taken in this run so far.
    int biggestHit = 0;
    std::uint64_t money = 0;
    int items[7] = {};
    int clearedNormal = 0;
    int clearedHard = 0;
    bool normalDebtCleared = false;
    bool bossFloor = false;
};

struct DungeonChoice {
    int dungeon = 0;
    bool hard = false;
};

struct Purchase {
    int item = 0;
    int count = 0;
};

class JourneyChoices {
  public:
    static constexpr int kDungeons = 15;
    // Runs between two visits to town.
    static constexpr int kRunsPerVisit = 8;

    DungeonChoice nextDungeon(const JourneyView& view) const;
    // The recovery item to drink now (0-2), or -1 to fight on.
    int itemToDrink(const JourneyView& view) const;
    bool flee(const JourneyView& view) const;
    std::vector<Purchase> purchases(const JourneyView& view) const;
    // Gold set aside for enhancement at one visit.
    std::uint64_t enhanceBudget(const JourneyView& view) const;
    // 10,000 G steps of the gold left.
    std::uint64_t repayment(std::uint64_t money, std::uint64_t remainingDebt) const;

    // A run at the deepest dungeon was lost or given up: farm before the next try.
    void noteFrontierLost(int runsFromNow) { m_farmUntilRun = m_runs + runsFromNow; }
    void noteRun() { ++m_runs; }

  private:
    int recoveryItemFor(int maxHp) const;
    int m_runs = 0;
    int m_farmUntilRun = 0;
};
