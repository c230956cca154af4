#pragma once
#include <random>

#include "platform/RandomSource.h"

namespace platform {

// A reproducible source for --seed and play-through scripts: the same seed gives the same game.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(std::uint32_t seed);
    std::uint32_t next32() override;
    std::uint32_t deviceSeed() override;

  private:
    std::mt19937 m_values;
    std::mt19937 m_seeds;
};

}  // namespace platform
