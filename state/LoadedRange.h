#pragma once
#include <cstdint>
#include <limits>
#include <string>

// Holds a value read from a save file to the range the game gives it, with one log line for each value it
// has to change, so that an edited or damaged file never hands a formula a value play cannot reach.
class LoadedRange {
  public:
    static constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

    // where names the file and the field: "data.plist _lv", "equip.plist weapon 3 _Plus".
    static std::int32_t held(const std::string& where, std::int64_t value, std::int64_t low = kInt32Min,
                             std::int64_t high = kInt32Max);
    static std::uint64_t heldAmount(const std::string& where, std::uint64_t value, std::uint64_t high);
};
