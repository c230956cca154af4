/*
 * Drags and taps a ScrollView full of buttons to check that the list and a row can follow the same
 * finger. The fixture's row listener notes where the list stood at touch-down and, at touch-up,
 * opens the row only if the list has hardly moved since. Tests make gestures with
 * pressMoveRelease, then compare the list's inner position, the phases in m_events and the rows in
 * m_opened. Further tests cover the limits of scrolling, bounce, clipping and the scroll bar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/media/Button.h"
#include "engine/media/Driver.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

using engine::Button;
using engine::ScrollView;
using engine::Vec2;

namespace {

// A list of 400 x 300 points holding ten 100-point rows, scrolled to its top, each row a widget
// button that opens only when the list stood (almost) still between touch-down and touch-up.
class WidgetScrollViewTest : public RenderTest {
  protected:
    // In points. The listener compares with >=, so a travel of exactly 5 already counts as
    // scrolling and 4.9 still as a tap.
    static constexpr float kSlop = 5.0f;

    void SetUp() override {
        RenderTest::SetUp();
        // Each row takes 100 points but its picture only 90, leaving a 10-point gap between
        // neighbours and 20 points free at either side.
        engine::Texture* rowTexture =
            engine::Texture::createWithImage(solidImage(360, 90, engine::Color4B(200, 60, 60, 255)));
        engine::TextureCache::getInstance().addTexture("test/row.png", rowTexture);
        m_list = ScrollView::create();
        m_list->setName("List");
        m_list->setDirection(ScrollView::Direction::VERTICAL);
        // Without bounce and inertia the list moves only while the finger does, and stops at its
        // ends, so its position can be worked out from the drag.
        m_list->setBounceEnabled(false);
        m_list->setInertiaScrollEnabled(false);
        m_list->setContentSize(engine::Size(400, 300));
        m_list->setPosition(100, 100);
        // The content is 700 points taller than the view. The inner position therefore runs from y
        // -700 at the top of the list to 0 at the bottom.
        m_list->setInnerContainerSize(engine::Size(400, 1000));
        for (int i = 0; i < 10; ++i) {
            Button* row = Button::create("test/row.png");
            row->setName("Row" + std::to_string(i));
            // The touch has to go on to the list, or a drag that starts on a row could not scroll
            // it.
            row->setSwallowTouches(false);
            // Content y runs upward, so row 0 has its centre at 950 and row 9 at 50.
            row->setPosition(200, 1000 - 100 * i - 50);
            row->addTouchEventListener([this, i](engine::Ref*, Button::TouchEventType type) {
                m_events.push_back(type);
                // Must be noted at touch-down, since the comparison at touch-up measures how far
                // the list moved, not the finger.
                if (type == Button::TouchEventType::BEGAN) m_startedAt = m_list->getInnerContainerPosition();
                if (type != Button::TouchEventType::ENDED) return;
                if (m_list->getInnerContainerPosition().distance(m_startedAt) >= kSlop) return;
                m_opened.push_back(i);
            });
            m_list->addChild(row);
        }
        m_scene->addChild(m_list);
    }

    // The centre in scene coordinates, which changes as the list scrolls. At the top, row 0 is at
    // 100 - 700 + 950 = 350 and row 1 at 250.
    Vec2 rowCentre(int i) {
        return engine::Driver::centreOf(m_list->getChildByName("Row" + std::to_string(i)));
    }

    // Finger down on the point, moved dy in equal steps (one a frame), lifted.
    void pressMoveRelease(const Vec2& at, float dy, int steps = 6) {
        m_driver.pressAt(at);
        for (int s = 1; s <= steps; ++s) {
            m_driver.step();
            // Each point is worked out from the start, not from the previous point, so rounding
            // does not build up and the last one is the full dy away.
            m_driver.moveTo(at + Vec2(0, dy * s / steps));
        }
        m_driver.release();
    }

    engine::Driver m_driver;
    ScrollView* m_list = nullptr;
    std::vector<Button::TouchEventType> m_events;
    std::vector<int> m_opened;
    Vec2 m_startedAt;
};

TEST_F(WidgetScrollViewTest, StartsAtTheTopOfItsContent) {
    EXPECT_EQ(m_list->getInnerContainerPosition(), Vec2(0, -700));
    EXPECT_FLOAT_EQ(rowCentre(0).y, 100 + 300 - 50);
}

TEST_F(WidgetScrollViewTest, TapOnARowOpensItOnlyWhenTheListMovedLessThanFivePoints) {
    struct Case {
        float fingerTravel;  // upward, which scrolls the list up
        bool opens;
    };
    const Case cases[] = {{0.0f, true},  {3.0f, true},   {4.9f, true},
                          {5.0f, false}, {12.0f, false}, {80.0f, false}};
    for (const Case& c : cases) {
        // The list keeps its position from the previous case, and rowCentre depends on it.
        m_list->jumpToTop();
        m_opened.clear();
        const Vec2 start = m_list->getInnerContainerPosition();
        // One step, so that the list's travel is exactly the finger's.
        pressMoveRelease(rowCentre(1) + Vec2(0, -30), c.fingerTravel, 1);
        EXPECT_NEAR(m_list->getInnerContainerPosition().y - start.y, c.fingerTravel, 0.01f) << c.fingerTravel;
        // The row travels with the list, so the finger stays on it and the touch ends normally
        // even after 80 points. Only the distance check decides whether the row opens.
        EXPECT_EQ(m_opened, c.opens ? std::vector<int>{1} : std::vector<int>{})
            << "finger moved " << c.fingerTravel;
    }
}

TEST_F(WidgetScrollViewTest, TheButtonKeepsItsTouchWhileTheListScrolls) {
    pressMoveRelease(rowCentre(2), 40.0f);
    // At least one move is needed between the first and the last event for the loop below to check
    // anything.
    ASSERT_GE(m_events.size(), 3u);
    EXPECT_EQ(m_events.front(), Button::TouchEventType::BEGAN);
    EXPECT_EQ(m_events.back(), Button::TouchEventType::ENDED);
    for (std::size_t i = 1; i + 1 < m_events.size(); ++i)
        EXPECT_EQ(m_events[i], Button::TouchEventType::MOVED);
}

TEST_F(WidgetScrollViewTest, AFingerThatCannotMoveTheListStillOpensTheRow) {
    // At the top with bounce off, dragging downward has nowhere to go: the list stays, the tap counts.
    pressMoveRelease(rowCentre(0), -30.0f);
    EXPECT_EQ(m_list->getInnerContainerPosition(), Vec2(0, -700));
    // The finger goes from 350 to 320, still within row 0, which covers 305 to 395.
    EXPECT_EQ(m_opened, std::vector<int>{0});
}

TEST_F(WidgetScrollViewTest, WithoutBounceTheListStopsAtItsEnds) {
    // Unlimited, this drag would take the list from -700 to 4300; it must stop at 0.
    pressMoveRelease(Vec2(300, 120), 5000.0f);
    EXPECT_EQ(m_list->getInnerContainerPosition(), Vec2(0, 0));
    pressMoveRelease(Vec2(300, 380), -5000.0f);
    EXPECT_EQ(m_list->getInnerContainerPosition(), Vec2(0, -700));
}

TEST_F(WidgetScrollViewTest, WithBounceTheListOverscrollsAndSpringsBack) {
    m_list->setBounceEnabled(true);
    pressMoveRelease(rowCentre(0), -60.0f);
    // Read straight after the release, before any time passes for the list to spring back.
    EXPECT_LT(m_list->getInnerContainerPosition().y, -700.0f);
    m_driver.advance(2.0);
    EXPECT_EQ(m_list->getInnerContainerPosition(), Vec2(0, -700));
}

TEST_F(WidgetScrollViewTest, NoneDirectionNeverScrolls) {
    m_list->setDirection(ScrollView::Direction::NONE);
    pressMoveRelease(rowCentre(1), 30.0f);
    EXPECT_EQ(m_list->getInnerContainerPosition(), Vec2(0, -700));
    // The finger moves 30 points but stays on row 1, and the list does not move at all, so the row
    // opens.
    EXPECT_EQ(m_opened, std::vector<int>{1});
}

TEST_F(WidgetScrollViewTest, LiftingTheFingerOffTheRowCancelsIt) {
    m_list->setDirection(ScrollView::Direction::NONE);
    // From 250 to 320, beyond the top of row 1 at 295. The list stands still, so the finger really
    // leaves the row and does not carry it along.
    pressMoveRelease(rowCentre(1), 70.0f);
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back(), Button::TouchEventType::CANCELED);
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(WidgetScrollViewTest, RowsScrolledOutOfTheWindowCannotBeTouched) {
    // Row 5 lies below the window: tapping where it is drawn (clipped away) reaches nothing.
    const Vec2 hidden = rowCentre(5);
    // Guards the setup: row 5 is at 100 - 700 + 450 = -150, and the window's lower edge is at 100.
    ASSERT_LT(hidden.y, 100.0f);
    m_driver.tapAt(hidden);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(WidgetScrollViewTest, InnerContainerIsNeverSmallerThanTheView) {
    m_list->setInnerContainerSize(engine::Size(100, 100));
    EXPECT_EQ(m_list->getInnerContainerSize(), engine::Size(400, 300));
    // The container is now exactly as large as the view, yet a position set directly is taken as
    // given and not pulled back to 0.
    m_list->setInnerContainerPosition(Vec2(0, -250));
    EXPECT_EQ(m_list->getInnerContainerPosition(), Vec2(0, -250));
}

TEST_F(WidgetScrollViewTest, ScrollBarFollowsTheListWithItsLook) {
    m_list->setScrollBarWidth(8);
    m_list->setScrollBarColor(engine::Color3B(10, 200, 30));
    m_list->setScrollBarOpacity(128);
    m_list->setScrollBarPositionFromCornerForVertical(Vec2(12, 10));
    engine::Node* bar = m_list->getScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getContentSize().width, 8.0f);
    EXPECT_EQ(bar->getColor(), engine::Color3B(10, 200, 30));
    EXPECT_EQ(bar->getOpacity(), 128);
    const float atTop = bar->getWorldBoundingBox().getMaxY();
    EXPECT_FLOAT_EQ(atTop, 100 + 300 - 10);
    // The inset of 12 is measured to the middle of the bar: its centre is at 500 - 12 = 488 and
    // half its width of 8 reaches to 492. The vertical inset of 10 is measured to the bar's end.
    EXPECT_FLOAT_EQ(bar->getWorldBoundingBox().getMaxX(), 100 + 400 - 12 + 4);
    m_list->jumpToBottom();
    EXPECT_FLOAT_EQ(bar->getWorldBoundingBox().getMinY(), 100 + 10);

    // Drawn: a green bar over the red rows at the right edge.
    auto shot = m_renderer->screenshot(*m_scene);
    // On the bar's centre line at x 488, and above its lower end at y 110.
    const engine::Color4B onBar = pixel(shot, 100 + 400 - 12, 1024 - 150);
    EXPECT_GT(onBar.g, onBar.r);
    m_list->setScrollBarEnabled(false);
    EXPECT_EQ(m_list->getScrollBar(), nullptr);
}

TEST_F(WidgetScrollViewTest, ContentOutsideTheWindowIsClipped) {
    auto shot = m_renderer->screenshot(*m_scene);
    // Rows reach past the window's bottom edge (y 100); screenshot rows run top to bottom.
    const engine::Color4B inside = pixel(shot, 300, 1024 - 150);
    // With the list at its top, row 3 covers y 5 to 95, so without clipping this point, 10 below
    // the window, would be red.
    const engine::Color4B below = pixel(shot, 300, 1024 - 90);
    EXPECT_EQ(inside.r, 200);
    EXPECT_EQ(below.r, 0);
}

}  // namespace
