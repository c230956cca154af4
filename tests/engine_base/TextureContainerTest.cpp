/*
 * Encodes small and large pictures and decodes them again: the right key must give the same
 * pixels, while a wrong key, damaged bytes and forged sizes must be refused with a message. The
 * damage is done to a valid encoding, so these cases depend on the little-endian header layout:
 * width at byte 8, height at 12, raw size at 16. The last two tests hold the check on stream
 * length from both sides.
 */
#include <gtest/gtest.h>

#include "engine/base/TextureContainer.h"

using engine::RgbaImage;
using engine::TextureContainer;
using engine::TextureKey;

namespace {

// Green is i * 20, from 0 to 220 over the 12 pixels, so no two pixels are equal and a swapped or
// shifted pixel shows in the comparison.
RgbaImage checkerboard() {
    RgbaImage image{4, 3, {}};
    for (std::uint32_t i = 0; i < image.width * image.height; ++i) {
        const std::uint8_t v = (i % 2) ? 255 : 0;
        image.pixels.insert(image.pixels.end(), {v, static_cast<std::uint8_t>(i * 20), 7, 255});
    }
    return image;
}

const TextureKey kKey{0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};

}  // namespace

TEST(TextureContainer, RoundTripsPixelsWithTheRightKey) {
    const RgbaImage image = checkerboard();
    const auto file = TextureContainer::encode(image, kKey);
    std::string error;
    const auto decoded = TextureContainer::decode(file, kKey, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 4u);
    EXPECT_EQ(decoded->height, 3u);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(TextureContainer, WrongKeyIsAClearErrorNotGarbage) {
    const auto file = TextureContainer::encode(checkerboard(), kKey);
    TextureKey wrong = kKey;
    // Changes one bit of the last word, so the refusal shows that even this part of the key
    // counts.
    wrong[3] ^= 1;
    std::string error;
    EXPECT_FALSE(TextureContainer::decode(file, wrong, &error));
    EXPECT_EQ(error, "wrong texture key");
}

TEST(TextureContainer, DamagedFilesAreRefused) {
    const auto good = TextureContainer::encode(checkerboard(), kKey);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated", {good.begin(), good.begin() + good.size() / 2}});
    auto hugeSize = good;
    // Little-endian 0x7fffffff, a width of 2147483647, while the height stays 3.
    hugeSize[8] = 0xff, hugeSize[9] = 0xff, hugeSize[10] = 0xff, hugeSize[11] = 0x7f;
    cases.push_back({"impossible width", hugeSize});
    auto flipped = good;
    // XOR with a nonzero value changes the byte whatever it held.
    flipped.back() ^= 0x5a;
    cases.push_back({"flipped data byte", flipped});
    auto foreign = good;
    foreign[0] = 'X';
    cases.push_back({"foreign magic", foreign});
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(TextureContainer::decode(c.bytes, kKey, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// The most compressible picture there is still decodes: the refusal of streams too short for their declared
// size must stay above what deflate really achieves.
TEST(TextureContainer, AOneColourPictureOfTheLargestKindDecodes) {
    RgbaImage image{4096, 4096, std::vector<std::uint8_t>(std::size_t{4096} * 4096 * 4, 0)};
    const auto file = TextureContainer::encode(image, kKey);
    std::string error;
    const auto decoded = TextureContainer::decode(file, kKey, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->pixels.size(), image.pixels.size());
}

TEST(TextureContainer, AShortStreamDeclaringAHugePictureIsDamaged) {
    RgbaImage small{2, 2, std::vector<std::uint8_t>(16, 9)};
    auto file = TextureContainer::encode(small, kKey);
    // 8192 x 8192 declared, a few bytes of stream: refused before 256 MB are set aside for it.
    const std::uint32_t side = 8192;
    // 8192 * 8192 * 4 is 268435456, which still fits in 32 bits. The three forged fields agree
    // with each other, so a mismatch between them cannot be the reason for the refusal.
    const std::uint32_t raw = side * side * 4;
    for (int i = 0; i < 4; ++i) {
        file[8 + i] = static_cast<std::uint8_t>(side >> (8 * i));
        file[12 + i] = static_cast<std::uint8_t>(side >> (8 * i));
        file[16 + i] = static_cast<std::uint8_t>(raw >> (8 * i));
    }
    std::string error;
    EXPECT_FALSE(TextureContainer::decode(file, kKey, &error));
    EXPECT_EQ(error, "texture container data is damaged");
}
