/*
 * Chooses at compile time between the standard charconv functions and a fallback built on snprintf
 * and strtod. The fallback writer splits a number into digits and a decimal exponent, builds both
 * notations from them and keeps the shorter. The fallback reader filters the text before strtod
 * sees it, since strtod accepts more than from_chars does. Nothing is kept between calls.
 */
#include "engine/base/RealText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// The shortest "d.ddde±XX" that reads back as value: its digits without the point, and its exponent.
void shortestDigits(double value, std::string& digits, int& exponent, bool& negative) {
    // Tries one more significant digit each time until the text reads back as value; 17 digits are
    // enough for any double. 1500 fails as "2e+03" and passes as "1.5e+03", giving digits "15" and
    // exponent 3. The value must be finite, because inf and nan print without the 'e' searched for
    // below.
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
        if (std::strtod(buffer, nullptr) == value || precision == 17) break;
    }
    const std::string text(buffer);
    negative = text.front() == '-';
    const std::size_t e = text.find('e');
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits.push_back(text[i]);
    exponent = std::atoi(text.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string scientific(const std::string& digits, int exponent, bool negative) {
    std::string text = negative ? "-" : "";
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    // The exponent has a sign and at least two digits, as std::to_chars writes it: "15" with
    // exponent 3 becomes "1.5e+03".
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return text + tail;
}

std::string fixed(const std::string& digits, int exponent, bool negative) {
    std::string text = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // The point falls before, after or inside the digits: "15" with exponent -3 gives "0.0015",
    // "15" with 3 gives "1500", and "125" with 1 gives "12.5".
    if (exponent < 0) {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        text += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return text;
}

}  // namespace

std::string RealText::format(double value) {
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end comes from result.ptr.
    return std::string(buffer, result.ptr);
#else
    return formatPortably(value);
#endif
}

std::optional<double> RealText::parse(std::string_view text) {
    return read(text, true);
}

std::optional<double> RealText::parseLeading(std::string_view text) {
    return read(text, false);
}

std::optional<double> RealText::read(std::string_view text, bool whole) {
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number outside the range of double is an error here too, not an infinity.
    if (result.ec != std::errc()) return std::nullopt;
    if (whole && result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
#else
    return parsePortably(text, whole);
#endif
}

std::string RealText::formatPortably(double value) {
    // Both zeros compare equal to 0.0, so only signbit can tell that a minus is due.
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    std::string digits;
    int exponent = 0;
    bool negative = false;
    shortestDigits(value, digits, exponent, negative);
    std::string asFixed = fixed(digits, exponent, negative);
    std::string asScientific = scientific(digits, exponent, negative);
    // A tie goes to fixed: 10000 stays "10000" against "1e+04", while 100000 becomes "1e+05".
    return asFixed.size() <= asScientific.size() ? asFixed : asScientific;
}

std::optional<double> RealText::parsePortably(std::string_view text, bool whole) {
    if (text.empty()) return std::nullopt;
    // strtod also takes what from_chars refuses: leading space, '+', hexadecimal.
    const char first = text.front();
    // The letters let inf and nan through in either case.
    if (first != '-' && first != '.' && (first < '0' || first > '9') && first != 'i' && first != 'n' &&
        first != 'I' && first != 'N')
        return std::nullopt;
    if (text.size() > 1 && text[0] == '-' && (text[1] == '-' || text[1] == '+' || text[1] == ' '))
        return std::nullopt;
    // Only decimal text goes to strtod, which would read "0x1p3" as hexadecimal.
    std::size_t length = 0;
    while (length < text.size() && text[length] != 'x' && text[length] != 'X' && text[length] != ' ' &&
           text[length] != 'p' && text[length] != 'P')
        ++length;
    // Without this check "0x10" would be cut to "0" and pass as a whole number.
    if (whole && length != text.size()) return std::nullopt;
    const std::string copy(text.substr(0, length));
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || errno == ERANGE) return std::nullopt;
    // Catches what the filter above lets through: "12kg" leaves "kg" unread.
    if (whole && end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace engine
