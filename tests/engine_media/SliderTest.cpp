/*
 * Drives a slider with simulated touches and key steps and checks both its value and what it
 * reports. SetUp builds the slider from three pictures in the texture cache, and its callback
 * appends each reported value to m_reported in order. The tests act through m_driver or the slider
 * itself and then read that list, where an empty one means the player changed nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/media/Driver.h"
#include "engine/media/Slider.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

using engine::Slider;
using engine::Vec2;

namespace {

// A 200-point slider from x 100 to 300 at height 500.
class SliderTest : public RenderTest {
  protected:
    // The base fixture is set up first, since the slider is added to its scene at the end.
    void SetUp() override {
        RenderTest::SetUp();
        // The textures are cached under the names passed to Slider::create, so they must be
        // registered before it is called.
        addPicture("test/track.png", 200, 20);
        addPicture("test/bar.png", 190, 10);
        addPicture("test/knob.png", 30, 30);
        m_slider = Slider::create("test/track.png", "test/bar.png", "test/knob.png");
        ASSERT_NE(m_slider, nullptr);
        // With this anchor the 20-point-high track spans y 490 to 510.
        m_slider->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        m_slider->setPosition(100, 500);
        m_slider->setChangedCallback([this](int value) { m_reported.push_back(value); });
        m_scene->addChild(m_slider);
    }
    static void addPicture(const std::string& name, int width, int height) {
        engine::Texture* texture =
            engine::Texture::createWithImage(solidImage(width, height, engine::Color4B(200, 100, 0, 255)));
        texture->setPath(name);
        engine::TextureCache::getInstance().addTexture(name, texture);
    }

    engine::Driver m_driver;
    Slider* m_slider = nullptr;
    std::vector<int> m_reported;
};

}  // namespace

TEST_F(SliderTest, AFingerSetsTheValueWhereItTouchesAndDragsItWithinTheEnds) {
    // The touch starts 50 points along the 200-point track, which gives 25. It ends 100 points
    // beyond the right end.
    m_driver.drag(Vec2(150, 505), Vec2(400, 480), 0.2);
    ASSERT_FALSE(m_reported.empty());
    EXPECT_EQ(m_reported.front(), 25) << "a quarter along the track";
    EXPECT_EQ(m_slider->getValue(), Slider::kMaximum) << "dragged past the end, held at it";
    EXPECT_EQ(m_reported.back(), Slider::kMaximum);

    m_reported.clear();
    // Half the track's height is 10; the slack and 5 more put the tap just out of reach.
    m_driver.tapAt(Vec2(100, 500 + 10 + Slider::kTouchSlack + 5));
    EXPECT_TRUE(m_reported.empty()) << "too far above the track";
    m_driver.tapAt(Vec2(60, 500));
    EXPECT_TRUE(m_reported.empty()) << "beside it";
}

TEST_F(SliderTest, KeyStepsLandOnTheGridAndStopAtTheEnds) {
    // 37 is off the grid of tens, so a step up lands on 40 and not on 47.
    m_slider->setValue(37);
    EXPECT_TRUE(m_reported.empty()) << "setValue is not the player's change";
    m_slider->step(1);
    m_slider->step(-1);
    m_slider->step(-1);
    EXPECT_EQ(m_reported, (std::vector<int>{40, 30, 20}));
    // A step at either end changes nothing and so must not be reported; the list keeps its three
    // entries.
    m_slider->setValue(100);
    m_slider->step(1);
    m_slider->setValue(0);
    m_slider->step(-1);
    EXPECT_EQ(m_reported.size(), 3u) << "nothing past either end";
}

TEST_F(SliderTest, ADisabledSliderTakesNoTouchNorKey) {
    m_slider->setValue(50);
    m_slider->setEnabled(false);
    // On an enabled slider this tap, 10 points along the track, would set the value to 5.
    m_driver.tapAt(Vec2(110, 500));
    m_slider->step(1);
    EXPECT_EQ(m_slider->getValue(), 50);
    EXPECT_TRUE(m_reported.empty());
}
