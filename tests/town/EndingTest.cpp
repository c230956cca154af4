#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "DebtSceneFixture.h"
#include "town/CollectionScene.h"
#include "town/DebtScene.h"
#include "town/EndingLayer.h"
#include "town/ScenarioLayer.h"

namespace {

// The last repayment of the hard debt, the episode it unlocks, the credits that follow, and the memories
// that replay them.
class EndingTest : public TownScreenTest {
  protected:
    // Both debts all but repaid, every episode but the last seen, and the last 10,000 G in the purse.
    void showDebtBeforeTheLastPayment() {
        data()->addMoney(10000);
        data()->addRepaymentNormal(StoryProgress::kNormalDebt);
        data()->addRepaymentHard(StoryProgress::kHardDebt - 10000);
        seeEpisodes(ScenarioLayer::kEpisodeCount - 1);
        data()->save();
        show(DebtScene::createScene());
    }
    void payTheLast10000() {
        tap("UpBtn4");
        tap("OkBtn");
    }
    EndingLayer* ending() const { return dynamic_cast<EndingLayer*>(child(EndingLayer::kTag)); }
    std::string storyTitle() const {
        auto* story = dynamic_cast<ScenarioLayer*>(child(ScenarioLayer::kTag));
        return story ? engine::Driver::text(story->getChildByTag(ScenarioLayer::kTitleTag)) : "";
    }
    // Pays the last amount, quits (killed) during the last episode or the credits, and comes back.
    void quitAndComeBack(bool duringCredits) {
        showDebtBeforeTheLastPayment();
        payTheLast10000();
        if (duringCredits) {
            skipStory();
            ASSERT_NE(ending(), nullptr);
            wait(1.0);
        }
        reloaded();
        show(DebtScene::createScene());
        ASSERT_NE(ending(), nullptr) << "the credits are owed, not the episode again";
        tap("SkipBtn");
        wait(0.3);
        ASSERT_EQ(screen(), "TitleScene");
        EXPECT_TRUE(reloaded()->isEndingSeen());
        show(DebtScene::createScene());
        wait(1.0);
        EXPECT_EQ(child(EndingLayer::kTag), nullptr) << "once";
    }
    // The top of the screen in design points, and the bottom of the band the roll climbs through.
    static constexpr float kScreenTop = 1024.0f;
    static constexpr float kRollBandBottom = 1024.0f * 0.42f;
};

}  // namespace

TEST_F(EndingTest, TheLastEpisodeIsFollowedByTheCreditsAndThenTheTitle) {
    showDebtBeforeTheLastPayment();
    payTheLast10000();
    EXPECT_EQ(storyTitle(), "クイルモア") << "the last episode first";
    EXPECT_EQ(ending(), nullptr);
    skipStory();
    ASSERT_NE(ending(), nullptr) << "the credits follow the last episode";
    EXPECT_EQ(AudioManager::getInstance()->getNowBgm(), "bgm/ending.mp3") << "to the credits' own theme";
    wait(AudioManager::kFadeOutSeconds + 0.05f);
    EXPECT_EQ(audio().currentMusic(), "bgm/ending.mp3") << "once the debt music has faded out";
    EXPECT_EQ(text("CreditLine1"), "クイルモア");

    const float total = ending()->totalSeconds();
    wait(total / 2);
    EXPECT_EQ(screen(), "DebtScene") << "the roll takes its time";
    keepScreenshot("ending-roll");
    wait(total / 2 + 0.5);
    EXPECT_EQ(screen(), "TitleScene");
}

TEST_F(EndingTest, TheRollClimbsFromUnderTheScreenUntilItsLastLineIsGoneAndThenTheEndMarkStays) {
    showDebtBeforeTheLastPayment();
    payTheLast10000();
    skipStory();
    ASSERT_NE(ending(), nullptr);
    const int lines = static_cast<int>(EndingLayer::credits().size());
    engine::Node* first = find("CreditLine1");
    engine::Node* last = find("CreditLine" + std::to_string(lines));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_LT(first->getWorldBoundingBox().getMaxY(), kRollBandBottom) << "it starts below its band";
    EXPECT_EQ(find("EndMark")->getOpacity(), 0);

    wait(ending()->totalSeconds() - EndingLayer::kHoldSeconds);
    EXPECT_GT(last->getWorldBoundingBox().getMinY(), kScreenTop) << "every line has gone by";
    EXPECT_EQ(find("EndMark")->getOpacity(), 255);
    EXPECT_EQ(text("EndMark"), "〜おしまい〜");
    keepScreenshot("ending-end");
    EXPECT_EQ(screen(), "DebtScene");
}

