#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// One node of a property-list tree: null, boolean, 64-bit integer, real, string, array or dictionary.
// Conversions never fail: a value that does not convert gives 0, 0.0, false, "" or an empty container.
class Value {
  public:
    enum class Type { Null, Boolean, Integer, Real, String, Vector, Map };

    Value() = default;
    Value(bool value);
    Value(int value);
    Value(std::int64_t value);
    Value(double value);
    Value(const char* value);
    Value(std::string value);
    Value(ValueVector value);
    Value(ValueMap value);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    // A string converts through its leading optional sign and decimal digits ("123abc" is 123, "abc" is 0),
    // saturating at the 64-bit limits; a real truncates toward zero; a boolean is 0 or 1.
    std::int64_t asInt64() const;
    // asInt64() narrowed to 32 bits (two's complement wrap, as the tables' int fields are read).
    std::int32_t asInt() const;
    double asDouble() const;
    // A string is false when empty, "0" or "false"; numbers are false when zero.
    bool asBool() const;
    // Integers in decimal, reals in their shortest exact form, booleans as "true"/"false";
    // containers and null give "".
    std::string asString() const;

    // The container itself when the value is one, else a shared empty container.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // Mutable access turns a value of another type into an empty container first.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;

  private:
    void clear();
    void copyFrom(const Value& other);
    void moveFrom(Value&& other) noexcept;

    Type m_type = Type::Null;
    bool m_bool = false;
    std::int64_t m_integer = 0;
    double m_real = 0.0;
    std::string m_string;
    std::unique_ptr<ValueVector> m_vector;
    std::unique_ptr<ValueMap> m_map;
};

}  // namespace engine
