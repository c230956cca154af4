/*
 * Draws small scenes into an image and checks the pixels that come out, for sprites, nine-slice
 * frames, clips, progress bars, colour layers, fades and frame output. A typical test writes a
 * picture, creates a node from it, adds the node to m_scene, takes a shot and then samples single
 * points or counts a colour. Points are in design space with y going up, while pictures are built
 * with row 0 at the top. Many tests count a colour twice, over the whole shot and inside the
 * expected box; equal totals prove that nothing was drawn outside it. Animated tests step time
 * with runFrames, where 30 frames make one second.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/LayerColor.h"
#include "engine/core/RotateYBy.h"
#include "engine/core/TransitionFade.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/ProgressFromTo.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/ProgressTo.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kGray{128, 128, 128, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// Counts pixels of colour inside the design-space box [x0, x1) x [y0, y1).
int countColor(const RgbaImage& shot, int x0, int y0, int x1, int y1, Color4B color, int tolerance = 8) {
    // The upper bounds are excluded, so a box from 100 to 110 has ten columns and neighbouring
    // boxes share no pixel. The coordinates go to RenderTest::at, which counts y from the bottom
    // of the picture.
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            count += sameColor(RenderTest::at(shot, x, y), color, tolerance) ? 1 : 0;
    }
    return count;
}

}  // namespace

class RenderPixelTest : public RenderTest {
  protected:
    // The bottom-left anchor makes x and y the first column and lowest row the sprite covers, so
    // tests can sample points by adding an offset to them.
    Sprite* placeSprite(const std::string& picture, float x, float y) {
        Sprite* sprite = Sprite::create(picture);
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(x, y);
        m_scene->addChild(sprite);
        return sprite;
    }
};

// Corners red, green, blue and yellow (10 x 10), edges gray, centre white: a 30 x 30 frame.
RgbaImage ninePatch() {
    RgbaImage image = RenderTest::solidImage(30, 30, kGray);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // The flags split each axis into thirds: 0 to 9, 10 to 19 and 20 to 29. A corner has
            // two flags set, an edge one and the centre none, so an edge keeps the gray it starts
            // with. Row 0 is the top of the picture, which puts red at the upper left.
            const bool left = x < 10, right = x >= 20, top = y < 10, bottom = y >= 20;
            Color4B color = kGray;
            if (top && left) color = kRed;
            if (top && right) color = kGreen;
            if (bottom && left) color = kBlue;
            if (bottom && right) color = kYellow;
            if (!left && !right && !top && !bottom) color = kWhite;
            RenderTest::setPixel(image, x, y, color);
        }
    }
    return image;
}

struct NineSliceCase {
    // Whole numbers are expected here, since the test casts both to int to find pixel positions
    // and the case name is built from the width.
    float width, height;
};

class NineSliceTest : public RenderPixelTest, public ::testing::WithParamInterface<NineSliceCase> {};

TEST_P(NineSliceTest, CornersKeepTheirSizeAtAnySize) {
    // The picture has to be written before the sprite is created from its name.
    writePicture("frame.png", ninePatch());
    const auto [width, height] = GetParam();
    // The first rectangle is the whole picture; the second is the stretchable middle, which leaves
    // 10 points on each side for the borders.
    Scale9Sprite* frame = Scale9Sprite::create("frame.png", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
    frame->setContentSize(Size(width, height));
    frame->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    frame->setPosition(100, 100);
    m_scene->addChild(frame);
    const RgbaImage shot = shoot();
    // The width in the name keeps the shots of the two sizes apart.
    keep(shot, "nine-slice-" + std::to_string(static_cast<int>(width)));

    // x1 and y1 are the last covered column and row, not one past them. For the 100 x 60 case they
    // are 199 and 159.
    const int x0 = 100, y0 = 100, x1 = 100 + static_cast<int>(width) - 1,
              y1 = 100 + static_cast<int>(height) - 1;
    // Each corner covers exactly 10 x 10 points; one step further is the edge.
    EXPECT_EQ(countColor(shot, x0, y1 - 9, x0 + 10, y1 + 1, kRed), 100);
    // From x1 - 9 up to but not including x1 + 1 is ten columns, 190 to 199 in the first case.
    EXPECT_EQ(countColor(shot, x1 - 9, y1 - 9, x1 + 1, y1 + 1, kGreen), 100);
    EXPECT_EQ(countColor(shot, x0, y0, x0 + 10, y0 + 10, kBlue), 100);
    EXPECT_EQ(countColor(shot, x1 - 9, y0, x1 + 1, y0 + 10, kYellow), 100);
    // Counting over the whole shot catches red outside the corner, which the box count above
    // cannot see.
    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, kRed), 100) << "a corner was stretched";
    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, kYellow), 100) << "a corner was stretched";
    // The eleventh pixel from a corner must already be edge gray. In the first case this is the
    // point (110, 159).
    EXPECT_TRUE(sameColor(at(shot, x0 + 10, y1), kGray)) << at(shot, x0 + 10, y1);
    EXPECT_TRUE(sameColor(at(shot, x0, y1 - 10), kGray)) << at(shot, x0, y1 - 10);
    EXPECT_TRUE(sameColor(at(shot, x1 - 10, y0), kGray)) << at(shot, x1 - 10, y0);
    EXPECT_TRUE(sameColor(at(shot, (x0 + x1) / 2, (y0 + y1) / 2), kWhite));
    // The stretched centre fills everything between the edges.
    const int centre = (static_cast<int>(width) - 20) * (static_cast<int>(height) - 20);
    // The borders take 20 points from each dimension, so the white area is 80 x 40 = 3200 pixels
    // in the first case and 220 x 150 = 33000 in the second.
    EXPECT_EQ(countColor(shot, x0 + 10, y0 + 10, x1 - 9, y1 - 9, kWhite), centre);
    // One pixel outside the frame on either side is still background, so the frame does not spill
    // over its content size.
    EXPECT_TRUE(sameColor(at(shot, x0 - 1, y0), kBlack));
    EXPECT_TRUE(sameColor(at(shot, x1 + 1, y1), kBlack));
}

INSTANTIATE_TEST_SUITE_P(TwoSizes, NineSliceTest,
                         ::testing::Values(NineSliceCase{100, 60}, NineSliceCase{240, 170}),
                         [](const ::testing::TestParamInfo<NineSliceCase>& test) {
                             // The test framework needs names that are unique and made of letters
                             // and digits. The width alone tells the cases apart, so a new case
                             // with a width already in use would clash.
                             return "Width" + std::to_string(static_cast<int>(test.param.width));
                         });

TEST_F(RenderPixelTest, NineSliceSmallerThanItsCornersShrinksThemTogether) {
    writePicture("frame.png", ninePatch());
    Scale9Sprite* frame = Scale9Sprite::create("frame.png", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
    // Two corners need 20 points in each direction and only 10 are given, so each corner shrinks
    // to 5 x 5, or 25 pixels, and nothing is left for edges or centre.
    frame->setContentSize(Size(10, 10));
    frame->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    frame->setPosition(100, 100);
    m_scene->addChild(frame);
    const RgbaImage shot = shoot();
    // With four shrunken corners meeting exactly, no background may show through. The zero
    // tolerance makes this look for pure black only.
    EXPECT_EQ(countColor(shot, 100, 100, 110, 110, kBlack, 0), 0);
    EXPECT_EQ(countColor(shot, 100, 105, 105, 110, kRed), 25);
    EXPECT_EQ(countColor(shot, 105, 100, 110, 105, kYellow), 25);
    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, kWhite), 0);
}

TEST_F(RenderPixelTest, ClippedChildIsCutAtTheStencilEdge) {
    ClippingNode* clip = ClippingNode::create();
    Node* stencil = Node::create();
    stencil->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The stencil is a plain node that draws nothing; its position and content size alone give the
    // clip, x 150 to 250 and y 150 to 230.
    stencil->setContentSize(Size(100, 80));
    stencil->setPosition(150, 150);
    clip->setStencil(stencil);
    // The child spans 100 to 400 both ways and so reaches past the stencil on all four sides,
    // which makes every visible edge a cut one.
    LayerColor* child = LayerColor::create(kRed, 300, 300);
    child->setPosition(100, 100);
    clip->addChild(child);
    m_scene->addChild(clip);
    const RgbaImage shot = shoot();
    keep(shot, "clip");

    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, kRed), 100 * 80);
    EXPECT_TRUE(sameColor(at(shot, 150, 150), kRed));
    // (249, 229) is the last pixel inside the upper right corner; 250 across or 230 up is already
    // outside.
    EXPECT_TRUE(sameColor(at(shot, 249, 229), kRed));
    EXPECT_TRUE(sameColor(at(shot, 250, 200), kBlack));
    EXPECT_TRUE(sameColor(at(shot, 149, 200), kBlack));
    EXPECT_TRUE(sameColor(at(shot, 200, 230), kBlack));
    EXPECT_TRUE(sameColor(at(shot, 200, 149), kBlack));
}

TEST_F(RenderPixelTest, NestedClipsShowOnlyTheirOverlapAndEndWithTheirSubtree) {
    ClippingNode* outer = ClippingNode::create();
    outer->setClippingRegion(Rect(100, 100, 200, 200));
    ClippingNode* inner = ClippingNode::create();
    // The outer region runs from 100 to 300 and the inner from 250 to 450, so they share only 250
    // to 300 in each direction, 50 x 50 pixels.
    inner->setClippingRegion(Rect(250, 250, 200, 200));
    LayerColor* child = LayerColor::create(kRed, 768, 1024);
    inner->addChild(child);
    outer->addChild(inner);
    m_scene->addChild(outer);
    // This layer is a later sibling of the outer clip and lies outside both regions. If the clip
    // were not undone after its subtree, the blue would be missing.
    LayerColor* after = LayerColor::create(kBlue, 10, 10);
    after->setPosition(500, 500);
    m_scene->addChild(after);
    const RgbaImage shot = shoot();
    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, kRed), 50 * 50);
    EXPECT_TRUE(sameColor(at(shot, 250, 250), kRed));
    EXPECT_TRUE(sameColor(at(shot, 299, 299), kRed));
    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, kBlue), 100) << "the clip outlived its node";
}

TEST_F(RenderPixelTest, ClipsThatDoNotOverlapShowNothing) {
    ClippingNode* outer = ClippingNode::create();
    outer->setClippingRegion(Rect(0, 0, 100, 100));
    ClippingNode* inner = ClippingNode::create();
    inner->setClippingRegion(Rect(200, 200, 100, 100));
    // The child would fill the whole design area, so treating an empty overlap as no clip at all
    // would turn the entire shot red.
    inner->addChild(LayerColor::create(kRed, 768, 1024));
    outer->addChild(inner);
    m_scene->addChild(outer);
    EXPECT_EQ(countColor(shoot(), 0, 0, kWidth, kHeight, kRed), 0);
}

struct BarCase {
    // The midpoint is the place the bar grows from, as a fraction of its size. The rate picks the
    // axis: with {1, 0} the width follows the percentage and the height stays full.
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    Rect expectedGreen;  // relative to the bar's bottom-left corner, in points
};

// The cases in the order they are listed below.
std::string barCaseName(const ::testing::TestParamInfo<BarCase>& test) {
    // Names are looked up by the case's index, so this array must keep the same order and length
    // as the list of cases. A case added without a name would read past its end.
    static const char* const names[] = {"HalfFromTheLeft", "Full",          "Empty",
                                        "FromTheRight",    "FromTheBottom", "FromTheMiddle"};
    return names[test.index];
}

class BarTest : public RenderPixelTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTest, ShowsItsPercentageFromTheMidpoint) {
    writePicture("bar.png", solidImage(100, 20, kGreen));
    const BarCase& c = GetParam();
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    bar->setPosition(200, 300);
    m_scene->addChild(bar);
    const RgbaImage shot = shoot();
    const Rect& g = c.expectedGreen;
    // The expected area is 50 x 20 = 1000 pixels for the half-full bar and 0 for the empty one,
    // where both counts below must find no green at all.
    const int area = static_cast<int>(g.size.width * g.size.height);
    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, kGreen), area);
    // The same total inside the expected rectangle as in the whole shot means the green is there
    // and nowhere else. The rectangle is relative to the bar, hence the added 200 and 300.
    EXPECT_EQ(countColor(shot, 200 + static_cast<int>(g.getMinX()), 300 + static_cast<int>(g.getMinY()),
                         200 + static_cast<int>(g.getMaxX()), 300 + static_cast<int>(g.getMaxY()), kGreen),
              area);
}

// A 100 x 20 bar at 25 percent with its midpoint on the right covers x 75 to 100. With the
// midpoint in the middle, 50 percent covers 25 to 75, growing equally to both sides.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarTest,
    ::testing::Values(BarCase{{0, 1}, {1, 0}, 50, Rect(0, 0, 50, 20)},    // the loading bar: from the left
                      BarCase{{0, 1}, {1, 0}, 100, Rect(0, 0, 100, 20)},  // full
                      BarCase{{0, 1}, {1, 0}, 0, Rect(0, 0, 0, 0)},       // empty
                      BarCase{{1, 0}, {1, 0}, 25, Rect(75, 0, 25, 20)},   // from the right
                      BarCase{{0, 0}, {0, 1}, 50, Rect(0, 0, 100, 10)},   // from the bottom
                      BarCase{{0.5f, 0.5f}, {1, 0}, 50, Rect(25, 0, 50, 20)}),
    barCaseName);

TEST_F(RenderPixelTest, ProgressActionsMoveTheBar) {
    writePicture("bar.png", solidImage(100, 20, kGreen));
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    m_scene->addChild(bar);
    // The bar starts at 0 and heads for 80 over one second, so 15 of 30 frames bring it to 40.
    bar->runAction(ProgressTo::create(1.0f, 80.0f));
    runFrames(15);  // every frame counts, the first included
    EXPECT_NEAR(bar->getPercentage(), 40.0f, 0.5f);
    // 35 frames in all run past the end of the action, which must stop exactly on its target
    // rather than overshoot.
    runFrames(20);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80.0f);
    // This action sets its own start, 20, although the bar stands at 80. At 0.3 seconds it takes 9
    // frames, and the 11 below leave a little to spare.
    bar->runAction(ProgressFromTo::create(0.3f, 20.0f, 40.0f));
    runFrames(11);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40.0f);
    // A percentage above the range is held at 100.
    bar->setPercentage(150.0f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(RenderPixelTest, SpriteTurnedEdgeOnAboutTheVerticalAxisIsInvisibleAndComesBack) {
    writePicture("box.png", solidImage(64, 64, kBlue));
    Sprite* box = Sprite::create("box.png");
    box->setPosition(300, 300);
    m_scene->addChild(box);
    // The full 4096 pixels are the baseline, so a later count of zero can only come from the turn.
    EXPECT_EQ(countColor(shoot(), 0, 0, kWidth, kHeight, kBlue), 64 * 64);

    // The treasure box's turn: a quarter turn away, a new face, a quarter turn back.
    box->runAction(RotateYBy::create(0.3f, 90.0f));
    // Nine frames cover the 0.3 seconds; the extra two make sure the action has ended on exactly
    // 90 degrees.
    runFrames(11);
    EXPECT_FLOAT_EQ(box->getRotationY(), 90.0f);
    EXPECT_EQ(countColor(shoot(), 0, 0, kWidth, kHeight, kBlue), 0);

    // The sprite is edge-on at both 90 and -90 degrees, so this jump cannot be seen. It lets the
    // next turn of +90 finish at 0, facing forward, instead of at 180.
    box->setRotationY(-90.0f);
    EXPECT_EQ(countColor(shoot(), 0, 0, kWidth, kHeight, kBlue), 0);
    box->runAction(RotateYBy::create(0.3f, 90.0f));
    runFrames(11);
    const RgbaImage shot = shoot();
    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, kBlue), 64 * 64);
    // The sprite is centred on 300 and 64 wide, so it fills 268 to 332 again, back at its old
    // place as well as its old size.
    EXPECT_EQ(countColor(shot, 268, 268, 332, 332, kBlue), 64 * 64);
}

TEST_F(RenderPixelTest, TurningAboutTheVerticalAxisForeshortensAroundTheAnchor) {
    writePicture("box.png", solidImage(64, 64, kBlue));
    Sprite* box = Sprite::create("box.png");
    box->setPosition(300, 300);
    // The cosine of 60 degrees is one half, so the 64-point width is drawn as 32 and the height is
    // unchanged.
    box->setRotationY(60.0f);
    m_scene->addChild(box);
    const RgbaImage shot = shoot();
    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, kBlue), 32 * 64);
    // Half of 32 on either side of 300 gives 284 to 316; the sprite narrows towards its anchor and
    // not towards its left edge.
    EXPECT_EQ(countColor(shot, 284, 268, 316, 332, kBlue), 32 * 64);
    // The statistics belong to the shot just taken. Zero geometries means the narrowed sprite was
    // not drawn as triangles.
    EXPECT_EQ(m_renderer->getStats().geometries, 0u) << "foreshortening left the fast path";
}

TEST_F(RenderPixelTest, TurnedPastEdgeOnShowsTheMirrorImage) {
    RgbaImage picture = solidImage(64, 64, kRed);
    for (int y = 0; y < 64; ++y) {
        // Only the right half is repainted, so the picture is red on the left and green on the
        // right, and a mirror image can be told from the original.
        for (int x = 32; x < 64; ++x) setPixel(picture, x, y, kGreen);
    }
    writePicture("halves.png", picture);
    Sprite* sprite = placeSprite("halves.png", 100, 100);
    EXPECT_TRUE(sameColor(at(shoot(), 110, 110), kRed));
    // The anchor moves to the middle and the position to 132, which is 100 + 32, so the sprite
    // still covers 100 to 164 and the same sample points stay valid.
    sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite->setPosition(132, 132);
    sprite->setRotationY(180.0f);
    RgbaImage shot = shoot();
    // The point at x 110 lies 10 columns in from the left. Mirrored, it shows column 53 of the
    // picture, which is in the green half.
    EXPECT_TRUE(sameColor(at(shot, 110, 110), kGreen)) << at(shot, 110, 110);
    EXPECT_TRUE(sameColor(at(shot, 150, 110), kRed));
    // The turn is taken back first so that the flip alone produces the mirror image; both ways
    // must give the same result.
    sprite->setRotationY(0.0f);
    sprite->setFlippedX(true);
    shot = shoot();
    EXPECT_TRUE(sameColor(at(shot, 110, 110), kGreen));
    EXPECT_TRUE(sameColor(at(shot, 150, 110), kRed));
}

TEST_F(RenderPixelTest, RotatedSpriteIsDrawnAsTrianglesWithItsTintAndOpacity) {
    writePicture("white.png", solidImage(64, 64, kWhite));
    Sprite* sprite = Sprite::create("white.png");
    sprite->setPosition(400, 400);
    sprite->setRotation(45.0f);
    sprite->setColor(Color3B(255, 0, 0));
    m_scene->addChild(sprite);
    RgbaImage shot = shoot();
    keep(shot, "rotated");
    // At 45 degrees the sprite needs the triangle path, and exactly one such draw is expected.
    EXPECT_EQ(m_renderer->getStats().geometries, 1u);
    EXPECT_TRUE(sameColor(at(shot, 400, 400), kRed));
    // A diamond: its corners reach 45 points out along the axes, its bounding box corners stay empty.
    EXPECT_TRUE(sameColor(at(shot, 400, 440), kRed));
    // This point is 31 left of and 31 below the centre. The upright square would cover it, but in
    // the diamond the two offsets may add up to only about 45.
    EXPECT_TRUE(sameColor(at(shot, 369, 369), kBlack));
    sprite->setOpacity(128);
    shot = shoot();
    // Opacity 128 over a black background leaves about half of the red, and the tint still keeps
    // green and blue at zero.
    EXPECT_TRUE(sameColor(at(shot, 400, 400), Color4B(128, 0, 0, 255), 3)) << at(shot, 400, 400);
}

TEST_F(RenderPixelTest, TintAndOpacityApplyOnTheFastPath) {
    writePicture("white.png", solidImage(20, 20, kWhite));
    Sprite* tinted = placeSprite("white.png", 10, 10);
    // A white picture takes on the tint as it is, so 166 goes in and 166 is expected back.
    tinted->setColor(Color3B(166, 166, 166));
    Sprite* faded = placeSprite("white.png", 50, 10);
    faded->setOpacity(64);
    const RgbaImage shot = shoot();
    EXPECT_TRUE(sameColor(at(shot, 15, 15), Color4B(166, 166, 166, 255)));
    // White at opacity 64 over black gives 64 in each colour channel; blending may round, hence
    // the small tolerance.
    EXPECT_TRUE(sameColor(at(shot, 55, 15), Color4B(64, 64, 64, 255), 3)) << at(shot, 55, 15);
    // Neither tint nor opacity may push an upright sprite onto the triangle path.
    EXPECT_EQ(m_renderer->getStats().geometries, 0u);
}

TEST_F(RenderPixelTest, ColourLayersFillTheirRectangleWithTheirOpacity) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 100, 50);
    layer->setPosition(10, 20);
    // The opacity is set apart from the colour's own alpha of 255, and over black it dims the blue
    // to 128.
    layer->setOpacity(128);
    m_scene->addChild(layer);
    const RgbaImage shot = shoot();
    EXPECT_EQ(countColor(shot, 0, 0, kWidth, kHeight, Color4B(0, 0, 128, 255), 2), 100 * 50);
    // The layer starts at (10, 20) and is 100 x 50, so all 5000 pixels must lie in 10 to 110 by 20
    // to 70.
    EXPECT_EQ(countColor(shot, 10, 20, 110, 70, Color4B(0, 0, 128, 255), 2), 100 * 50);
}

TEST_F(RenderPixelTest, FadeTransitionGoesThroughBlack) {
    m_scene->addChild(LayerColor::create(kWhite));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(kGreen));
    // The fade takes one second in two halves: the old white scene goes to black, then the green
    // one comes up from black.
    director()->replaceScene(TransitionFade::create(1.0f, next));
    runFrames(1);
    // The shot is taken of the director's running scene and not of m_scene, because the running
    // scene changes during the replacement. The point sampled is the centre of the 768 x 1024
    // design.
    auto brightness = [&] { return at(m_renderer->screenshot(*director()->getRunningScene()), 384, 512); };
    // Eight of 30 frames have now run, slightly over a quarter. The wide tolerance of 30 absorbs
    // that the quarter falls between two frames.
    runFrames(7);  // a quarter of the way: half faded to black
    Color4B quarter = brightness();
    EXPECT_NEAR(quarter.r, 128, 30) << quarter;
    EXPECT_NEAR(quarter.g, 128, 30) << quarter;
    runFrames(8);  // half way: black
    Color4B half = brightness();
    // The frame may land a little past the middle, when some green is back, so the sum of the
    // three channels is allowed to reach 40.
    EXPECT_LE(half.r + half.g + half.b, 40) << half;
    runFrames(8);  // three quarters: the new scene half shown
    Color4B later = brightness();
    // Red is in the old white scene but not in the green one, so a low value shows that the old
    // scene is gone.
    EXPECT_LE(later.r, 10) << later;
    EXPECT_NEAR(later.g, 128, 30) << later;
    // With 34 frames in total the transition is over and the new scene shows at full brightness.
    runFrames(10);
    EXPECT_TRUE(sameColor(brightness(), kGreen));
}

TEST_F(RenderPixelTest, ScreenshotIsTheWholeDesignAreaWhateverTheFrame) {
    // A square frame has neither the size nor the shape of the design area, so a shot that
    // followed the frame would fail the size checks below.
    director()->setFrameSize(400, 400);
    LayerColor* corner = LayerColor::create(kRed, 10, 10);
    m_scene->addChild(corner);
    const RgbaImage shot = shoot();
    ASSERT_EQ(shot.width, 768u);
    ASSERT_EQ(shot.height, 1024u);
    EXPECT_TRUE(sameColor(at(shot, 0, 0), kRed));
    // This is the same corner as above: at counts y from the bottom and pixel counts rows from the
    // top, so design y 0 is row 1023.
    EXPECT_TRUE(sameColor(pixel(shot, 0, 1023), kRed));
    EXPECT_EQ(pixel(shot, 500, 500).a, 255);
    const std::string path = m_assets + "shot.png";
    ASSERT_TRUE(m_renderer->saveScreenshot(*m_scene, path));
    const auto reloaded = Image::loadFile(path);
    ASSERT_TRUE(reloaded.has_value());
    // The saved file must give back the very same bytes, without any tolerance.
    EXPECT_EQ(reloaded->pixels, shot.pixels);
}

TEST_F(RenderPixelTest, FrameRenderingUsesTheNoBorderView) {
    // A 384 x 384 frame shows the middle 768 x 768 of the design at half size.
    director()->setFrameSize(384, 384);
    // This test reads what a frame-sized renderer puts out, so it makes its own of 384 x 384
    // rather than using m_renderer, whose screenshots have the design size.
    std::unique_ptr<Renderer> frame = Renderer::createOffscreen(384, 384);
    LayerColor* marker = LayerColor::create(kRed, 100, 100);
    // The 100-point marker starts 50 short of the design centre (384, 512) in both directions, so
    // it is centred on it.
    marker->setPosition(334, 462);  // design centre
    m_scene->addChild(marker);
    frame->renderFrame(*m_scene);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(frame->getSdlRenderer(), &width, &height);
    // The buffer and its row length below are fixed for a width of 384, so the test stops here on
    // any other width.
    ASSERT_EQ(width, 384);
    std::vector<std::uint8_t> pixels(384 * 384 * 4);
    // RGBA32 stores the bytes in the order red, green, blue, alpha on every platform. One row is
    // 384 * 4 bytes.
    SDL_RenderReadPixels(frame->getSdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 384 * 4);
    // The first of a pixel's four bytes is its red value, and 200 is the threshold for calling it
    // red.
    auto red = [&](int x, int y) { return pixels[(static_cast<std::size_t>(y) * 384 + x) * 4] > 200; };
    EXPECT_TRUE(red(192, 192));
    // At half size the marker is 50 pixels wide, from 167 to 217 around the frame's centre. So 168
    // and 216 are inside it while 160 and 224 are not.
    EXPECT_TRUE(red(168, 168));
    EXPECT_TRUE(red(216, 216));
    EXPECT_FALSE(red(160, 192));
    EXPECT_FALSE(red(224, 192));
}

struct QuarterTurnCase {
    float degrees;
    // Offsets are in design space, so a positive y is above the centre.
    Vec2 redAt;   // offset from the centre where the picture's top half lands
    Vec2 blueAt;  // and its bottom half
};

class QuarterTurnTest : public RenderPixelTest, public ::testing::WithParamInterface<QuarterTurnCase> {};

// SDL's software renderer takes an upright rectangle of triangles for a plain copy; a quarter turn makes one.
TEST_P(QuarterTurnTest, TurnsThePictureNotJustItsOutline) {
    // The picture is square, so its outline is the same after every quarter turn, and only the red
    // upper and blue lower halves show whether the content turned too.
    RgbaImage picture = solidImage(40, 40, kBlue);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) setPixel(picture, x, y, kRed);
    }
    writePicture("updown.png", picture);
    Sprite* sprite = Sprite::create("updown.png");
    sprite->setPosition(300, 300);
    sprite->setRotation(GetParam().degrees);
    m_scene->addChild(sprite);
    const RgbaImage shot = shoot();
    const Vec2 red = GetParam().redAt, blue = GetParam().blueAt;
    // Offsets of 10 from the centre land in the middle of a half, which is 20 deep, well away from
    // the boundary between the colours.
    EXPECT_TRUE(sameColor(at(shot, 300 + static_cast<int>(red.x), 300 + static_cast<int>(red.y)), kRed))
        << at(shot, 300 + static_cast<int>(red.x), 300 + static_cast<int>(red.y));
    EXPECT_TRUE(sameColor(at(shot, 300 + static_cast<int>(blue.x), 300 + static_cast<int>(blue.y)), kBlue))
        << at(shot, 300 + static_cast<int>(blue.x), 300 + static_cast<int>(blue.y));
}

// Positive degrees turn clockwise: at 90 the red top half lands on the right. 270 and -90 expect
// the same picture.
INSTANTIATE_TEST_SUITE_P(
    Turns, QuarterTurnTest,
    ::testing::Values(QuarterTurnCase{0, {0, 10}, {0, -10}}, QuarterTurnCase{90, {10, 0}, {-10, 0}},
                      QuarterTurnCase{180, {0, -10}, {0, 10}}, QuarterTurnCase{270, {-10, 0}, {10, 0}},
                      QuarterTurnCase{-90, {-10, 0}, {10, 0}}),
    [](const ::testing::TestParamInfo<QuarterTurnCase>& test) {
        // A minus sign is not allowed in a test name, so -90 becomes Minus90Degrees.
        const int degrees = static_cast<int>(test.param.degrees);
        return (degrees < 0 ? "Minus" : "") + std::to_string(std::abs(degrees)) + "Degrees";
    });
