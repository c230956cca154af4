/*
 * Implements a tagged value that holds null, a boolean, an integer, a real, a string, or a vector
 * or map of further values. The type tag says which member counts, and the containers sit behind
 * owning pointers, so copying a Value copies its whole tree. The copying and moving members all
 * work through copyFrom(), moveFrom() and clear(), which keep tag and pointers in step. The const
 * accessors convert on the fly and leave the value alone, whereas the non-const container
 * accessors can replace what it holds.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/RealText.h"

namespace engine {
namespace {

// Reads optional white space, one sign and the digits that follow, and ignores the rest: "12abc"
// gives 12 and "abc" gives 0.
std::int64_t parseLeadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so INT64_MIN is reachable; saturate instead of overflowing.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tests value * 10 - digit against kMin without computing it; division rounds toward zero,
        // which is the exact limit for negative numbers. At -922337203685477580 a further 8 still
        // fits and gives kMin, while a 9 saturates.
        if (value < (kMin + digit) / 10) {
            saturated = true;
            break;
        }
        value = value * 10 - digit;
    }
    if (saturated) return negative ? kMin : std::numeric_limits<std::int64_t>::max();
    if (negative) return value;
    // kMin has no positive counterpart, so "9223372036854775808" becomes the largest integer
    // instead of overflowing on negation.
    return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

std::int64_t truncateReal(double real) {
    if (std::isnan(real)) return 0;
    // This literal rounds to 2 to the power 63 as a double, one above the largest integer, so the
    // comparison must include equality. Casting a real outside the integer range is undefined,
    // hence both limits.
    if (real >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (real <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(real);
}

std::string formatReal(double real) {
    if (std::isnan(real)) return "nan";
    if (std::isinf(real)) return real > 0 ? "inf" : "-inf";
    return RealText::format(real);
}

// The const accessors return references, so they need empty containers that outlive the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

}  // namespace

Value::Value(bool value) : m_type(Type::Boolean) {
    m_bool = value;
}
Value::Value(int value) : m_type(Type::Integer) {
    m_integer = value;
}
Value::Value(std::int64_t value) : m_type(Type::Integer) {
    m_integer = value;
}
Value::Value(double value) : m_type(Type::Real) {
    m_real = value;
}
// Without this overload a string literal would pick the bool constructor, since pointer to bool is
// a built-in conversion and preferred to building a std::string. A null pointer becomes an empty
// string.
Value::Value(const char* value) : m_type(Type::String), m_string(value ? value : "") {}
Value::Value(std::string value) : m_type(Type::String), m_string(std::move(value)) {}
// A Vector tag always comes with a non-null m_vector, and a Map tag with m_map; operator== and the
// non-const accessors dereference them on the strength of the tag alone.
Value::Value(ValueVector value)
    : m_type(Type::Vector), m_vector(std::make_unique<ValueVector>(std::move(value))) {}
Value::Value(ValueMap value) : m_type(Type::Map), m_map(std::make_unique<ValueMap>(std::move(value))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}
Value::Value(Value&& other) noexcept {
    moveFrom(std::move(other));
}
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is made before anything is cleared, because other may be an element inside this
        // value's own tree. It also leaves this value unchanged if copying throws.
        Value copy(other);
        clear();
        moveFrom(std::move(copy));
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        clear();
        moveFrom(std::move(other));
    }
    return *this;
}

void Value::clear() {
    m_type = Type::Null;
    m_bool = false;
    m_integer = 0;
    m_real = 0.0;
    m_string.clear();
    m_vector.reset();
    m_map.reset();
}

// Expects a freshly constructed target: a container that other lacks is not reset here.
void Value::copyFrom(const Value& other) {
    m_type = other.m_type;
    m_bool = other.m_bool;
    m_integer = other.m_integer;
    m_real = other.m_real;
    m_string = other.m_string;
    if (other.m_vector) m_vector = std::make_unique<ValueVector>(*other.m_vector);
    if (other.m_map) m_map = std::make_unique<ValueMap>(*other.m_map);
}

void Value::moveFrom(Value&& other) noexcept {
    m_type = other.m_type;
    m_bool = other.m_bool;
    m_integer = other.m_integer;
    m_real = other.m_real;
    m_string = std::move(other.m_string);
    m_vector = std::move(other.m_vector);
    m_map = std::move(other.m_map);
    // Leaves the source as Null. Otherwise it would keep a Vector or Map tag with an empty pointer
    // behind it.
    other.clear();
}

std::int64_t Value::asInt64() const {
    switch (m_type) {
        case Type::Integer:
            return m_integer;
        case Type::Real:
            return truncateReal(m_real);
        case Type::Boolean:
            return m_bool ? 1 : 0;
        case Type::String:
            return parseLeadingInteger(m_string);
        default:
            return 0;
    }
}

std::int32_t Value::asInt() const {
    // Keeps the low 32 bits and does not saturate as asInt64() does: 4294967297 gives 1.
    return static_cast<std::int32_t>(asInt64());
}

double Value::asDouble() const {
    switch (m_type) {
        case Type::Integer:
            return static_cast<double>(m_integer);
        case Type::Real:
            return m_real;
        case Type::Boolean:
            return m_bool ? 1.0 : 0.0;
        case Type::String: {
            const char* begin = m_string.data();
            const char* end = begin + m_string.size();
            while (begin < end && *begin == ' ') ++begin;
            // parseLeading() accepts neither leading spaces nor a plus sign, so both are skipped
            // first: " +2.5kg" reads 2.5. Text without a number, or with one out of range, gives
            // 0.
            if (begin < end && *begin == '+') ++begin;
            return RealText::parseLeading(std::string_view(begin, static_cast<std::size_t>(end - begin)))
                .value_or(0.0);
        }
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Boolean:
            return m_bool;
        case Type::Integer:
            return m_integer != 0;
        case Type::Real:
            return m_real != 0.0;
        case Type::String:
            // The comparison is exact, so other texts such as "0.0", "no" or "False" count as
            // true.
            return !(m_string.empty() || m_string == "0" || m_string == "false");
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::String:
            return m_string;
        case Type::Integer:
            return std::to_string(m_integer);
        case Type::Real:
            return formatReal(m_real);
        case Type::Boolean:
            return m_bool ? "true" : "false";
        default:
            return {};
    }
}

// A value of another type reads as empty and stays as it is. Overload choice follows constness:
// the same call on a non-const Value goes to the converting form below.
const ValueVector& Value::asValueVector() const {
    return m_vector ? *m_vector : kEmptyVector;
}
const ValueMap& Value::asValueMap() const {
    return m_map ? *m_map : kEmptyMap;
}

ValueVector& Value::asValueVector() {
    // Anything but a vector is discarded and replaced by an empty one, so a Null can be filled
    // directly, but a string or map read through here is lost.
    if (m_type != Type::Vector) {
        clear();
        m_type = Type::Vector;
        m_vector = std::make_unique<ValueVector>();
    }
    return *m_vector;
}

ValueMap& Value::asValueMap() {
    if (m_type != Type::Map) {
        clear();
        m_type = Type::Map;
        m_map = std::make_unique<ValueMap>();
    }
    return *m_map;
}

bool Value::operator==(const Value& other) const {
    // Types are not converted for comparison: the integer 1 and the real 1.0 differ.
    if (m_type != other.m_type) return false;
    switch (m_type) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return m_bool == other.m_bool;
        case Type::Integer:
            return m_integer == other.m_integer;
        case Type::Real:
            // NaN counts as equal to NaN here, unlike in plain floating-point comparison, so a
            // tree that contains one still equals its copy.
            return m_real == other.m_real || (std::isnan(m_real) && std::isnan(other.m_real));
        case Type::String:
            return m_string == other.m_string;
        case Type::Vector:
            return *m_vector == *other.m_vector;
        case Type::Map:
            return *m_map == *other.m_map;
    }
    return false;
}

}  // namespace engine
