#pragma once

// The curve the game is tuned to, for a player following JourneyPolicy, in one place for every bot and
// check that judges a simulated journey. Hours are hours of play, not of wall time.
namespace design_bands {

// The normal debt cleared at a median of 10 to 20 hours.
inline constexpr double kNormalDebtHoursMin = 10.0;
inline constexpr double kNormalDebtHoursMax = 20.0;
// The hard debt is a second, shorter journey: from the normal debt cleared to the hard debt cleared, a
// median of 8 to 15 hours.
inline constexpr double kHardJourneyHoursMin = 8.0;
inline constexpr double kHardJourneyHoursMax = 15.0;

// Share of players whose first run of a dungeon ends in defeat or flight. No dungeon is a wall ...
inline constexpr double kFirstEntryDefeatRateMax = 0.80;
// ... and from this dungeon on (counted from 0) none is a walk.
inline constexpr int kChallengeFromDungeon = 4;
inline constexpr double kFirstEntryDefeatRateMin = 0.05;
// Difficulty rises within a mode: the straight line through the first-entry loss rates starts at about
// 10 % and ends at about 40 % (the first dungeon a player chooses to the last).
inline constexpr double kFirstEntryCurveStartMax = 0.20;
inline constexpr double kFirstEntryCurveEndMin = 0.30;
inline constexpr double kFirstEntryCurveEndMax = 0.50;
// No dungeon loses more than this share of all the runs played in it ...
inline constexpr double kRunsLostMax = 0.35;
// ... and 99 players in 100 clear every dungeon within this many runs of it.
inline constexpr double kTriesShare = 0.99;
inline constexpr int kTriesMax = 10;

// Every boss is its dungeon's climax: at least this much tougher (HP times defence) than the strongest
// ordinary monster, and its blow at most this many times that monster's.
inline constexpr double kBossToughnessMin = 1.5;
inline constexpr double kBossBlowMax = 3.0;

// Reward rises: gold and experience per hour of each dungeon at least this many times the one before it
// in the same mode.
inline constexpr double kRewardStepMin = 1.1;

// Something new keeps coming: for the median player no longer stretch without a new dungeon, an episode
// or a stronger row of gear, from the start to the hard debt repaid.
inline constexpr double kNewsGapHoursMax = 1.5;

// The first repayment comes within the first hour of play.
inline constexpr double kFirstRepaymentHoursMax = 1.0;

// The story matches the path: the episode (counted from 1) that says the demon lord's castle lies ahead
// plays before it is cleared, and the one in which he has been beaten after; both for at least half the
// players. The castle is this normal dungeon (counted from 0); the chaos abyss, still to come when he
// has been beaten, is the next one.
inline constexpr int kCastleAheadEpisode = 7;
inline constexpr int kCastleBeatenEpisode = 9;
inline constexpr int kCastleDungeon = 13;

}  // namespace design_bands
