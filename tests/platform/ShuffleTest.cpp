#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "platform/Shuffle.h"

using platform::Shuffle;

namespace {

std::vector<int> shuffled(int count, std::uint32_t seed) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    std::mt19937 generator(seed);
    Shuffle::inPlace(values.begin(), values.end(), generator);
    return values;
}

}  // namespace

// The order is pinned, whatever standard library builds the game: the browser's must agree.
TEST(Shuffle, GivesTheSameOrderOnEveryBuild) {
    EXPECT_EQ(shuffled(10, 1), (std::vector<int>{9, 0, 2, 5, 7, 4, 6, 3, 1, 8}));
    EXPECT_EQ(shuffled(1, 7), std::vector<int>{0});
    EXPECT_TRUE(shuffled(0, 7).empty());
}

#if defined(__GLIBCXX__)
// Saves and play-throughs made with the desktop's std::shuffle stay as they were: for every size, both
// ways of drawing (two elements a draw, and one a draw past 65535 elements) and several seeds.
TEST(Shuffle, OrdersAsTheDesktopStandardLibrary) {
    std::vector<int> sizes(41);
    std::iota(sizes.begin(), sizes.end(), 0);
    sizes.insert(sizes.end(), {255, 256, 1000, 65535, 65536, 70001});
    for (const std::uint32_t seed : {1u, 2u, 5489u, 4294967295u}) {
        for (const int count : sizes) {
            std::vector<int> expected(static_cast<std::size_t>(count));
            std::iota(expected.begin(), expected.end(), 0);
            std::mt19937 generator(seed);
            std::shuffle(expected.begin(), expected.end(), generator);
            ASSERT_EQ(shuffled(count, seed), expected) << count << " elements, seed " << seed;
        }
    }
}
#endif

TEST(Shuffle, DrawsStayBelowTheirBound) {
    std::mt19937 generator(3);
    for (const std::uint64_t choices : {1ull, 2ull, 3ull, 1000ull, 4294967295ull}) {
        for (int i = 0; i < 200; ++i) EXPECT_LT(Shuffle::below(generator, choices), choices);
    }
}
