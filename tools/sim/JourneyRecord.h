#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/sim/policy/JourneyPolicy.h"

// Everything one simulated player's journey left behind, in hours of play.
struct JourneyRecord {
    static constexpr double kNever = NAN;

    // The state every quarter of an hour (and at the end).
    struct Sample {
        double hours = 0.0;
        std::uint64_t repaidNormal = 0;
        std::uint64_t repaidHard = 0;
        std::int32_t level = 1;
        std::uint64_t money = 0;
    };
    // One dungeon run.
    struct Run {
        double hours = 0.0;
        std::int32_t dungeon = 0;
        bool hard = false;
        bool cleared = false;
        bool fled = false;
        std::int32_t levelBefore = 1;
        std::int32_t kills = 0;
        // Gold from the kills and the box, and the seconds from choosing the dungeon to leaving the run.
        std::uint64_t gold = 0;
        double seconds = 0.0;
        // Experience from the kills.
        std::int64_t exp = 0;
    };

    std::uint32_t seed = 0;
    JourneyPolicy::Traits traits;
    std::vector<Sample> samples;
    std::vector<Run> runs;
    // When each episode (1 to 11) was unlocked.
    std::array<double, 11> episodeHours{kNever, kNever, kNever, kNever, kNever, kNever,
                                        kNever, kNever, kNever, kNever, kNever};
    // The hero's level when each episode was unlocked (0 for never).
    std::array<std::int32_t, 11> episodeLevels{};
    // The normal dungeons cleared when each episode was unlocked (the last cleared is one less).
    std::array<std::int32_t, 11> episodeNormalClears{};
    // When something new came: a dungeon entered for the first time, an episode, a stronger row of gear.
    std::vector<double> newsHours;
    double firstRepaymentHours = kNever;
    double normalDebtHours = kNever;
    double hardDebtHours = kNever;
    std::int32_t normalDebtLevel = 0;
    std::int32_t hardDebtLevel = 0;
    double hoursPlayed = 0.0;
};
