#include <gtest/gtest.h>

#include "RenderTestSupport.h"

using namespace engine;

class ImageTest : public RenderTest {};

TEST_F(ImageTest, PngRoundTripIsExactWithAlpha) {
    RgbaImage image = solidImage(5, 3, Color4B(10, 20, 30, 40));
    setPixel(image, 4, 2, Color4B(250, 0, 128, 255));
    const std::string path = m_assets + "a.png";
    ASSERT_TRUE(Image::saveFile(image, path));
    const auto loaded = Image::loadFile(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 5u);
    EXPECT_EQ(loaded->height, 3u);
    EXPECT_EQ(loaded->pixels, image.pixels);
}

TEST_F(ImageTest, JpgIsChosenByExtensionAndLoadsOpaque) {
    const RgbaImage image = solidImage(16, 16, Color4B(200, 100, 50, 255));
    for (const char* name : {"b.jpg", "c.JPEG"}) {
        const std::string path = m_assets + name;
        ASSERT_TRUE(Image::saveFile(image, path)) << name;
        const auto loaded = Image::loadFile(path);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_TRUE(sameColor(pixel(*loaded, 8, 8), Color4B(200, 100, 50, 255), 6)) << pixel(*loaded, 8, 8);
        // A JPG file starts with the SOI marker.
        const auto bytes = FileUtils::getInstance().getDataFromFile(path);
        ASSERT_TRUE(bytes && bytes->size() > 2);
        EXPECT_EQ((*bytes)[0], 0xFF);
        EXPECT_EQ((*bytes)[1], 0xD8);
    }
}

TEST_F(ImageTest, RefusesUnknownNamesAndEmptyImages) {
    EXPECT_FALSE(Image::saveFile(solidImage(2, 2, Color4B::WHITE), m_assets + "d.bmp"));
    EXPECT_TRUE(logged("unknown picture type"));
    EXPECT_FALSE(Image::saveFile(RgbaImage{}, m_assets + "e.png"));
}

TEST_F(ImageTest, DecodingGarbageGivesAReason) {
    std::string error;
    const std::vector<std::uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(Image::decode(garbage, &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Image::decode({}, &error).has_value());
    EXPECT_FALSE(Image::loadFile(m_assets + "missing.png", &error).has_value());
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}
