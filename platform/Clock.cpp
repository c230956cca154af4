#include "platform/Clock.h"

#include <ctime>

namespace platform {
namespace {
std::optional<std::int32_t> g_fixed;
}

std::int32_t Clock::now() {
    if (g_fixed) return *g_fixed;
    return static_cast<std::int32_t>(std::time(nullptr));
}

void Clock::set(std::int32_t epochSeconds) {
    g_fixed = epochSeconds;
}

// Moving a system clock pins it, so a script's "clock +S" is exact.
void Clock::advance(std::int32_t seconds) {
    g_fixed = now() + seconds;
}

void Clock::useSystem() {
    g_fixed.reset();
}

}  // namespace platform
