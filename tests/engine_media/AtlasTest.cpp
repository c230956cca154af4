/*
 * Writes small encoded texture containers and plist frame lists to disk, loads them through the
 * shared sprite frame cache, and checks both the cache's state and the pixels of rendered sprites.
 * A list names its texture, so loading the list brings in the picture too. The frame cache and the
 * texture key are global, so the fixture clears the one and sets the other before each test. Wrong
 * keys, broken lists and cut containers must be refused with a logged reason and leave no frames
 * behind. Other tests follow an atlas after loading, as its pixels are freed and as it is let go
 * when idle.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/base/Plist.h"
#include "engine/base/Value.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"

using namespace engine;

namespace {

constexpr TextureKey kKey{0x12345678u, 0x9abcdef0u, 0x0badf00du, 0xfeedfaceu};
// Differs from kKey in a single bit, the lowest of the last word, so even a near miss has to be
// refused.
constexpr TextureKey kOtherKey{0x12345678u, 0x9abcdef0u, 0x0badf00du, 0xfeedfacfu};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

// The geometry goes in as text, which lets the broken cases below put nan, inf or a malformed
// rectangle in the same place.
ValueMap frameEntry(const std::string& frame, const std::string& offset, const std::string& sourceSize,
                    const std::string& colorRect) {
    return ValueMap{{"frame", Value(frame)},
                    {"offset", Value(offset)},
                    {"rotated", Value(false)},
                    {"sourceSize", Value(sourceSize)},
                    {"sourceColorRect", Value(colorRect)}};
}

// The frame list the asset tools write: "left.png" a whole 32 x 32 frame, "right.png" a 16 x 24 part
// trimmed out of a 32 x 32 original, its centre 2 right of and 1 below the original's.
ValueMap frameList(const std::string& textureName) {
    // The numbers of right.png agree with each other: centred, its 16 x 24 part would start at 8
    // and 4 in the 32 x 32 original. An offset of 2 right and 1 down moves that to 10 and 5,
    // counted from the top, which is the origin of its colour rectangle.
    ValueMap frames{
        {"left.png", Value(frameEntry("{{0,0},{32,32}}", "{0,0}", "{32,32}", "{{0,0},{32,32}}"))},
        {"right.png", Value(frameEntry("{{40,4},{16,24}}", "{2,-1}", "{32,32}", "{{10,5},{16,24}}"))}};
    ValueMap metadata{
        {"format", Value(2)}, {"textureFileName", Value(textureName)}, {"size", Value("{64,32}")}};
    return ValueMap{{"frames", Value(frames)}, {"metadata", Value(metadata)}};
}

// Fills exactly the two rectangles of frameList, red for left.png and green for right.png. All
// else, such as the columns 32 to 39 between them, stays transparent, so a frame cut at the wrong
// place shows up in the pixel checks.
RgbaImage atlasPicture() {
    RgbaImage image = RenderTest::solidImage(64, 32, Color4B(0, 0, 0, 0));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) RenderTest::setPixel(image, x, y, kRed);
    }
    for (int y = 4; y < 28; ++y) {
        for (int x = 40; x < 56; ++x) RenderTest::setPixel(image, x, y, kGreen);
    }
    return image;
}

std::string bytesOf(const std::vector<std::uint8_t>& data) {
    return std::string(data.begin(), data.end());
}

}  // namespace

class AtlasTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Frames left in the singleton by an earlier test would answer to the same names and upset
        // the size checks.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        // The key is global as well. Setting it here undoes the change made by the wrong-key test,
        // since TearDown does not put it back.
        TextureContainer::setKey(kKey[0], kKey[1], kKey[2], kKey[3]);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        RenderTest::TearDown();
    }
    // The key here is only the one the file is encoded with. Loading uses the key last given to
    // setKey, so passing a different one makes an atlas that must be refused.
    void writeAtlas(const std::string& stem, const TextureKey& key) {
        writeFile("avatar/" + stem + ".pvr.ccz", bytesOf(TextureContainer::encode(atlasPicture(), key)));
        writeFile("avatar/" + stem + ".plist", Plist::toXml(Value(frameList(stem + ".pvr.ccz"))));
    }
    Sprite* placeFrame(const std::string& name, float x, float y) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        // With this anchor the position is the lower left corner of the untrimmed frame, so
        // expected pixels are simply position plus offset.
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(x, y);
        m_scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(AtlasTest, LoadsWithTheRightKeyAndDrawsItsFrames) {
    writeAtlas("Avatar0", kKey);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("avatar/Avatar0.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance().size(), 2u);
    SpriteFrame* right = SpriteFrameCache::getInstance().getSpriteFrameByName("right.png");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getRect(), Rect(40, 4, 16, 24));
    EXPECT_EQ(right->getOriginalSize(), Size(32, 32));

    placeFrame("left.png", 100, 100);
    Sprite* trimmed = placeFrame("right.png", 200, 200);
    // The size is that of the original, not of the 16 x 24 part, so trimming does not change a
    // sprite's layout.
    EXPECT_EQ(trimmed->getContentSize(), Size(32, 32));
    EXPECT_EQ(trimmed->getPictureName(), "right.png");
    const RgbaImage shot = shoot();
    keep(shot, "atlas");
    // At 100 a frame 32 wide covers 100 to 131, so 131 is the last red pixel and 132 the first
    // outside.
    EXPECT_TRUE(sameColor(at(shot, 100, 100), kRed));
    EXPECT_TRUE(sameColor(at(shot, 131, 131), kRed));
    EXPECT_FALSE(sameColor(at(shot, 132, 131), kRed));
    // The trimmed part sits where it was in the original: 8 + 2 from the left, 4 - 1 from the bottom.
    EXPECT_TRUE(sameColor(at(shot, 210, 203), kGreen));
    // From 210, 203 the 16 x 24 part ends at 225, 226. The four checks after this one each lie one
    // pixel beyond a side: 209, 226, 202 and 227.
    EXPECT_TRUE(sameColor(at(shot, 225, 226), kGreen));
    EXPECT_TRUE(sameColor(at(shot, 209, 210), Color4B::BLACK));
    EXPECT_TRUE(sameColor(at(shot, 226, 210), Color4B::BLACK));
    EXPECT_TRUE(sameColor(at(shot, 215, 202), Color4B::BLACK));
    EXPECT_TRUE(sameColor(at(shot, 215, 227), Color4B::BLACK));
}

// An atlas keeps its pixels only in the renderer; another renderer still draws it, from the file again.
TEST_F(AtlasTest, AnUploadedAtlasFreesItsOwnPixelsAndAnotherRendererStillDrawsIt) {
    writeAtlas("Avatar0", kKey);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("avatar/Avatar0.plist"));
    Texture* atlas = SpriteFrameCache::getInstance().getSpriteFrameByName("left.png")->getTexture();
    EXPECT_FALSE(atlas->getImage().pixels.empty()) << "nothing is uploaded yet";
    placeFrame("left.png", 100, 100);
    const RgbaImage first = shoot();
    EXPECT_TRUE(sameColor(at(first, 100, 100), kRed));
    // Drawing is what uploads the texture, so the copy in memory is gone after the first shot.
    EXPECT_TRUE(atlas->getImage().pixels.empty());

    // The uploaded copy belonged to the old renderer, while the scene, sprite and texture objects
    // stay the same. The second shot must therefore fetch the pixels again and match the first
    // byte for byte.
    m_renderer = Renderer::createOffscreen(kWidth, kHeight);
    EXPECT_EQ(shoot().pixels, first.pixels);
    // Loading again for the new renderer does not leave a copy in memory either.
    EXPECT_TRUE(atlas->getImage().pixels.empty());
}

TEST_F(AtlasTest, AWrongKeyIsRefusedWithAClearLineAndNoFrames) {
    // Encoded with kOtherKey while SetUp has made kKey the current one.
    writeAtlas("Avatar1", kOtherKey);
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("avatar/Avatar1.plist"));
    EXPECT_TRUE(logged("wrong texture key")) << "log: " << (m_log.empty() ? "" : m_log.back());
    EXPECT_EQ(SpriteFrameCache::getInstance().size(), 0u);
    EXPECT_FALSE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("avatar/Avatar1.plist"));

    // A sprite asking for a frame of it is empty, not garbage.
    Sprite* sprite = placeFrame("left.png", 100, 100);
    // The sprite itself is still created and can be placed in the scene; only its texture is null.
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_TRUE(logged("sprite frame not found: left.png"));
    const RgbaImage shot = shoot();
    // Covers the square 100 to 131 the frame would have filled, with a margin on each side.
    for (int y = 90; y < 140; ++y) {
        for (int x = 90; x < 140; ++x)
            ASSERT_TRUE(sameColor(at(shot, x, y), Color4B::BLACK)) << x << "," << y;
    }

    // Nothing of the failure is remembered: with the key it was made with, the same files load.
    TextureContainer::setKey(kOtherKey[0], kOtherKey[1], kOtherKey[2], kOtherKey[3]);
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("avatar/Avatar1.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance().size(), 2u);
}

// The list is kept as finished text rather than as a ValueMap, so that something which is no plist
// at all can be a case too. The name becomes part of the test's name, where gtest takes only
// letters, digits and underscores, and it must be unique.
struct BrokenAtlasCase {
    const char* name;
    std::string plist;
    const char* expectedLog;
};

// AtlasTest already derives from the gtest base, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class BrokenAtlasTest : public AtlasTest, public ::testing::WithParamInterface<BrokenAtlasCase> {};

TEST_P(BrokenAtlasTest, IsRefusedWithoutAddingAnyFrame) {
    // The container is sound and uses the current key, so what is refused is the fault in the
    // list.
    writeFile("avatar/Broken.pvr.ccz", bytesOf(TextureContainer::encode(atlasPicture(), kKey)));
    writeFile("avatar/Broken.plist", GetParam().plist);
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("avatar/Broken.plist"));
    // In the cases made from frameList left.png stays valid, so zero frames means that a list is
    // taken whole or not at all, never up to its first bad entry.
    EXPECT_EQ(SpriteFrameCache::getInstance().size(), 0u);
    EXPECT_TRUE(logged(GetParam().expectedLog)) << (m_log.empty() ? "" : m_log.back());
}

// Spoils only the rectangle of right.png and leaves the other entry as it was.
ValueMap withFrame(const std::string& frame) {
    ValueMap list = frameList("Broken.pvr.ccz");
    list["frames"].asValueMap()["right.png"].asValueMap()["frame"] = Value(frame);
    return list;
}

// Like withFrame, but for an entry of any name, here offset and sourceSize.
ValueMap withEntry(const std::string& key, const std::string& value) {
    ValueMap list = frameList("Broken.pvr.ccz");
    list["frames"].asValueMap()["right.png"].asValueMap()[key] = Value(value);
    return list;
}

// Each case breaks one thing. FrameOutsideTheTexture, for example, starts at x 40 and is 30 wide,
// so it ends at 70 in a texture 64 wide, while its height still fits. MissingTexture has a sound
// list, but names a file that the test does not write.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAtlasTest,
    ::testing::Values(
        BrokenAtlasCase{"NotAPlist", "garbage <plist", "atlas avatar/Broken.plist not loaded"},
        BrokenAtlasCase{"NoFrames", Plist::toXml(Value(ValueMap{{"metadata", Value(ValueMap{})}})),
                        "no \"frames\""},
        BrokenAtlasCase{"FrameOutsideTheTexture", Plist::toXml(Value(withFrame("{{40,4},{30,24}}"))),
                        "outside the texture"},
        BrokenAtlasCase{"FrameNotARectangle", Plist::toXml(Value(withFrame("{40,4}"))), "no valid \"frame\""},
        // NaN compares false with every bound, so it used to pass the check.
        BrokenAtlasCase{"FrameOfNotANumber", Plist::toXml(Value(withFrame("{{nan,2},{nan,230}}"))),
                        "no valid \"frame\""},
        BrokenAtlasCase{"FrameOfInfinity", Plist::toXml(Value(withFrame("{{0,0},{inf,8}}"))),
                        "no valid \"frame\""},
        BrokenAtlasCase{"InfiniteOffset", Plist::toXml(Value(withEntry("offset", "{inf,-inf}"))),
                        "not two finite numbers"},
        BrokenAtlasCase{"SourceSizeOfNotANumber", Plist::toXml(Value(withEntry("sourceSize", "{nan,32}"))),
                        "not two finite numbers"},
        BrokenAtlasCase{"MissingTexture", Plist::toXml(Value(frameList("Nowhere.pvr.ccz"))),
                        "texture not found"}),
    [](const ::testing::TestParamInfo<BrokenAtlasCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST_F(AtlasTest, ADamagedContainerIsRefused) {
    std::vector<std::uint8_t> bytes = TextureContainer::encode(atlasPicture(), kKey);
    // The first half keeps the start of the file intact, so it is the missing rest that has to be
    // noticed.
    bytes.resize(bytes.size() / 2);
    writeFile("avatar/Cut.pvr.ccz", bytesOf(bytes));
    writeFile("avatar/Cut.plist", Plist::toXml(Value(frameList("Cut.pvr.ccz"))));
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("avatar/Cut.plist"));
    EXPECT_TRUE(logged("texture avatar/Cut.pvr.ccz not loaded"));
    EXPECT_EQ(SpriteFrameCache::getInstance().size(), 0u);
}

// An atlas remembered for when it is needed goes once nothing has used it for a few changes of screen.
// The frames shown meanwhile stay, cut out; another of its frames loads it again, another name does not.
TEST_F(AtlasTest, AnUnusedWaitingAtlasIsLetGoKeepingTheFramesShownAndLoadsAgainForAnotherOfItsFrames) {
    writeAtlas("Avatar0", kKey);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWhenNeeded("avatar/Avatar0.plist", "avatar/Avatar0.pvr.ccz");
    Sprite* shown = placeFrame("left.png", 100, 100);
    // Empties the pool so that references still waiting for their autorelease do not make the
    // atlas look used.
    AutoreleasePool::getInstance().clear();
    // Each call stands for one change of screen. As many calls as would free an idle atlas pass
    // here without effect, and the loop after the removal shows that they did not count towards
    // its idle time.
    for (int round = 0; round < SpriteFrameCache::kIdleRounds; ++round)
        EXPECT_EQ(frames.releaseUnusedAtlases(), 0u) << "a sprite still shows one of its frames";

    // This may destroy the sprite, so shown is not touched afterwards.
    shown->removeFromParent();
    for (int round = 1; round < SpriteFrameCache::kIdleRounds; ++round)
        EXPECT_EQ(frames.releaseUnusedAtlases(), 0u) << "unused for only " << round << " changes of screen";
    // The call that completes kIdleRounds in a row without use is the one that frees the atlas.
    EXPECT_EQ(frames.releaseUnusedAtlases(), 1u);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("avatar/Avatar0.plist"));
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("avatar/Avatar0.pvr.ccz"), nullptr);

    EXPECT_EQ(frames.getSpriteFrameByName("elsewhere.png"), nullptr);
    // The check after this line covers two requests: neither the unknown name nor the kept
    // left.png has brought the atlas back.
    placeFrame("left.png", 100, 100);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("avatar/Avatar0.plist")) << "left.png was kept cut out";
    placeFrame("right.png", 200, 200);
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("avatar/Avatar0.plist"));
    // One shot now shows both sources, left.png from its cut-out copy and right.png from the atlas
    // loaded again.
    const RgbaImage shot = shoot();
    EXPECT_TRUE(sameColor(at(shot, 100, 100), kRed));
    EXPECT_TRUE(sameColor(at(shot, 131, 131), kRed));
    EXPECT_FALSE(sameColor(at(shot, 132, 131), kRed));
    EXPECT_TRUE(sameColor(at(shot, 210, 203), kGreen));
}
