/*
 * Checks that NumberFormat::grouped puts commas between groups of three digits, from zero to the
 * largest 64-bit value, with cases on both sides of a new group.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "kit/NumberFormat.h"

TEST(NumberFormat, GroupsOfThreeFromTheRightWithoutLeadingZeros) {
    // The zeros inside a group must stay: 1001 gives 1,001 and not 1,1.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1001, "1,001"},
        {10000, "10,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {100000000, "100,000,000"},
        {1000000000, "1,000,000,000"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberFormat::grouped(value), text) << value;
}
