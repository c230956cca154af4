/*
 * Turns JSON text into picojson values without letting a parse exception reach the caller, and
 * reads typed members from the result. parse runs the depth scan first, then picojson, then a
 * check of what follows the value, and a failure at each stage becomes an empty optional. The
 * field readers and toInt32 keep no state, so they can be called in whatever order the caller
 * needs.
 */
#include "phone/OrvoAdJson.h"

#include <cmath>
#include <exception>
#include <limits>

// Brackets inside strings do not count, so {"a":"[["} has depth 1. This is no validity check:
// mismatched brackets pass here and are left to picojson.
int OrvoAdJson::nestingDepth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<picojson::value> OrvoAdJson::parse(const std::string& text, std::string* error) {
    const auto fail = [error](const std::string& reason) -> std::optional<picojson::value> {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (nestingDepth(text) > kMaxDepth) return fail("nested deeper than " + std::to_string(kMaxDepth));
    picojson::value value;
    try {
        std::string parseError;
        auto end = picojson::parse(value, text.begin(), text.end(), &parseError);
        if (!parseError.empty()) return fail(parseError);
        // Whitespace may follow the document; anything else means it was not one JSON value.
        for (; end != text.end(); ++end) {
            if (*end != ' ' && *end != '\t' && *end != '\r' && *end != '\n')
                return fail("content after the JSON value");
        }
    } catch (const std::exception& exception) {
        // picojson throws with an empty message for numbers beyond double range.
        const std::string what = exception.what();
        return fail(what.empty() ? "unreadable JSON (a number out of range)" : "unreadable JSON: " + what);
    }
    return value;
}

std::string OrvoAdJson::stringField(const picojson::object& object, const std::string& key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->second.is<std::string>()) return {};
    return found->second.get<std::string>();
}

std::optional<double> OrvoAdJson::numberField(const picojson::object& object, const std::string& key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->second.is<double>()) return std::nullopt;
    return found->second.get<double>();
}

std::int32_t OrvoAdJson::toInt32(double number) {
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // NaN gets its own answer because clamping cannot give it a meaningful place in the range.
    if (std::isnan(number)) return 0;
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined. 3e9 becomes 2147483647, and -2.7 becomes -2.
    return static_cast<std::int32_t>(std::trunc(std::min(kHigh, std::max(kLow, number))));
}
