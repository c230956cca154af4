/*
 * Exercises the memories screen by opening it over a save with a chosen number of episodes seen,
 * then reading its nodes and sending it touches. The first test compares title tables without a
 * screen; the others use a fixture that marks episodes, saves and shows the scene. Bar positions
 * and the scroll range are checked against the header and the 768 by 1024 design size. The touch
 * tests then follow a tap or a drag through the list to the story player, or to its absence.
 */
#include <gmock/gmock.h>

#include "DebtSceneFixture.h"
#include "engine/media/ScrollView.h"
#include "town/CollectionScene.h"
#include "town/DebtScene.h"
#include "town/ScenarioLayer.h"

using Direction = engine::ScrollView::Direction;

namespace {

class CollectionSceneTest : public TownScreenTest {
  protected:
    // Saves before the scene opens, so data.plist already exists as a baseline for a test that
    // compares the file later. Episodes are added to those already marked, never unmarked.
    void showMemories(int episodesSeen) {
        seeEpisodes(episodesSeen);
        data()->save();
        show(CollectionScene::createScene());
    }
    // Null while another screen is running, because mainLayer() looks up the layer by the running
    // screen's name and the cast rejects other types.
    CollectionScene* memories() const { return dynamic_cast<CollectionScene*>(mainLayer()); }
    engine::ScrollView* list() const {
        return dynamic_cast<engine::ScrollView*>(child(CollectionScene::kScrollViewTag));
    }
    // Goes by the number in the node's name, not by position. An episode without a label is
    // skipped, so a missing one makes the result shorter instead of leaving an empty entry.
    std::vector<std::string> titles() const {
        std::vector<std::string> shown;
        for (int episode = 1; episode <= 11; ++episode) {
            engine::Node* label = m_driver.findAny("EpisodeLabel" + std::to_string(episode));
            if (label != nullptr) shown.push_back(engine::Driver::text(label));
        }
        return shown;
    }
    std::string storyTitle() const {
        engine::Node* story = child(CollectionScene::kStoryTag);
        return story ? engine::Driver::text(story->getChildByTag(ScenarioLayer::kTitleTag)) : "";
    }
    float listY() const { return list()->getInnerContainerPosition().y; }
};

}  // namespace

TEST(CollectionSceneNames, TheTitlesAreTheStoryPlayersOwn) {
    // The bound comes from CollectionScene's table, so ScenarioLayer's must hold at least as many
    // titles.
    for (std::size_t i = 0; i < CollectionScene::SCENARIO_NAME.size(); ++i)
        EXPECT_STREQ(CollectionScene::SCENARIO_NAME[i], ScenarioLayer::SCENARIO_NAME[i]) << i;
}

TEST_F(CollectionSceneTest, TheScreenShowsItsHeaderAndReportsItself) {
    showMemories(2);
    EXPECT_EQ(screen(), "CollectionScene");
    EXPECT_EQ(text("TitleLabel"), "思い出の数々");
    EXPECT_EQ(audio().currentMusic(), "bgm/debt.mp3");
    EXPECT_TRUE(contains(activityCalls(), "\"CollectionScene\""));
    for (int tag : {68, 69, 70, 75, 76, 77, 78}) EXPECT_NE(child(tag), nullptr) << tag;
    EXPECT_NE(list()->getChildByTag(CollectionScene::kContentTag), nullptr);
    const engine::Rect header = find("Header")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(header.getMaxY(), 1024);
    EXPECT_FLOAT_EQ(list()->getWorldBoundingBox().getMaxY(), header.getMinY())
        << "the list starts under the header";
    // The list ends 110 above the bottom of the screen. With the 834 points used in the next test,
    // the header comes to 80: 1024 - 80 - 110 = 834.
    EXPECT_FLOAT_EQ(list()->getContentSize().height, 1024 - header.size.height - 110);
    EXPECT_FLOAT_EQ(list()->getContentSize().width, 768);
    EXPECT_FALSE(list()->isBounceEnabled());
}

