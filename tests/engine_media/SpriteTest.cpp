/*
 * Checks sprites, frame animation and render textures by what they report and by the pixels they
 * leave. Small pictures are written to the fixture's folder, loaded through sprites or the texture
 * cache, then drawn either to a screenshot or into a RenderTexture. Most orientation checks use a
 * picture with a red top and a blue bottom, so an upside-down result swaps the two colours.
 * Screenshot points count y upwards, while pixels of an image are read with row 0 at the top.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/LayerColor.h"
#include "engine/media/Animate.h"
#include "engine/media/Animation.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// Red top half, blue bottom half: shows which way up a picture is.
RgbaImage topRed(int width, int height) {
    // Starts all blue and repaints the upper rows: at height 20, rows 0 to 9 turn red and 10 to 19
    // stay blue.
    RgbaImage image = RenderTest::solidImage(width, height, kBlue);
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < width; ++x) RenderTest::setPixel(image, x, y, kRed);
    }
    return image;
}

}  // namespace

class SpriteTest : public RenderTest {
  protected:
    // With the bottom-left anchor, x and y are the lowest corner of the picture, so a 20 by 20
    // sprite at (100, 100) covers 100 to 119 both ways. Returns the sprite it was given, to allow
    // creating and placing in one expression.
    Sprite* place(Sprite* sprite, float x, float y) {
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(x, y);
        m_scene->addChild(sprite);
        return sprite;
    }
};

// The reported picture must follow the latest source, whether that came from a file name,
// setTexture or a sprite frame. Both pictures differ in size, so the content size shows that the
// new texture really took over.
TEST_F(SpriteTest, KeepsThePictureNameForTheDriver) {
    writePicture("Battle/attack_btn.png", solidImage(8, 8, kRed));
    writePicture("Battle/esc_btn.png", solidImage(4, 4, kGreen));
    Sprite* sprite = Sprite::create("Battle/attack_btn.png");
    EXPECT_STREQ(sprite->className(), "Sprite");
    EXPECT_EQ(sprite->describe().picture, "Battle/attack_btn.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    sprite->setTexture("Battle/esc_btn.png");
    EXPECT_EQ(sprite->describe().picture, "Battle/esc_btn.png");
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    SpriteFrame* frame = SpriteFrame::create("Battle/attack_btn.png", Rect(0, 0, 4, 4));
    sprite->setSpriteFrame(frame);
    EXPECT_EQ(sprite->describe().picture, "Battle/attack_btn.png");
    // The frame is cached under another name, yet the sprite must still report the file that the
    // frame was cut from.
    SpriteFrameCache::getInstance().addSpriteFrame(frame, "icon_weapon00.png");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("icon_weapon00.png")->describe().picture,
              "Battle/attack_btn.png");
    // The frame cache is shared and TearDown does not empty it, so the test does so itself.
    SpriteFrameCache::getInstance().removeSpriteFrames();
}

TEST_F(SpriteTest, AMissingPictureGivesAnEmptySpriteAndALogLine) {
    Sprite* sprite = Sprite::create("Battle/none.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    // The requested name is kept even though no texture was loaded.
    EXPECT_EQ(sprite->describe().picture, "Battle/none.png");
    EXPECT_TRUE(logged("Battle/none.png"));
    // Nothing is compared here: the point is that drawing a sprite with a null texture gets
    // through.
    place(sprite, 10, 10);
    shoot();
}

TEST_F(SpriteTest, ABrokenPictureFileIsNotCachedAndLoadsOnceRepaired) {
    writeFile("dl/banner.png", "not a png at all");
    // The null result must not be remembered, or the repaired file under the same name would never
    // be read.
    EXPECT_EQ(TextureCache::getInstance().addImage("dl/banner.png"), nullptr);
    EXPECT_TRUE(logged("texture dl/banner.png not loaded"));
    writePicture("dl/banner.png", solidImage(3, 3, kRed));
    Texture* texture = TextureCache::getInstance().addImage("dl/banner.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    // The same pointer shows that the second request came from the cache.
    EXPECT_EQ(TextureCache::getInstance().addImage("dl/banner.png"), texture);
}

TEST_F(SpriteTest, FlippingAndARectangleOfTheTexture) {
    writePicture("updown.png", topRed(20, 20));
    Sprite* upright = place(Sprite::create("updown.png"), 100, 100);
    Sprite* flipped = place(Sprite::create("updown.png"), 200, 100);
    flipped->setFlippedY(true);
    // Rectangles count from the top of the picture, so y = 10 with height 10 takes rows 10 to 19,
    // the blue ones.
    Sprite* bottomHalf = place(Sprite::create("updown.png", Rect(0, 10, 20, 10)), 300, 100);
    (void)upright;
    const RgbaImage shot = shoot();
    EXPECT_TRUE(sameColor(at(shot, 105, 115), kRed));
    EXPECT_TRUE(sameColor(at(shot, 105, 105), kBlue));
    EXPECT_TRUE(sameColor(at(shot, 205, 115), kBlue));
    EXPECT_TRUE(sameColor(at(shot, 205, 105), kRed));
    EXPECT_EQ(bottomHalf->getContentSize(), Size(20, 10));
    EXPECT_TRUE(sameColor(at(shot, 305, 105), kBlue));
    // The cut sprite is only 10 high and ends at y = 109, so y = 112 shows the empty background.
    EXPECT_TRUE(sameColor(at(shot, 305, 112), Color4B::BLACK));
}

// The sheet is one plain colour, so progress is read from the texture rectangle and not from
// pixels.
TEST_F(SpriteTest, FrameAnimationShowsEachFrameForItsDelayThenTheOriginal) {
    writePicture("sheet.png", solidImage(30, 10, kRed));
    Texture* sheet = TextureCache::getInstance().addImage("sheet.png");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame::createWithTexture(sheet, Rect(10.0f * i, 0, 10, 10)));
    // Smaller than the animation frames, so its return can be told from frame 0, which also starts
    // at x = 0.
    SpriteFrame* standing = SpriteFrame::createWithTexture(sheet, Rect(0, 0, 5, 5));
    Sprite* hero = place(Sprite::createWithSpriteFrame(standing), 100, 100);
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.2f);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    hero->runAction(animate);

    std::vector<int> shown;
    // Step n stands at n / 30 seconds. Steps 1 to 5 show frame 0, step 6 reaches 0.2 s and
    // switches to frame 1, step 12 reaches 0.4 s and switches to frame 2. Step 18 reaches 0.6 s,
    // where the standing frame returns; the last 0 is its left edge, hence the two checks that
    // follow.
    for (int frame = 0; frame < 18; ++frame) {
        runFrames(1);
        shown.push_back(static_cast<int>(hero->getTextureRect().getMinX() / 10.0f));
    }
    // 30 frames a second: six frames each.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0}));
    EXPECT_TRUE(hero->isFrameDisplayed(standing));
    EXPECT_EQ(hero->getContentSize(), Size(5, 5));
}

TEST_F(SpriteTest, FrameAnimationWithoutRestoreKeepsTheLastFrame) {
    writePicture("sheet.png", solidImage(30, 10, kRed));
    Texture* sheet = TextureCache::getInstance().addImage("sheet.png");
    Animation* animation = Animation::create();
    for (int i = 0; i < 3; ++i)
        animation->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(10.0f * i, 0, 10, 10)));
    animation->setDelayPerUnit(0.1f);
    Sprite* sprite = place(Sprite::createWithTexture(sheet), 100, 100);
    sprite->runAction(Animate::create(animation));
    // Three frames of 0.1 s need nine steps; the three spare ones show that the last rectangle
    // stays once the action has ended.
    runFrames(12);
    EXPECT_EQ(sprite->getTextureRect(), Rect(20, 0, 10, 10));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(SpriteTest, RenderTextureComposesPicturesAndItsSpriteShowsThemUpright) {
    writePicture("updown.png", topRed(20, 20));
    RenderTexture* canvas = RenderTexture::create(40, 40);
    ASSERT_NE(canvas, nullptr);
    // Cleared with alpha 0, so whatever the picture does not cover has to let the background
    // through.
    canvas->beginWithClear(0, 0, 0, 0);
    Sprite* part = Sprite::create("updown.png");
    // Centred on the 40 by 40 canvas, so the 20 by 20 picture leaves a margin of 10 on each side.
    part->setPosition(20, 20);
    canvas->render(part);
    canvas->end();
    canvas->setPosition(120, 120);
    m_scene->addChild(canvas);

    // Given the texture directly, a sprite shows the stored rows: upside down, as GL render textures do.
    Sprite* direct = place(Sprite::createWithTexture(canvas->getTexture()), 300, 100);
    Sprite* corrected = place(Sprite::createWithTexture(canvas->getTexture()), 400, 100);
    corrected->setFlippedY(true);
    (void)direct;
    const RgbaImage shot = shoot();
    keep(shot, "render-texture");
    // The canvas is centred on (120, 120) and covers 100 to 139; the picture inside it covers 110
    // to 129, so y = 125 falls in its top half and (102, 102) in the transparent margin.
    EXPECT_TRUE(sameColor(at(shot, 120, 125), kRed));
    EXPECT_TRUE(sameColor(at(shot, 120, 115), kBlue));
    EXPECT_TRUE(sameColor(at(shot, 102, 102), Color4B::BLACK)) << "the transparent canvas is not transparent";
    EXPECT_TRUE(sameColor(at(shot, 320, 125), kBlue));
    EXPECT_TRUE(sameColor(at(shot, 320, 115), kRed));
    EXPECT_TRUE(sameColor(at(shot, 420, 125), kRed));

    const auto image = canvas->newImage();
    ASSERT_TRUE(image.has_value());
    // In the image the picture fills rows 10 to 29 from the top: row 12 is red, row 28 blue, and
    // (2, 2) lies in the margin.
    EXPECT_TRUE(sameColor(pixel(*image, 20, 12), kRed));
    EXPECT_TRUE(sameColor(pixel(*image, 20, 28), kBlue));
    EXPECT_EQ(pixel(*image, 2, 2).a, 0);
}

TEST_F(SpriteTest, RenderTextureKeepsStraightAlpha) {
    writePicture("half.png", solidImage(10, 10, Color4B(255, 255, 255, 128)));
    RenderTexture* canvas = RenderTexture::create(10, 10);
    canvas->beginWithClear(0, 0, 0, 0);
    Sprite* part = Sprite::create("half.png");
    part->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    canvas->render(part);
    canvas->end();
    const auto image = canvas->newImage();
    ASSERT_TRUE(image.has_value());
    const Color4B stored = pixel(*image, 5, 5);
    // White must stay at 255 with its alpha beside it; colour multiplied by alpha would be stored
    // as about 128.
    EXPECT_TRUE(sameColor(stored, Color4B(255, 255, 255, 128), 2)) << stored;

    // Drawing more on top later composes with what is there.
    canvas->begin();
    canvas->render(part);
    canvas->end();
    const Color4B twice = pixel(*canvas->newImage(), 5, 5);
    // The second layer covers half of what was still open: 128 + 128 * (1 - 128 / 255) is about
    // 192. It relies on begin keeping the earlier content, unlike beginWithClear.
    EXPECT_TRUE(sameColor(twice, Color4B(255, 255, 255, 192), 2)) << twice;
}

TEST_F(SpriteTest, RenderTextureWorksWithNoRendererOnScreen) {
    // Dropped before any texture or canvas exists. shoot needs this renderer, so the result is
    // read through newImage instead.
    m_renderer.reset();
    writePicture("red.png", solidImage(4, 4, kRed));
    RenderTexture* canvas = RenderTexture::create(4, 4);
    canvas->beginWithClear(0, 0, 0, 1);
    Sprite* part = Sprite::create("red.png");
    part->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    canvas->render(part);
    canvas->end();
    const auto image = canvas->newImage();
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(sameColor(pixel(*image, 1, 1), kRed));
}

TEST_F(SpriteTest, RenderTextureSavesItsContentUpright) {
    writePicture("updown.png", topRed(20, 20));
    RenderTexture* canvas = RenderTexture::create(20, 20);
    canvas->beginWithClear(0, 0, 0, 1);
    Sprite* part = Sprite::create("updown.png");
    part->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    canvas->render(part);
    canvas->end();
    // saveToFile is given a bare name and resolves it against the writable path, here a subfolder
    // that TearDown deletes with the rest.
    FileUtils::getInstance().setWritablePath(m_assets + "save/");
    ASSERT_TRUE(canvas->saveToFile("share.png"));
    const auto saved = Image::loadFile(m_assets + "save/share.png");
    ASSERT_TRUE(saved.has_value());
    // Row 2 of the saved file is near the top and row 18 near the bottom, so a file written upside
    // down would swap the colours.
    EXPECT_TRUE(sameColor(pixel(*saved, 10, 2), kRed));
    EXPECT_TRUE(sameColor(pixel(*saved, 10, 18), kBlue));
}
