/*
 * Renders labels on a grey background and checks them by counting red, white and black pixels,
 * alongside direct checks of sizes, lines, colours and the font cache. Each test places a label at
 * a fixed corner, changes it, then takes a picture or reads its measures. The font cache is shared
 * by the whole process, so glyphs and fonts loaded by one test can still be there in the next.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/LayerColor.h"
#include "engine/media/FontCache.h"
#include "engine/media/Label.h"

using namespace engine;

namespace {

// At 100 per channel the background passes none of the three colour tests below, so it adds
// nothing to a count.
constexpr Color4B kGray{100, 100, 100, 255};

bool isRed(Color4B c) {
    return c.r > 200 && c.g < 70 && c.b < 70;
}
bool isWhite(Color4B c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool isBlack(Color4B c) {
    return c.r < 30 && c.g < 30 && c.b < 30;
}

// Blended edge pixels and the background fall in no class, so the three counts do not add up to
// the area of the box.
struct Census {
    int red = 0, white = 0, black = 0;
};

// Edges are cut down to whole pixels, with the lower edge included and the upper one left out. Two
// boxes that share an edge therefore do not count the same column twice.
Census census(const RgbaImage& shot, const Rect& box) {
    Census result;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const Color4B c = RenderTest::at(shot, x, y);
            result.red += isRed(c);
            result.white += isWhite(c);
            result.black += isBlack(c);
        }
    }
    return result;
}

}  // namespace

class LabelTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        m_scene->addChild(LayerColor::create(kGray));
    }
    // The bottom-left anchor puts the content box at x 100 and y 500, growing right and up. The
    // pixel boxes in the tests are built on that corner.
    Label* place(const std::string& text, float size) {
        Label* label = Label::createWithTTF(text, kFont, size);
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(100, 500);
        m_scene->addChild(label);
        return label;
    }
};

TEST_F(LabelTest, OutlineIsDrawnBeneathAndACharacterRunTakesItsColour) {
    Label* label = place("ABあい", 48);
    label->enableOutline(Color4B::BLACK, 3);
    // The range counts characters, not bytes, and includes both ends: A and B are 0 and 1, so 2 to
    // 3 covers the two kana.
    label->setCharColorRange(2, 3, Color3B::RED);
    const RgbaImage shot = shoot();
    keep(shot, "label-outline");

    const Size size = label->getContentSize();
    // Advances are taken from the font without outline. The outline's margin of 3 is added
    // separately when the split between the two runs is worked out.
    Font* font = FontCache::getInstance().getFont(kFont, 48, 0);
    ASSERT_NE(font, nullptr);
    // The coloured run starts after "AB" (and the outline's margin).
    const float split = 100 + 3 + font->advance(U'A') + font->advance(U'B');
    const Census plain = census(shot, Rect(100, 500, split - 100, size.height));
    const Census coloured = census(shot, Rect(split, 500, 100 + size.width - split, size.height));
    EXPECT_GT(plain.white, 150);
    EXPECT_EQ(plain.red, 0);
    EXPECT_GT(coloured.red, 150);
    EXPECT_EQ(coloured.white, 0);
    EXPECT_GT(plain.black + coloured.black, 400) << "no outline";
    // Nothing leaks outside the content box.
    const Census outside = census(shot, Rect(0, 0, 100, 1024));
    EXPECT_EQ(outside.black + outside.white + outside.red, 0);

    EXPECT_EQ(label->getCharColor(0), Color3B::WHITE);
    EXPECT_EQ(label->getCharColor(2), Color3B::RED);
    EXPECT_EQ(label->getCharColor(3), Color3B::RED);
    // An index past the end of the text gives the label's base colour.
    EXPECT_EQ(label->getCharColor(99), Color3B::WHITE);
}

// White letters blended over grey stay at 100 or above, so black pixels could only come from an
// outline.
TEST_F(LabelTest, WithoutOutlineNoDarkPixelsAppear) {
    place("ABあい", 48);
    const Census all = census(shoot(), Rect(0, 0, kWidth, kHeight));
    EXPECT_EQ(all.black, 0);
    EXPECT_GT(all.white, 300);
}

// An outline of 2 adds 4 to each dimension, once for the whole block and not per line: three lines
// measure 3 * line + 4. The outline stays in force when the text changes.
TEST_F(LabelTest, ContentSizeFollowsLinesAndOutline) {
    Label* label = place("あいう", 24);
    Font* font = FontCache::getInstance().getFont(kFont, 24, 0);
    const float line = static_cast<float>(font->lineHeight());
    EXPECT_FLOAT_EQ(label->getContentSize().width, 3 * font->advance(U'あ'));
    EXPECT_FLOAT_EQ(label->getContentSize().height, line);
    label->enableOutline(Color4B::BLACK, 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 3 * font->advance(U'あ') + 4);
    EXPECT_FLOAT_EQ(label->getContentSize().height, line + 4);
    label->setString("あ\nいう\nえ");
    EXPECT_EQ(label->getLineCount(), 3);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * line + 4);
}

// The box keeps the full 240 even where the lines are shorter. The text has one line break of its
// own, so four or more lines prove that wrapping took place.
TEST_F(LabelTest, WrapsToItsWidthAndKeepsTheWidth) {
    Label* label = place(
        "新しい武器と現在所持している武器の能力を入替えますか？\n入替えない場合は、プラス値が加算されます。",
        24);
    label->setWidth(240);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 240);
    ASSERT_GE(label->getLineCount(), 4);
    for (const TextLayout::Line& line : label->getLines()) EXPECT_LE(line.width, 240.0f);
    keep(shoot(), "label-wrapped");
}

TEST_F(LabelTest, ATextWiderThanItsLimitShrinksAStepAndWrapsWhenThatIsNotEnough) {
    const std::string text = "Secret Elixir of the Ancients";
    Font* font = FontCache::getInstance().getFont(kFont, 30, 0);
    ASSERT_NE(font, nullptr);
    float natural = 4;  // the outline, both sides
    // Adds up the one-line width at the full size of 30, so each limit can be set relative to what
    // the text really needs. The text is plain ASCII, which lets each char stand for one code
    // point.
    for (char c : text) natural += font->advance(static_cast<char32_t>(c));
    struct Case {
        float limit;
        bool shrunk;
        bool wrapped;
    };
    const Case cases[] = {
        {natural + 10, false, false},    // fits: as it was
        {natural * 0.92f, true, false},  // a step smaller is enough
        {natural * 0.5f, true, true},    // the smallest step still too wide: it wraps as well
    };
    for (const Case& c : cases) {
        Label* label = place(text, 30);
        label->enableOutline(Color4B::BLACK, 2);
        label->setMaxWidth(c.limit);
        EXPECT_LE(label->getContentSize().width, c.limit) << c.limit;
        EXPECT_EQ(label->getShownFontSize() < 30, c.shrunk) << c.limit;
        EXPECT_GE(label->getShownFontSize(), 30 * Label::kSmallestShrink) << c.limit;
        EXPECT_EQ(label->getLineCount() > 1, c.wrapped) << c.limit;
        EXPECT_EQ(label->getString(), text);
        // Clears the label away so that the cases do not pile up in the picture taken at the end.
        label->removeFromParent();
    }
    // Taking the limit away gives the whole size back; a wrapping label wraps at the narrower width.
    Label* label = place(text, 30);
    label->setMaxWidth(natural * 0.5f);
    label->setMaxWidth(0);
    EXPECT_EQ(label->getShownFontSize(), 30);
    EXPECT_EQ(label->getLineCount(), 1);
    // With a wrap width set, the limit narrows the wrapping from 400 to 200 and leaves the font
    // size alone.
    label->setWidth(400);
    label->setMaxWidth(200);
    EXPECT_EQ(label->getShownFontSize(), 30);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 200);
    label->setMaxWidth(natural * 0.92f);
    keep(shoot(), "label-shrunk");
}

TEST_F(LabelTest, AlignmentPlacesShortLinesWithinTheBox) {
    Label* label = place("あ", 40);
    // Only the width is fixed; the letter is about 40 wide, which leaves 360 of slack. Centring
    // moves it by half of that, 180, and right alignment by all of it.
    label->setDimensions(400, 0);
    // Scans column by column from the left and gives the distance from the box's edge to the first
    // white pixel, or -1 when there is none. Comparing two results cancels the blank space inside
    // the glyph itself.
    auto firstInk = [&] {
        const RgbaImage shot = shoot();
        for (int x = 100; x < 500; ++x) {
            for (int y = 500; y < 560; ++y) {
                if (isWhite(at(shot, x, y))) return x - 100;
            }
        }
        return -1;
    };
    const int left = firstInk();
    label->setHorizontalAlignment(TextHAlignment::Center);
    const int centre = firstInk();
    label->setHorizontalAlignment(TextHAlignment::Right);
    const int right = firstInk();
    EXPECT_LT(left, 10);
    EXPECT_NEAR(centre - left, 180, 2);
    EXPECT_NEAR(right - left, 360, 2);
}

// The digit after the arrow is character 4, whatever the arrow's length in bytes. New text drops
// its green, and it then follows the label's text colour.
TEST_F(LabelTest, NewTextDropsOldCharacterColours) {
    Label* label = place("5 → 6", 24);
    label->setCharColorRange(4, 4, Color3B::GREEN);
    EXPECT_EQ(label->getCharColor(4), Color3B::GREEN);
    label->setString("5 → 7");
    EXPECT_EQ(label->getCharColor(4), Color3B::WHITE);
    label->setTextColor(Color4B(10, 20, 30, 255));
    EXPECT_EQ(label->getCharColor(4), Color3B(10, 20, 30));
    EXPECT_EQ(label->describe().text, "5 → 7");
    EXPECT_STREQ(label->className(), "Label");
}

TEST_F(LabelTest, TintAndOpacityOfTheNodeApplyToTheLetters) {
    // A solid square fills many pixels, so the count stays well clear of edge blending.
    Label* label = place("■", 48);
    label->setColor(Color3B(255, 0, 0));
    RgbaImage shot = shoot();
    const Size size = label->getContentSize();
    const Census tinted = census(shot, Rect(100, 500, size.width, size.height));
    EXPECT_GT(tinted.red, 200);
    EXPECT_EQ(tinted.white, 0);
    label->setOpacity(0);
    shot = shoot();
    const Census hidden = census(shot, Rect(100, 500, size.width, size.height));
    EXPECT_EQ(hidden.red, 0);
}

TEST_F(LabelTest, AMissingFontLeavesAnEmptyLabelAndOneLogLine) {
    Label* label = Label::createWithTTF("テキスト", "fonts/none.ttf", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "テキスト");
    m_scene->addChild(label);
    // A second label with the same missing font must not log again; the count below covers both.
    Label::createWithTTF("また", "fonts/none.ttf", 24);
    shoot();
    int lines = 0;
    for (const std::string& line : m_log) lines += line.find("fonts/none.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(LabelTest, GlyphsAreRenderedOncePerFontSizeAndOutline) {
    // No other test here uses size 31, so this glyph is not cached beforehand. Six occurrences
    // over two labels then add exactly one entry.
    Font* font = FontCache::getInstance().getFont(kFont, 31, 0);
    ASSERT_NE(font, nullptr);
    const std::size_t before = font->cachedGlyphCount();
    Label* first = place("かかかか", 31);
    Label* second = place("かか", 31);
    (void)first, (void)second;
    shoot();
    EXPECT_EQ(font->cachedGlyphCount(), before + 1);
    EXPECT_EQ(FontCache::getInstance().getFont(kFont, 31, 0), font);
    // The outline width is part of the cache's key, so the same file and size with an outline is a
    // separate font.
    EXPECT_NE(FontCache::getInstance().getFont(kFont, 31, 2), font);
}

// The font file is read once: a size first asked for after the file went away still opens and draws.
TEST_F(LabelTest, EverySizeOfAFontComesFromTheOneReadOfItsFile) {
    const std::string copy = m_assets + "read-once.ttf";
    std::filesystem::copy_file(kFont, copy);
    ASSERT_NE(FontCache::getInstance().getFont("read-once.ttf", 20, 0), nullptr);
    std::filesystem::remove(copy);
    // Both size and outline differ from the first request, so the font already made cannot serve
    // this one and it has to be built from the data read earlier.
    Font* later = FontCache::getInstance().getFont("read-once.ttf", 40, 2);
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->glyph(U'か').texture, nullptr);
    // Done last, after the final use of the font, so that entries for the deleted copy do not stay
    // in the shared cache.
    FontCache::getInstance().clear();
}
