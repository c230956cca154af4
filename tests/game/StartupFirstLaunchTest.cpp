/*
 * Drives one fresh launch by simulated time and touches, and checks after each step which scene or
 * window is up. The order matters, because each stage opens the next: splash, loading bar, title,
 * prologue, tutorial window, arrow. The advances add up from launch, so a change to one of them
 * moves every later check.
 */
#include "engine/media/MenuItem.h"
#include "shell/TitleScene.h"
#include "tests/shell/StartupFixture.h"

// A first launch as a player sees it: the splash, the loading bar, the title with the prologue, the
// tutorial window and the arrow on the start button.
TEST_F(StartupTest, FirstLaunchGoesThroughSplashAndLoadingToTheTitleAndPlaysThePrologue) {
    launch();
    m_driver.advance(1.4);
    EXPECT_EQ(screen(), "SplashScene");
    m_driver.advance(0.2);
    EXPECT_EQ(screen(), "LoadingScene") << "the splash fades into the loading screen after 1.5 s";
    // The clock stands at 1.6 s here and 7.4 s after this advance, about 5.9 s into the loading
    // screen. The next 0.4 s brings it to 7.8 s, past the six-second end of the bar.
    m_driver.advance(5.8);
    EXPECT_EQ(screen(), "LoadingScene") << "the bar still climbs";
    m_driver.advance(0.4);
    EXPECT_EQ(screen(), "TitleScene") << "about six seconds after the loading screen opened";
    m_driver.advance(0.5);

    engine::Node* story = child(TitleScene::kStoryTag);
    ASSERT_NE(story, nullptr) << "the prologue plays over the title";
    EXPECT_EQ(data()->getStory(0), 1) << "episode 1 is recorded as seen";
    EXPECT_EQ(m_driver.find("TutorialWindow"), nullptr) << "the tutorial waits for the prologue";

    // The text is kept as a string before the touch, so it can be compared with what the label
    // shows afterwards.
    const std::string firstLine = engine::Driver::text(m_driver.findAny("WordsLabel"));
    m_driver.tapAt(engine::Vec2(384, 700));
    const std::string secondLine = engine::Driver::text(m_driver.findAny("WordsLabel"));
    EXPECT_NE(firstLine, secondLine) << "a touch shows the next line";
    m_driver.tapAt(engine::Vec2(384, 700));
    EXPECT_NE(engine::Driver::text(m_driver.findAny("WordsLabel")), secondLine);

    // Skipping must end the whole episode, because the tutorial window opens after the prologue
    // has gone.
    ASSERT_TRUE(m_driver.tap("SkipBtn"));
    m_driver.advance(0.2);
    EXPECT_EQ(child(TitleScene::kStoryTag), nullptr) << "the skip button ends the episode";
    ASSERT_NE(m_driver.find("TutorialWindow"), nullptr);
    EXPECT_EQ(engine::Driver::text(m_driver.find("TutorialLabel")), TitleScene::kTutorialText0);

    ASSERT_TRUE(m_driver.tap("OkBtn"));
    m_driver.step();
    EXPECT_EQ(m_driver.find("TutorialWindow"), nullptr);
    engine::Node* arrow = child(TitleScene::kArrowTag);
    ASSERT_NE(arrow, nullptr);
    const engine::Rect start = m_driver.findAny("GameBtn")->getWorldBoundingBox();
    const engine::Rect pointer = arrow->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(pointer.getMidX(), start.getMidX());
    EXPECT_FLOAT_EQ(pointer.getMinY(), start.getMaxY()) << "the arrow stands on the start button";
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u) << "and keeps blinking";
}
