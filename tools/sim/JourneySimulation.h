#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/JourneyPlayer.h"
#include "tools/sim/JourneyRecord.h"

// Many bot players, one after another, each a new game in the same process: the tables from an asset
// directory, the saves held in memory (a journey makes tens of thousands of them).
class JourneySimulation {
  public:
    struct Options {
        std::string assetDir;
        int players = 200;
        std::uint32_t seed = 1;
        JourneyPlayer::Options journey;
        // Every player of this mind (a journey bot's, say); otherwise each player's traits are drawn.
        std::optional<JourneyPolicy::Traits> traits;
    };

    explicit JourneySimulation(Options options);
    // Removes the directory the journeys' settings were written to.
    ~JourneySimulation();
    JourneySimulation(const JourneySimulation&) = delete;
    JourneySimulation& operator=(const JourneySimulation&) = delete;
    // Plays every player; progress goes to standard output every tenth of them.
    std::vector<JourneyRecord> run();
    // One player's journey: the seed makes the player's traits (unless they are given) and every roll.
    JourneyRecord playOne(std::uint32_t seed);

    static std::uint32_t seedOf(std::uint32_t base, int player);

  private:
    Options m_options;
    std::string m_saveDir;
};
