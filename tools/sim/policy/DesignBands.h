#pragma once

// The curve the game is tuned to, for a player following JourneyPolicy, in one place for every bot and
// check that judges a simulated journey. Hours are hours of play, not of wall time.
namespace design_bands {

// The normal debt cleared at a median of 10 to 20 hours.
inline constexpr double kNormalDebtHoursMin = 10.0;
inline constexpr double kNormalDebtHoursMax = 20.0;
// The hard debt is a second journey of similar length: from the normal debt cleared to the hard debt
// cleared, a median of 10 to 20 hours as well.
inline constexpr double kHardJourneyHoursMin = 10.0;
inline constexpr double kHardJourneyHoursMax = 20.0;

// Share of players whose first run of a dungeon ends in defeat or flight. No dungeon is a wall ...
inline constexpr double kFirstEntryDefeatRateMax = 0.80;
// ... and from this dungeon on (counted from 0) none is a walk.
inline constexpr int kChallengeFromDungeon = 4;
inline constexpr double kFirstEntryDefeatRateMin = 0.05;

// The first repayment comes within the first hour of play.
inline constexpr double kFirstRepaymentHoursMax = 1.0;

}  // namespace design_bands
