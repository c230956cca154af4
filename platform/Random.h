#pragma once
#include <cstdint>
#include <memory>
#include <random>

#include "platform/RandomSource.h"

namespace platform {

// The game's one random seam. Everything random goes through here so tests and --seed are deterministic.
class Random {
  public:
    static std::uint32_t arc4random();
    // A new MT19937 seeded from the random device, for shuffles.
    static std::mt19937 freshMt19937();
    static std::uint32_t randomDevice();
    // Replaces the source; nullptr restores the system source.
    static void setSource(std::shared_ptr<RandomSource> source);
    static RandomSource& source();
};

}  // namespace platform
