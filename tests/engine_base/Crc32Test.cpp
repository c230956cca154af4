/*
 * Compares the checksum with well-known check values, including the empty input, and with itself
 * after a small change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Crc32.h"

TEST(Crc32, MatchesTheStandardCheckValues) {
    EXPECT_EQ(engine::Crc32::of(std::string_view("")), 0u);
    EXPECT_EQ(engine::Crc32::of(std::string_view("123456789")), 0xCBF43926u);
    EXPECT_EQ(engine::Crc32::of(std::string_view("The quick brown fox jumps over the lazy dog")),
              0x414FA339u);
}

TEST(Crc32, OneChangedByteChangesTheSum) {
    std::string text(4096, 'a');
    const std::uint32_t before = engine::Crc32::of(text);
    // A CRC-32 detects any single changed byte, so the sums are certain to differ.
    text[2000] = 'b';
    EXPECT_NE(engine::Crc32::of(text), before);
}
