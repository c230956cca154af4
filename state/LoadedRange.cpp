/*
 * Turns values read from a save into numbers the game can hold. Two outcomes are kept apart: a
 * well-formed number outside its range is clamped, logged and, in heldCounted(), counted, while a
 * value of the wrong kind is reported as damage. heldOf() chains these steps for one key of a
 * record, and amountOf() parses 64-bit amounts, leaving the report to its caller.
 */
#include "state/LoadedRange.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/base/Log.h"

std::int32_t LoadedRange::held(const std::string& where, std::int64_t value, std::int64_t low,
                               std::int64_t high) {
    // Narrowing the bounds to 32 bits first makes the final cast lossless, whatever range the
    // caller asks for. low must not exceed high, as std::clamp requires.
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

std::int32_t LoadedRange::heldCounted(const std::string& where, std::int64_t value, std::int64_t low,
                                      std::int64_t high, LoadFindings& findings) {
    const std::int32_t kept = held(where, value, low, high);
    // Compared in 64 bits with the original value, so each clamped number counts once.
    if (kept != value) ++findings.held;
    return kept;
}

std::optional<std::int64_t> LoadedRange::integerOf(const engine::Value& value, const std::string& where,
                                                   LoadFindings& findings) {
    if (value.getType() == engine::Value::Type::Integer) return value.asInt64();
    findings.damage(where + " is not an integer");
    return std::nullopt;
}

std::int32_t LoadedRange::heldOf(const engine::ValueMap& record, const char* key, const std::string& where,
                                 std::int64_t low, std::int64_t high, LoadFindings& findings) {
    const auto found = record.find(key);
    // An absent key is neither damage nor a held value, so older saves without it still load.
    if (found == record.end()) return 0;
    const std::string field = where + " " + key;
    const auto value = integerOf(found->second, field, findings);
    return value ? heldCounted(findings.file + " " + field, *value, low, high, findings) : 0;
}

namespace {

bool isDecimalDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::uint64_t> LoadedRange::amountOf(const engine::Value& value) {
    if (value.getType() == engine::Value::Type::Integer) {
        const std::int64_t number = value.asInt64();
        // A negative integer would turn into a huge amount in the unsigned cast below.
        if (number < 0) return std::nullopt;
        return static_cast<std::uint64_t>(number);
    }
    if (value.getType() != engine::Value::Type::String) return std::nullopt;
    const std::string& text = value.asString();
    // strtoull would skip leading spaces, accept a sign and stop at the first non-digit, so "-1"
    // or "12x" must be refused before it is called.
    if (!isDecimalDigits(text)) return std::nullopt;
    try {
        return stoull(text, nullptr, 10);
    } catch (const std::exception&) {
        // Digits alone can still exceed 64 bits: 18446744073709551616, one past the largest value,
        // throws out_of_range and ends here.
        return std::nullopt;
    }
}

unsigned long long LoadedRange::stoull(const std::string& str, std::size_t* pos, int base) {
    const char* begin = str.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
    // strtoull reports overflow through errno alone, as its largest return value is also a valid
    // number. errno is cleared first so an older ERANGE is not mistaken for one, and put back
    // after a successful parse.
    errno = 0;
    const unsigned long long value = std::strtoull(begin, &end, base);
    if (end == begin) {
        errno = savedErrno;
        throw std::invalid_argument("stoull");
    }
    if (errno == ERANGE) throw std::out_of_range("stoull");
    errno = savedErrno;
    if (pos) *pos = static_cast<std::size_t>(end - begin);
    return value;
}
