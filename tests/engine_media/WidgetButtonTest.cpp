/*
 * Sends simulated touches to a Button and checks the phases and clicks it reports, the picture it
 * draws and whether the touch goes on to what lies behind. The fixture places the button above a
 * layer with a touch listener of its own, so a touch that the button leaves alone, or does not
 * swallow, is counted in m_behind. Listeners on the button fill m_phases and m_clicks, which the
 * tests compare after each gesture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/media/Button.h"
#include "engine/media/Driver.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

using engine::Button;
using engine::Vec2;
using Phase = engine::Button::TouchEventType;

namespace {

class WidgetButtonTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Each picture has a different colour channel at 200, so one pixel tells which is drawn:
        // red for normal, green for pressed, blue for disabled. They go into the cache before the
        // button is created with their names.
        for (auto [name, color] : {std::pair{"test/b.png", engine::Color4B(200, 0, 0, 255)},
                                   std::pair{"test/b_on.png", engine::Color4B(0, 200, 0, 255)},
                                   std::pair{"test/b_off.png", engine::Color4B(0, 0, 200, 255)}}) {
            engine::Texture* texture = engine::Texture::createWithImage(solidImage(120, 60, color));
            texture->setPath(name);
            engine::TextureCache::getInstance().addTexture(name, texture);
        }
        m_behindLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
        m_scene->addChild(m_behindLayer, 0);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++m_behind;
            return true;
        };
        // The layer is a child at order 0 and the button at order 1, so the button is offered a
        // touch first.
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_behindLayer);

        m_button = Button::create("test/b.png", "test/b_on.png", "test/b_off.png");
        m_button->setName("Btn");
        m_button->setPosition(300, 300);
        m_button->addTouchEventListener([this](engine::Ref*, Phase phase) { m_phases.push_back(phase); });
        m_button->addClickEventListener([this](engine::Ref*) { ++m_clicks; });
        m_scene->addChild(m_button, 1);
    }

    engine::Driver m_driver;
    Button* m_button = nullptr;
    engine::Node* m_behindLayer = nullptr;
    std::vector<Phase> m_phases;
    int m_clicks = 0;
    int m_behind = 0;
};

TEST_F(WidgetButtonTest, ReportsEveryPhaseOfATouch) {
    struct Case {
        Vec2 up;
        std::vector<Phase> phases;
        int clicks;
    };
    const Case cases[] = {
        {{310, 305}, {Phase::BEGAN, Phase::MOVED, Phase::ENDED}, 1},
        {{300, 500}, {Phase::BEGAN, Phase::MOVED, Phase::CANCELED}, 0},
    };
    for (const Case& c : cases) {
        // Both cases use the same button, so what the previous one recorded has to go first.
        m_phases.clear();
        m_clicks = 0;
        m_driver.pressAt(Vec2(300, 300));
        m_driver.moveTo(c.up);
        m_driver.release();
        EXPECT_EQ(m_phases, c.phases);
        EXPECT_EQ(m_clicks, c.clicks);
        EXPECT_EQ(m_button->getTouchBeganPosition(), Vec2(300, 300));
        EXPECT_EQ(m_button->getTouchEndPosition(), c.up);
    }
}

TEST_F(WidgetButtonTest, CancelledTouchIsReported) {
    m_driver.press(m_button);
    // The finger is never lifted here: cancelling alone must end the touch and drop the highlight.
    director()->getEventDispatcher()->cancelAllTouches();
    EXPECT_EQ(m_phases, (std::vector<Phase>{Phase::BEGAN, Phase::CANCELED}));
    EXPECT_FALSE(m_button->isHighlighted());
}

TEST_F(WidgetButtonTest, ShowsThePressedPictureWhileTheFingerIsOnIt) {
    m_driver.press(m_button);
    EXPECT_TRUE(m_button->isHighlighted());
    // Scene y runs upward and screenshot rows run downward from the top, so y 300 is row 1024 -
    // 300 = 724.
    EXPECT_EQ(pixel(m_renderer->screenshot(*m_scene), 300, 1024 - 300).g, 200);
    // The finger is still down but far above the 60-point-high button, so the normal red picture
    // must return before the release.
    m_driver.moveTo(Vec2(300, 600));
    EXPECT_FALSE(m_button->isHighlighted());
    EXPECT_EQ(pixel(m_renderer->screenshot(*m_scene), 300, 1024 - 300).r, 200);
    m_driver.release();
}

TEST_F(WidgetButtonTest, SwallowsUnlessToldNotTo) {
    m_driver.tap(m_button);
    EXPECT_EQ(m_behind, 0);
    m_button->setSwallowTouches(false);
    // This tap reaches both, taking the clicks to 2 and the layer's count to 1.
    m_driver.tap(m_button);
    EXPECT_EQ(m_behind, 1);
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(WidgetButtonTest, DisabledHiddenOrTouchDisabledButtonsTakeNothing) {
    m_button->setEnabled(false);
    EXPECT_EQ(pixel(m_renderer->screenshot(*m_scene), 300, 1024 - 300).b, 200);
    m_driver.tap(m_button);
    m_button->setEnabled(true);
    m_button->setTouchEnabled(false);
    m_driver.tap(m_button);
    m_button->setTouchEnabled(true);
    m_button->setVisible(false);
    m_driver.tapAt(Vec2(300, 300));
    EXPECT_TRUE(m_phases.empty());
    // One for each of the three taps: a button that takes no touch must not block it either.
    EXPECT_EQ(m_behind, 3);
}

TEST_F(WidgetButtonTest, ACallbackMayRemoveTheButton) {
    m_button->addTouchEventListener([this](engine::Ref*, Phase phase) {
        // Removes the button while it is still reporting the touch. It has to last until that is
        // over, and the tap still counts as one click.
        if (phase == Phase::ENDED) m_button->removeFromParent();
    });
    m_driver.tap(m_button);
    runFrames(2);
    EXPECT_EQ(m_scene->getChildByName("Btn"), nullptr);
    EXPECT_EQ(m_clicks, 1);
}

}  // namespace
