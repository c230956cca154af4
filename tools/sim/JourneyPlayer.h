#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "state/RunResult.h"
#include "tools/sim/JourneyRecord.h"
#include "tools/sim/policy/JourneyPolicy.h"
#include "tools/sim/policy/PlayPacing.h"

// One bot player playing the game's own rules as the screens apply them: BattleFlow through a screen-less
// view, the floors FloorComposer lays out, the treasure box's BoxReward, and the debt, shop, status and
// dungeon selection screens' calls into DataManager. Play time follows PlayPacing; the wall clock
// (platform::Clock) moves with it, so boosts and their videos run out as they would.
// Uses the process's DataManager and DungeonManager; saves go wherever DataManager sends them.
class JourneyPlayer {
  public:
    struct Options {
        // The journey ends when the hard debt is repaid or after this many hours of play.
        double hoursLimit = 80.0;
        PlayPacing pacing = PlayPacing::ofTheScreens();
        std::int32_t clockStart = 1800000000;
        // The wall clock moves with play time; a replay of a scripted run keeps it where the script does.
        bool clockFollowsPlay = true;
    };
    // How a battle's turns are chosen.
    enum class Turns { Policy, AttackOnly };

    JourneyPlayer(JourneyPolicy policy, Options options);

    // A whole journey from the state DataManager holds (a new game: the tutorial is played first).
    JourneyRecord play();

    // One run as the dungeon selection starts it (RunSetup::enterDungeon), or as a start at the battle does
    // (RunSetup::enterPreviousDungeon), then the result screen's box at that index. The record's run row.
    JourneyRecord::Run runDungeon(DungeonChoice choice, Turns turns, int box);
    JourneyRecord::Run runPreviousDungeon(Turns turns, int box);

    // What the screens show now, and what the player remembers.
    PlayerSnapshot snapshot() const;
    double hoursPlayed() const { return m_seconds / 3600.0; }
    const JourneyRecord& record() const { return m_record; }

  private:
    void playTutorial();
    JourneyRecord::Run fight(Turns turns, int box);
    // The result screen paying out result: its drops shuffled once, box i holding entry i, one key.
    void openBox(const RunResult& result, int box);
    void visitTown();
    void useBoosts();
    void repay(std::uint64_t amount);
    void unlockEpisodes();
    void buy(int item, std::int32_t count);
    void enhance(const EnhancePlan& plan);
    void remember(const JourneyRecord::Run& run);
    void noteMilestones();
    void spend(double seconds);
    void sample();

    JourneyPolicy m_policy;
    Options m_options;
    JourneyRecord m_record;
    double m_seconds = 0.0;
    double m_clockCarry = 0.0;
    double m_nextSample = 0.0;
    std::int32_t m_runsSinceTown = 0;
    bool m_lostLastRun = false;
    std::vector<PlayerSnapshot::DungeonRecord> m_seen;
    // The strongest weapon and armor rows worn so far (the tables grow in strength with the row).
    std::pair<std::int32_t, std::int32_t> m_strongestRowWorn{0, 0};
    // The tables the snapshot reads, once: the journey never changes them.
    std::vector<std::int32_t> m_weaponAtk;
    std::vector<std::int32_t> m_armorDef;
    std::array<std::int64_t, 7> m_prices{};
    std::int32_t m_dungeonCount = 0;
    std::int32_t m_baseHp = 0;
};
