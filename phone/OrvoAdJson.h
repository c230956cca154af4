#pragma once
#include <picojson.h>

#include <cstdint>
#include <optional>
#include <string>

// Safe reading of the information response. picojson can end the program two ways: a number out of
// double range ("1e999") makes parse throw, and nesting has no limit (deep documents overflow the
// stack). So documents nested deeper than kMaxDepth are refused before parsing, parsing happens inside a
// handler, and every field is type-checked before it is read.
class OrvoAdJson {
  public:
    static constexpr int kMaxDepth = 32;

    // The deepest nesting of arrays and objects, strings skipped; a bare value has depth 0.
    static int nestingDepth(const std::string& text);
    // Nothing, with a reason, for text that is too deep, not JSON, or followed by trailing content.
    static std::optional<picojson::value> parse(const std::string& text, std::string* error);

    // The member's string, or "" when it is missing or of another type.
    static std::string stringField(const picojson::object& object, const std::string& key);
    // The member's number, or nothing when it is missing or of another type.
    static std::optional<double> numberField(const picojson::object& object, const std::string& key);
    // The number as the game's 32-bit int: truncated toward zero, clamped to the int32 range.
    static std::int32_t toInt32(double number);
};
