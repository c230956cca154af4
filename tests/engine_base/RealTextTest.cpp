/*
 * Holds the engine's portable number formatting and parsing against std::to_chars and
 * std::from_chars. The two helpers wrap the standard functions in the same shape as the engine's,
 * so a test can run one table of inputs through both and demand equal results. No expected text is
 * written down: the standard library is the reference.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/base/RealText.h"

namespace {

// Without a format, to_chars gives the shortest text that reads back as the same double: 1200
// stays "1200", but 1e5 becomes "1e+05", being shorter than "100000". The result has at most 24
// characters and no terminator, so its end comes from result.ptr.
std::string standardText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// from_chars stops at the first character it cannot use. "1.5x" therefore gives 1.5 when whole is
// false and nothing when it is true. "1e999" gives nothing either way, because being out of range
// is an error.
std::optional<double> standardValue(const std::string& text, bool whole) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) return std::nullopt;
    if (whole && result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The browser build's formatting must write what the desktop's standard library writes, so that a save
// made in one reads back the same and compares byte for byte in the other.
TEST(RealText, PortableFormattingWritesWhatToCharsWrites) {
    // Both zeros, values around the change between plain and exponent form, and the limits of the
    // type, where shortest digits are hardest to get right.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.5,
                             0.1,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             1200.0,
                             1e16,
                             1e21,
                             1.5e-7,
                             0.0001,
                             123456789012.0,
                             1e-300,
                             6.02214076e23,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             99999999999999999.0,
                             0.30000000000000004,
                             1.25,
                             100.0,
                             1e5,
                             123.456e10};
    for (const double value : values) {
        EXPECT_EQ(engine::RealText::formatPortably(value), standardText(value)) << value;
    }
}

TEST(RealText, PortableReadingAcceptsAndRefusesWhatFromCharsDoes) {
    // Includes texts that other parsers take but from_chars does not: a leading space, a plus
    // sign, and the hexadecimal "0x10", of which it reads only the 0.
    const std::string texts[] = {"1",    "-1", "0.5",  ".5",  "1e5", "1E5", "-0",   "1.25e-3",
                                 " 1",   "+1", "0x10", "1p3", "",    "-",   "abc",  "1e999",
                                 "1.5x", "2 ", "--1",  "-+1", "3.",  "1e",  "12abc"};
    for (const std::string& text : texts) {
        EXPECT_EQ(engine::RealText::parsePortably(text), standardValue(text, true)) << '"' << text << '"';
        EXPECT_EQ(engine::RealText::parsePortably(text, false), standardValue(text, false))
            << '"' << text << '"';
    }
}

}  // namespace
