/*
 * Clamps loaded numbers to the caller's bounds and logs those it changes; the signed form also
 * narrows to 32 bits, the unsigned one has an upper bound alone.
 */
#include "state/LoadedRange.h"

#include <algorithm>

#include "engine/base/Log.h"

std::int32_t LoadedRange::held(const std::string& where, std::int64_t value, std::int64_t low,
                               std::int64_t high) {
    // Narrowing the bounds first keeps the final cast lossless: 5000000000 with the defaults
    // becomes 2147483647. std::clamp needs low <= high.
    low = std::max(low, kInt32Min);
    high = std::min(high, kInt32Max);
    const std::int64_t kept = std::clamp(value, low, high);
    if (kept != value)
        engine::logf("%s: %lld is outside %lld to %lld; held to %lld", where.c_str(),
                     static_cast<long long>(value), static_cast<long long>(low), static_cast<long long>(high),
                     static_cast<long long>(kept));
    return static_cast<std::int32_t>(kept);
}

std::uint64_t LoadedRange::heldAmount(const std::string& where, std::uint64_t value, std::uint64_t high) {
    if (value <= high) return value;
    engine::logf("%s: %llu is above %llu; held to %llu", where.c_str(),
                 static_cast<unsigned long long>(value), static_cast<unsigned long long>(high),
                 static_cast<unsigned long long>(high));
    return high;
}
