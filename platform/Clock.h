#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// Wall-clock seconds since the Unix epoch, in 32 bits as the saved state keeps them.
// Tests and headless runs fix it; otherwise it follows the system clock.
class Clock {
  public:
    static std::int32_t now();
    static void set(std::int32_t epochSeconds);
    static void advance(std::int32_t seconds);
    static void useSystem();
};

}  // namespace platform
