/*
 * Checks in two tests how the texture cache frees memory held for pictures that no sprite uses any
 * more. Each test writes picture files, shows them as sprites, takes sprites off the scene and
 * then calls releaseUnused, whose calls act as the clock that ages unused pictures. The first test
 * follows the pixels, the second the renderer's copies under a byte budget.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/media/Sprite.h"

using namespace engine;

namespace {

constexpr Color4B kBlue{0, 0, 255, 255};
// 64 * 64 * 4 = 16384 bytes; it must follow the size used in writePictures.
constexpr std::size_t kPictureBytes = 64 * 64 * 4;

}  // namespace

class TextureCacheTest : public RenderTest {
  protected:
    Sprite* show(const std::string& name) {
        Sprite* sprite = Sprite::create(name);
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        m_scene->addChild(sprite);
        return sprite;
    }
    static Texture* cached(const std::string& name) {
        return TextureCache::getInstance().getTextureForKey(name);
    }
    void writePictures() {
        for (const char* name : {"a.png", "b.png", "c.png"}) writePicture(name, solidImage(64, 64, kBlue));
    }
};

TEST_F(TextureCacheTest, PicturesUnusedForAFewScreensLetTheirPixelsGoAndGetThemBackWhenDrawn) {
    writePictures();
    Sprite* kept = show("a.png");
    show("b.png")->removeFromParent();
    // The removed sprite may still sit in the pool holding its texture, so b.png counts as unused
    // only after this.
    AutoreleasePool::getInstance().clear();
    auto& cache = TextureCache::getInstance();
    // Makes kIdleRounds - 1 calls, so the call after the loop is the one that reaches the limit.
    for (std::uint64_t round = 1; round < TextureCache::kIdleRounds; ++round) cache.releaseUnused();
    EXPECT_TRUE(cached("b.png")->holdsPixels()) << "a screen left a moment ago may come back";
    const TextureCache::Released released = cache.releaseUnused();
    EXPECT_EQ(released.pixels, 1u);
    EXPECT_TRUE(cached("a.png")->holdsPixels()) << "a picture in use keeps them until it is drawn";
    EXPECT_FALSE(cached("b.png")->holdsPixels());
    EXPECT_TRUE(cached("b.png")->isOpaque()) << "what is asked of its pixels is still answered";
    EXPECT_FALSE(cached("b.png")->isBlankIn(Rect(0, 0, 64, 64)));

    kept->setTexture(cached("b.png"));
    EXPECT_TRUE(sameColor(at(shoot(), 10, 10), kBlue)) << "the file gives the pixels again";
}

TEST_F(TextureCacheTest, TheRenderersCopiesOfThePicturesUnusedLongestGoPastTheBudget) {
    writePictures();
    Sprite* a = show("a.png");
    Sprite* b = show("b.png");
    Sprite* c = show("c.png");
    shoot();  // all three uploaded
    auto& cache = TextureCache::getInstance();
    constexpr std::size_t kRoomForAll = 16 * kPictureBytes;
    // A call after each removal gives a.png a longer idle time than b.png, and both longer than
    // c.png.
    for (Sprite* leaving : {a, b}) {
        leaving->removeFromParent();
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(cache.releaseUnused(kRoomForAll).natives, 0u);
    }
    c->removeFromParent();
    AutoreleasePool::getInstance().clear();
    // Three copies take 49152 bytes against a budget of 16384, so two must go.
    EXPECT_EQ(cache.releaseUnused(kPictureBytes).natives, 2u);
    EXPECT_EQ(cached("a.png")->nativeBytes(), 0u) << "unused the longest";
    EXPECT_EQ(cached("b.png")->nativeBytes(), 0u);
    EXPECT_EQ(cached("c.png")->nativeBytes(), kPictureBytes) << "the last one left fits the budget";
}
