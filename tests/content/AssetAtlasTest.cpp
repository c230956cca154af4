// The avatar atlases as the engine will read them: decryptable with the build's texture key, frames
// inside their texture and apart from each other, and every body, armor and weapon frame on the one
// 156 x 230 canvas so the layers line up when drawn at one centre.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "BuildSettings.h"
#include "engine/base/TextureContainer.h"
#include "tools/common/PlistValue.h"

namespace {

// Ends in a slash, so file names are appended to it directly.
const std::string kAvatar = QUILLMOOR_BINARY_DIR "/assets/avatar/";

struct Rect {
    int x, y, w, h;
};

// "{{2,4},{156,230}}" gives x 2, y 4, w 156 and h 230. The fields start at zero, so numbers that
// cannot be read stay 0.
Rect parseRect(const std::string& text) {
    Rect r{};
    std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
    return r;
}

// A file that cannot be opened gives an empty vector and no error here; the failure then surfaces
// when the bytes are decoded.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::TextureKey buildKey() {
    return {build_settings::kTextureKey[0], build_settings::kTextureKey[1], build_settings::kTextureKey[2],
            build_settings::kTextureKey[3]};
}

// The parameter is the atlas's base name, from which the plist's path and the expected texture
// name are formed.
class AvatarAtlas : public testing::TestWithParam<const char*> {};

TEST_P(AvatarAtlas, DecodesWithTheBuildKeyAndHoldsItsFramesInside) {
    const auto plist = assetgen::PlistValue::readFile(kAvatar + GetParam() + ".plist");
    ASSERT_TRUE(plist && plist->isDict());
    const assetgen::PlistValue* meta = plist->find("metadata");
    const assetgen::PlistValue* frames = plist->find("frames");
    ASSERT_TRUE(meta && frames && frames->isDict());
    EXPECT_EQ(meta->find("format") ? meta->find("format")->toInt() : 0, 2);
    EXPECT_EQ(meta->textAt("textureFileName"), std::string(GetParam()) + ".pvr.ccz");

    std::string error;
    const auto image = engine::TextureContainer::decode(bytesOf(kAvatar + meta->textAt("textureFileName")),
                                                        buildKey(), &error);
    ASSERT_TRUE(image) << error;
    int w = 0, h = 0;
    std::sscanf(meta->textAt("size").c_str(), "{%d,%d}", &w, &h);
    EXPECT_EQ(static_cast<int>(image->width), w);
    EXPECT_EQ(static_cast<int>(image->height), h);

    // Holds the frames already visited. Comparing each new frame only with these checks every pair
    // once.
    std::vector<std::pair<std::string, Rect>> rects;
    for (const auto& [name, entry] : frames->entries()) {
        const Rect r = parseRect(entry.textAt("frame"));
        EXPECT_EQ(entry.textAt("offset"), "{0,0}") << name;
        // A missing entry counts as 1, so a frame has to state explicitly that it is not rotated.
        EXPECT_EQ(entry.find("rotated") ? entry.find("rotated")->toInt(1) : 1, 0) << name;
        // The source size must equal the frame size, so a frame with trimmed edges is refused.
        EXPECT_EQ(entry.textAt("sourceSize"), "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}")
            << name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.w, w) << name;
        EXPECT_LE(r.y + r.h, h) << name;
        // Every layer of the hero is drawn on the same canvas; only the chooser icons differ.
        if (name.rfind("icon_", 0) != 0) {
            EXPECT_EQ(r.w, 156) << name;
            EXPECT_EQ(r.h, 230) << name;
        }
        for (const auto& [other, o] : rects) {
            // Touching edges count as apart: a frame at x 0 with width 156 may be followed by one
            // at x 156.
            const bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
            EXPECT_TRUE(apart) << name << " overlaps " << other;
        }
        rects.emplace_back(name, r);
    }
    // Without this, an atlas with no frames would skip the loop and pass.
    EXPECT_FALSE(rects.empty());
}

TEST_P(AvatarAtlas, RefusesAnyOtherKey) {
    const auto plist = assetgen::PlistValue::readFile(kAvatar + GetParam() + ".plist");
    ASSERT_TRUE(plist);
    engine::TextureKey wrong = buildKey();
    // Flips a single bit of one key word, the smallest change there is, and decoding must still
    // give no image.
    wrong[2] ^= 1u;
    EXPECT_FALSE(engine::TextureContainer::decode(
        bytesOf(kAvatar + plist->find("metadata")->textAt("textureFileName")), wrong));
}

INSTANTIATE_TEST_SUITE_P(Both, AvatarAtlas, testing::Values("Avatar0", "Avatar1"),
                         [](const testing::TestParamInfo<const char*>& test) {
                             // Names the cases after their atlas instead of by number; GoogleTest
                             // accepts only letters, digits and underscores here.
                             return std::string(test.param);
                         });

}  // namespace