// The figures on the hill and the skip button stay as they are while the roll climbs over the band above.
TEST_F(EndingTest, TheRollNeverPassesOverTheFiguresOrTheSkipButton) {
    showDebtBeforeTheLastPayment();
    payTheLast10000();
    skipStory();
    ASSERT_NE(ending(), nullptr);
    wait(2.0);  // the picture has faded in
    const engine::RgbaImage early = renderer().screenshot(*director()->getRunningScene());
    wait(ending()->totalSeconds() / 3);
    const engine::RgbaImage later = renderer().screenshot(*director()->getRunningScene());
    keepScreenshot("ending-band");
    ASSERT_EQ(early.width, later.width);
    ASSERT_EQ(early.height, later.height);
    const std::size_t row = early.width * 4;
    // Image rows run top down; the band's edge row may be partly inside it.
    const std::size_t bandEdge = (static_cast<std::size_t>(early.height - kRollBandBottom) + 1) * row;
    const auto lowerEarly = std::vector<std::uint8_t>(early.pixels.begin() + bandEdge, early.pixels.end());
    const auto lowerLater = std::vector<std::uint8_t>(later.pixels.begin() + bandEdge, later.pixels.end());
    EXPECT_TRUE(lowerEarly == lowerLater) << "a credit line passed under the band";
    EXPECT_FALSE(std::equal(early.pixels.begin(), early.pixels.begin() + bandEdge, later.pixels.begin()))
        << "the roll climbs in the band";
}

TEST_F(EndingTest, SkippingTheCreditsGoesStraightToTheTitle) {
    showDebtBeforeTheLastPayment();
    payTheLast10000();
    skipStory();
    ASSERT_NE(ending(), nullptr);
    tap("SkipBtn");
    wait(0.3);
    EXPECT_EQ(screen(), "TitleScene");
}

TEST_F(EndingTest, TheCreditsArePlayedOnceAndTheirMarkIsSaved) {
    showDebtBeforeTheLastPayment();
    payTheLast10000();
    skipStory();
    tap("SkipBtn");
    wait(0.3);
    ASSERT_EQ(screen(), "TitleScene");
    EXPECT_TRUE(reloaded()->isStory(ScenarioLayer::kEpisodeCount - 1));
    EXPECT_TRUE(reloaded()->isEndingSeen());

    show(DebtScene::createScene());
    wait(2.0);
    EXPECT_EQ(child(EndingLayer::kTag), nullptr) << "a later visit plays nothing";
    EXPECT_EQ(screen(), "DebtScene");
}

// A quit during the last episode or the credits used to lose the credits for good, though the memories
// listed them as seen.
TEST_F(EndingTest, CreditsCutShortByAQuitDuringTheLastEpisodeArePlayedOnTheNextVisitOnce) {
    quitAndComeBack(false);
}

TEST_F(EndingTest, CreditsCutShortByAQuitDuringThemArePlayedOnTheNextVisitOnce) {
    quitAndComeBack(true);
}

TEST_F(EndingTest, AnEarlierEpisodeIsNotFollowedByTheCredits) {
    data()->addMoney(StoryProgress::kNormalDebt);
    seeEpisodes(ScenarioLayer::kEpisodeCount - 2);
    data()->addRepaymentNormal(StoryProgress::kNormalDebt - 10000);
    data()->save();
    show(DebtScene::createScene());
    payTheLast10000();
    EXPECT_EQ(storyTitle(), "1億G返済した！！");
    skipStory();
    wait(1.0);
    EXPECT_EQ(child(EndingLayer::kTag), nullptr);
    EXPECT_EQ(screen(), "DebtScene");
}

TEST_F(EndingTest, TheMemoriesReplayTheCreditsOnceTheLastEpisodeHasBeenSeen) {
    struct Case {
        int seen;
        bool listed;
    };
    for (const Case c : {Case{10, false}, Case{11, true}}) {
        SCOPED_TRACE(c.seen);
        DataManager::resetInstance();
        data()->load();
        seeEpisodes(c.seen);
        data()->save();
        show(CollectionScene::createScene());
        EXPECT_EQ(m_driver.findAny("EndingBtn") != nullptr, c.listed);
    }
    // Scrolled to the bottom, the ending's bar is the last one, under the last episode's.
    const engine::Rect lastEpisode = m_driver.findAny("EpisodeBar11")->getBoundingBox();
    const engine::Rect endingBar = m_driver.findAny("EndingBar")->getBoundingBox();
    EXPECT_FLOAT_EQ(endingBar.getMaxY(), lastEpisode.getMinY());
    EXPECT_EQ(text("EndingLabel"), CollectionScene::kEndingTitle);

    const std::string before = savedFile("data.plist");
    engine::Node* press = m_driver.findAny("EndingBtn");
    auto* scroll = dynamic_cast<engine::ScrollView*>(child(CollectionScene::kScrollViewTag));
    scroll->jumpToBottom();
    m_driver.step();
    m_driver.tap(press);
    ASSERT_NE(ending(), nullptr);
    EXPECT_EQ(AudioManager::getInstance()->getNowBgm(), EndingLayer::kMusic);
    wait(ending()->totalSeconds() + 0.5);
    EXPECT_EQ(child(EndingLayer::kTag), nullptr);
    EXPECT_EQ(screen(), "CollectionScene") << "a replay comes back to the memories";
    EXPECT_EQ(AudioManager::getInstance()->getNowBgm(), "bgm/debt.mp3") << "and to their music";
    EXPECT_EQ(savedFile("data.plist"), before);
}
