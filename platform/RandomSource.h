#pragma once
#include <cstdint>

namespace platform {

// Where the game's randomness comes from; the system one by default, a seeded or scripted one in tests.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A uniform 32-bit value, as arc4random() gives.
    virtual std::uint32_t next32() = 0;
    // A seed for a fresh MT19937, as the non-deterministic random device gives.
    virtual std::uint32_t deviceSeed() = 0;
};

}  // namespace platform
