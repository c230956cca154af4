/*
 * Pins down how a Value converts to integers, doubles, text and booleans, and how its containers
 * copy and move. In the cases here input that cannot be converted gives a neutral result, such as
 * 0 or an empty container, instead of an error.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

struct IntCase {
    Value value;
    std::int64_t asInt64;
    // In each row this is the low 32 bits of asInt64, not a clamped value.
    std::int32_t asInt;
};

}  // namespace

TEST(Value, IntegerConversionsFollowTheTableRules) {
    // Text is read up to the first character that does not fit, so "12abc" gives 12. Doubles lose
    // their fraction toward zero, and both kinds clamp at the 64-bit limits. The 32-bit result
    // wraps instead: 5000000000 - 4294967296 gives 705032704, and the largest 64-bit value, whose
    // low half is all ones, gives -1.
    const IntCase cases[] = {
        {Value("42"), 42, 42},
        {Value("999999999999"), 999999999999LL, static_cast<std::int32_t>(999999999999LL)},
        {Value("-17"), -17, -17},
        {Value("12abc"), 12, 12},
        {Value("abc"), 0, 0},
        {Value(""), 0, 0},
        {Value("99999999999999999999999"), std::numeric_limits<std::int64_t>::max(), -1},
        {Value("-9223372036854775808"), std::numeric_limits<std::int64_t>::min(), 0},
        {Value(3.99), 3, 3},
        {Value(-3.99), -3, -3},
        {Value(1e300), std::numeric_limits<std::int64_t>::max(), -1},
        {Value(true), 1, 1},
        {Value(false), 0, 0},
        {Value(std::int64_t{5000000000}), 5000000000LL, static_cast<std::int32_t>(5000000000LL)},
        {Value(), 0, 0},
        {Value(ValueMap{}), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt64(), c.asInt64) << c.value.asString();
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.value.asString();
    }
}

TEST(Value, StringConversionsAreExactAndLocaleFree) {
    EXPECT_EQ(Value(std::int64_t{999999999999}).asString(), "999999999999");
    EXPECT_EQ(Value(-5).asString(), "-5");
    // The short form is expected, without padding zeros or the long expansion of the nearest
    // binary value.
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_EQ(Value(2.5).asDouble(), 2.5);
    EXPECT_EQ(Value("2.5").asDouble(), 2.5);
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_EQ(Value("勇者").asString(), "勇者");
    EXPECT_EQ(Value().asString(), "");
}

TEST(Value, BooleanConversion) {
    EXPECT_FALSE(Value("0").asBool());
    // Non-empty text that still counts as false, so a check for emptiness alone would not do.
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value("").asBool());
    EXPECT_TRUE(Value("1").asBool());
    EXPECT_TRUE(Value(2).asBool());
    EXPECT_FALSE(Value(0.0).asBool());
}

TEST(Value, ContainersCopyDeeplyAndReadSafelyWhenAbsent) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = original;
    // Grows the nested vector through the copy; if the two shared it, the original would have 3
    // elements as well.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);

    // Being const, it can only be read through const accessors, which give an empty container for
    // a value of another kind.
    const Value text("not a container");
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asValueVector().empty());

    Value moved = std::move(copy);
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector()[1].asString(), "two");
}
