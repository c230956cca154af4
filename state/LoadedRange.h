#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "state/LoadFindings.h"

// Reads the numbers of a save file and holds each to the range the game gives it, with one log line for
// each value it has to change, so that an edited or damaged file never hands a formula a value play cannot
// reach. A number of the wrong kind is damage (LoadFindings), not a value to hold.
class LoadedRange {
  public:
    static constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

    // where names the file and the field: "data.plist _lv", "equip.plist weapon 3 _Plus".
    static std::int32_t held(const std::string& where, std::int64_t value, std::int64_t low = kInt32Min,
                             std::int64_t high = kInt32Max);
    static std::uint64_t heldAmount(const std::string& where, std::uint64_t value, std::uint64_t high);

    // held(), a change counted in findings.
    static std::int32_t heldCounted(const std::string& where, std::int64_t value, std::int64_t low,
                                    std::int64_t high, LoadFindings& findings);
    // A saved integer, which must be written as one; nullopt (damage) otherwise.
    static std::optional<std::int64_t> integerOf(const engine::Value& value, const std::string& where,
                                                 LoadFindings& findings);
    // A record's number key in its range; 0 when absent (an older record), 0 and damage when it is not an
    // integer. where names the record ("element 3").
    static std::int32_t heldOf(const engine::ValueMap& record, const char* key, const std::string& where,
                               std::int64_t low, std::int64_t high, LoadFindings& findings);
    // An amount is written as decimal text; an integer of an older save reads as well. Anything else (a
    // sign, a space, a real, a number beyond 64 bits, a dictionary) gives nullopt.
    static std::optional<std::uint64_t> amountOf(const engine::Value& value);

    // Parses an unsigned 64-bit number as std::stoull does; throws std::invalid_argument("stoull") when no
    // digits are found and std::out_of_range("stoull") beyond 64 bits. pos receives the characters used.
    static unsigned long long stoull(const std::string& str, std::size_t* pos = nullptr, int base = 10);
};