TEST_F(CollectionSceneTest, OnlySeenEpisodesAreListedInOrderAndFewDoNotScroll) {
    struct Case {
        int seen;
        Direction direction;
    };
    // Bars are 110 high: 7 bars and the top gap fit the 834 points left free, 8 do not.
    const Case cases[] = {{0, Direction::NONE},
                          {3, Direction::NONE},
                          {7, Direction::NONE},
                          {8, Direction::VERTICAL},
                          {11, Direction::VERTICAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        // The reload reads back what the previous case saved, and episodes are only ever added, so
        // the cases must stay in rising order of seen.
        DataManager::resetInstance();
        data()->load();
        showMemories(c.seen);
        EXPECT_EQ(memories()->getScrollDirection(), c.direction);
        EXPECT_EQ(list()->getDirection(), c.direction);
        const std::vector<std::string> expected(CollectionScene::SCENARIO_NAME.begin(),
                                                CollectionScene::SCENARIO_NAME.begin() + c.seen);
        EXPECT_EQ(titles(), expected);
        // With nothing seen there is no bar to measure. The fallback height does not affect the
        // result, since it is multiplied by zero bars.
        const float barHeight = c.seen > 0 ? find("EpisodeBar1")->getContentSize().height : 110;
        // The last episode brings the ending's bar with it.
        const int bars = c.seen + (c.seen == 11 ? 1 : 0);
        // The content is never smaller than the view: 7 bars need 7 * 110 + 20 = 790 and get 834.
        // Eleven episodes make 12 bars, or 1340.
        EXPECT_FLOAT_EQ(list()->getInnerContainerSize().height,
                        std::max(barHeight * bars + 20, 1024.0f - 190));
    }
}

TEST_F(CollectionSceneTest, TheFirstBarHangsUnderTheTopOfTheList) {
    showMemories(3);
    const engine::Rect first = find("EpisodeBar1")->getWorldBoundingBox();
    const engine::Rect second = find("EpisodeBar2")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(first.getMaxY(), list()->getWorldBoundingBox().getMaxY() - 20);
    EXPECT_FLOAT_EQ(second.getMaxY(), first.getMinY());
    EXPECT_FLOAT_EQ(first.getMidX(), 384);
    EXPECT_FLOAT_EQ(find("EpisodeLabel1")->getWorldBoundingBox().getMidY(), first.getMidY());
    EXPECT_FLOAT_EQ(find("EpisodeBtn1")->getWorldBoundingBox().getMidY(), first.getMidY());
    keepScreenshot("memories");
}

TEST_F(CollectionSceneTest, TappingABarReplaysItsEpisodeAndChangesNothingSaved) {
    showMemories(4);
    const std::string before = savedFile("data.plist");
    audio().clearEvents();
    tap("EpisodeBtn3");
    EXPECT_EQ(storyTitle(), "5万G返済した！");
    EXPECT_EQ(effects().front(), "se/click.mp3");
    keepScreenshot("memories-replay");
    // The button is still found under the player, but the touch sent to its place must not reach
    // it. A second replay would change the title to episode 1's.
    tap("EpisodeBtn1");
    EXPECT_EQ(storyTitle(), "5万G返済した！") << "the player swallows touches meant for the list";
    skipStory();
    EXPECT_EQ(child(CollectionScene::kStoryTag), nullptr);
    EXPECT_EQ(data()->getStoryNum(), 4);
    EXPECT_EQ(savedFile("data.plist"), before);

    // Nothing has been repaid here, so the label shows the whole threshold of episode 5. Had the
    // replay altered the progress, another episode's sum would appear.
    show(DebtScene::createScene());
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:500,000G") << "episode 5 is still the next one";
}

TEST_F(CollectionSceneTest, ADragThatMovesTheListOpensNothing) {
    showMemories(11);
    const float top = listY();
    const engine::Vec2 start = engine::Driver::centreOf(find("EpisodeBtn2"));
    m_driver.drag(start, start + engine::Vec2(0, 120), 0.3);
    wait(1.0);
    EXPECT_GE(listY() - top, 5.0f) << "the list followed the finger";
    EXPECT_EQ(child(CollectionScene::kStoryTag), nullptr);

    // The centre is measured again because the list has moved since the first drag.
    const engine::Vec2 again = engine::Driver::centreOf(find("EpisodeBtn6"));
    m_driver.drag(again, again + engine::Vec2(0, 3), 0.1);
    EXPECT_EQ(storyTitle(), "100万G返済した！") << "a slip of the finger is still a tap";
}

TEST_F(CollectionSceneTest, BarsScrolledUnderTheHeaderCannotBeTapped) {
    showMemories(11);
    const engine::Vec2 start = engine::Driver::centreOf(find("EpisodeBtn3"));
    // Bar 2 starts 130 below the top of the list. Scrolled by the full 200 it begins 70 above it,
    // behind the middle of the header, which is where the tap goes.
    m_driver.drag(start, start + engine::Vec2(0, 200), 0.5);
    wait(1.0);
    const engine::Rect header = find("Header")->getWorldBoundingBox();
    m_driver.tapAt(engine::Vec2(700, header.getMidY()));
    m_driver.step();
    EXPECT_EQ(child(CollectionScene::kStoryTag), nullptr);
    EXPECT_EQ(screen(), "CollectionScene");
    keepScreenshot("memories-scrolled");
}

TEST_F(CollectionSceneTest, TheBackButtonReturnsToTheDebtScreen) {
    showMemories(1);
    // Drops the sounds of opening the screen, so that the first recorded effect is the button's.
    audio().clearEvents();
    tap("BackBtn");
    m_driver.step();
    EXPECT_EQ(screen(), "DebtScene");
    EXPECT_EQ(effects().front(), "se/click.mp3");
}
