/*
 * Checks a compact per-pixel summary of alpha against one small hand-made image. The rectangle
 * cases ask two questions of it, whether every pixel is at least opaque and whether every pixel is
 * at most clear, and expect both to be false for mixed, empty or out-of-bounds rectangles. The
 * plain tests read single pixels and the storage size, and summarise an image whose size is set
 * but whose pixels are missing.
 */
#include <gtest/gtest.h>

#include "engine/media/AlphaSummary.h"

using engine::AlphaSummary;
using Cover = engine::AlphaSummary::Cover;

namespace {

// 10 x 3 (rows not a whole number of bytes): row 0 opaque but for a faint pixel at x 7; row 1 clear but
// for a mostly covering pixel at x 9; row 2 opaque from x 1 to x 8, clear at both ends.
engine::RgbaImage picture() {
    engine::RgbaImage image;
    image.width = 10;
    image.height = 3;
    image.pixels.assign(10 * 3 * 4, 0);
    const auto alpha = [&image](int x, int y, std::uint8_t value) {
        // Four bytes a pixel, alpha last: x 9, y 1 is pixel 19, so its alpha is byte 79 of 120.
        image.pixels[(static_cast<std::size_t>(y) * 10 + static_cast<std::size_t>(x)) * 4 + 3] = value;
    };
    for (int x = 0; x < 10; ++x) alpha(x, 0, x == 7 ? 40 : 255);
    alpha(9, 1, 200);
    for (int x = 1; x < 9; ++x) alpha(x, 2, 255);
    return image;
}

struct RectCase {
    const char* what;
    int x, y, width, height;
    bool opaque;  // every pixel at least Opaque
    bool clear;   // every pixel at most Clear
};

class AlphaSummaryRects : public ::testing::TestWithParam<RectCase> {};

TEST_P(AlphaSummaryRects, AnswersForTheRectangle) {
    const AlphaSummary summary(picture());
    const RectCase& rect = GetParam();
    // Neither answer is the opposite of the other: the faint pixel of 40 alone fails both.
    EXPECT_EQ(summary.allAtLeast(rect.x, rect.y, rect.width, rect.height, Cover::Opaque), rect.opaque);
    EXPECT_EQ(summary.allAtMost(rect.x, rect.y, rect.width, rect.height, Cover::Clear), rect.clear);
}

// A rectangle that leaves the picture gets false from both questions, whatever the pixels inside
// it are: x 5 with width 6 ends at 11, past 10.
INSTANTIATE_TEST_SUITE_P(Cases, AlphaSummaryRects,
                         ::testing::Values(RectCase{"row0_before_the_faint_pixel", 0, 0, 7, 1, true, false},
                                           RectCase{"row0_whole", 0, 0, 10, 1, false, false},
                                           RectCase{"faint_pixel_alone", 7, 0, 1, 1, false, false},
                                           RectCase{"row1_but_its_last_pixel", 0, 1, 9, 1, false, true},
                                           RectCase{"row1_last_pixel", 9, 1, 1, 1, false, false},
                                           RectCase{"row2_middle_across_bytes", 1, 2, 8, 1, true, false},
                                           RectCase{"row2_from_its_clear_start", 0, 2, 5, 1, false, false},
                                           RectCase{"two_rows_down_the_middle", 2, 1, 3, 2, false, false},
                                           RectCase{"leaves_the_picture", 5, 2, 6, 1, false, false},
                                           RectCase{"negative_origin", -1, 0, 2, 1, false, false},
                                           RectCase{"empty", 2, 2, 0, 1, false, false}),
                         [](const ::testing::TestParamInfo<RectCase>& param) {
                             return std::string(param.param.what);
                         });

TEST(AlphaSummaryTest, SortsEachPixelIntoItsCover) {
    const AlphaSummary summary(picture());
    EXPECT_EQ(summary.at(0, 0), Cover::Opaque);
    EXPECT_EQ(summary.at(7, 0), Cover::Faint);
    EXPECT_EQ(summary.at(0, 1), Cover::Clear);
    EXPECT_EQ(summary.at(9, 1), Cover::Mostly);
    // Four covers fit two bits, so ten pixels take 20 bits, rounded up to three whole bytes for
    // each row.
    EXPECT_EQ(summary.byteSize(), 3u * 3u) << "three bytes a row of ten, a sixteenth of the pixels' 120";
}

TEST(AlphaSummaryTest, AnImageWithoutItsPixelsSummarisesNothing) {
    engine::RgbaImage broken;
    broken.width = 4;
    broken.height = 4;
    const AlphaSummary summary(broken);
    EXPECT_TRUE(summary.empty());
    // Without pixels even a one-pixel question is answered false, so missing data is not taken for
    // clear.
    EXPECT_FALSE(summary.allAtMost(0, 0, 1, 1, Cover::Clear));
}

}  // namespace
