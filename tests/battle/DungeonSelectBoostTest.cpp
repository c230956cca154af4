/*
 * Checks the two timed boosts of the dungeon screen, running the shared tests once for experience
 * and once for money from a table of cases. A test stocks an item, opens the screen, taps through
 * the boost window and moves the clock on, then compares labels, music, the run's flags and the
 * save data. Video rewards arrive either by watching a video or by calling the native callback
 * directly. The closing tests cover both boosts together, a boost already running, and rewards
 * that arrive on another window.
 */
#include <gtest/gtest.h>

#include "DungeonSelectFixture.h"
#include "engine/media/MenuItemImage.h"
#include "state/ItemManager.h"

using Lines = std::vector<std::string>;

namespace {

// The item number does double duty: it is the stock to count, and the tests compare it with 3 to
// choose between the experience and money calls.
struct BoostCase {
    const char* button;
    int item;
    const char* label;
    const char* descript;
    const char* screen;
    const char* video;
};

// Item 3 is the experience boost. The label, description, screen name and video must all belong to
// the same boost, as a mix-up between the two windows is what these cases would expose.
const BoostCase kExp{"ExpBtn",
                     3,
                     "ExpBoostTimeLabel",
                     "短い動画を見てくれたら経験値が5分間1.5倍になるアイテムが必ず1つもらえちゃう",
                     "DungeonSelect_ExpBoostWindow",
                     "UnityAds:expBoost"};
// The same fields for item 4, with the money texts and video.
const BoostCase kMoney{"MoneyBtn",
                       4,
                       "MoneyBoostTimeLabel",
                       "短い動画を見てくれたらお金が5分間1.5倍になるアイテムが必ず1つもらえちゃう",
                       "DungeonSelect_MoneyBoostWindow",
                       "UnityAds:moneyBoost"};

}  // namespace

// The boost lives in two places: runFlag reads the current run, which is what a battle goes by for
// its music, and running reads the save data. Starting a boost must set both.
class DungeonSelectBoostTest : public DungeonSelectTest, public ::testing::WithParamInterface<BoostCase> {
  protected:
    bool runFlag() const { return GetParam().item == 3 ? run()->getIsExpBoost() : run()->getIsMoneyBoost(); }
    bool running() const { return GetParam().item == 3 ? data()->isExpBoost() : data()->isMoneyBoost(); }
};

TEST_P(DungeonSelectBoostTest, TheWindowShowsTheItemAndItsStock) {
    const BoostCase& c = GetParam();
    data()->addItem(c.item, 2);
    open();
    // Discards the calls made while the screen opened, so the window's own screen report is what
    // gets checked.
    activityCalls();
    tap(c.button);
    EXPECT_TRUE(called(activityCalls(), c.screen));
    EXPECT_EQ(effectCount("se/click.mp3"), 1);
    engine::Node* window = screen()->getChildByTag(DungeonSelectScene::kModalTag);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text("WindowTitle"), ItemManager::getItemName(c.item));
    EXPECT_EQ(text("NumLabel"), "所持数:2");
    EXPECT_EQ(text("Descript"), c.descript);
    EXPECT_EQ(find("Border")->getChildByName("ItemPicture")->describe().picture,
              ItemManager::getItemFileName(c.item));
    // The video refresh finds these directly on the window.
    EXPECT_NE(window->getChildByName("NumLabel"), nullptr);
    // An assertion and not an expectation, because the next line reads through this pointer.
    ASSERT_NE(window->getChildByName("Menu"), nullptr);
    EXPECT_NE(window->getChildByName("Menu")->getChildByName("OkBtn"), nullptr);
    EXPECT_NE(window->getChildByName("MovieMenu"), nullptr);
    EXPECT_TRUE(engine::Driver::isEnabled(find("OkBtn")));
}

// The boost lasts 300 seconds from kNow. After 1 second the label reads 4:59, after 60 it reads
// 4:00 and after 300 it reads 0:00 with the boost still on; second 301 ends it, clears the flag
// and brings the title music back.
TEST_P(DungeonSelectBoostTest, UsingTheItemStartsTheBoostAndItsCountdown) {
    const BoostCase& c = GetParam();
    data()->addItem(c.item, 2);
    open();
    tap(c.button);
    tap("OkBtn");
    EXPECT_EQ(screen()->getChildByTag(DungeonSelectScene::kModalTag), nullptr);
    EXPECT_EQ(music(), "bgm/boost.mp3");
    EXPECT_TRUE(runFlag());
    EXPECT_TRUE(running());
    EXPECT_EQ(text(c.label), "5:00");
    const engine::Rect button = find(c.button)->getBoundingBox();
    EXPECT_FLOAT_EQ(find(c.label)->getBoundingBox().getMinY(), button.getMinY());
    // Loading afresh shows that the spent item, 2 down to 1, and the start time were both saved
    // when the boost began.
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getItemNum(c.item), 1);
    EXPECT_EQ(c.item == 3 ? data()->getExpBoostTime() : data()->getMoneyBoostTime(), kNow);

    passSeconds(1);
    EXPECT_EQ(text(c.label), "4:59");
    passSeconds(59);
    EXPECT_EQ(text(c.label), "4:00");
    // A running boost cannot be started again.
    tap(c.button);
    EXPECT_FALSE(engine::Driver::isEnabled(find("OkBtn")));
    tap("CloseBtn");
    // With the 60 seconds already passed this makes exactly 300, the last second at which the
    // label still shows.
    passSeconds(240);
    EXPECT_EQ(text(c.label), "0:00");
    passSeconds(1);
    EXPECT_FALSE(runFlag());
    EXPECT_EQ(music(), "bgm/title.mp3");
    // The label goes a moment after the boost ends, so its removal is checked after a short wait.
    wait(0.2);
    EXPECT_EQ(m_driver.findAny(c.label), nullptr);
}

TEST_P(DungeonSelectBoostTest, WithNoStockAndNoVideoTheUseButtonIsGrayAndThereIsNoVideoButton) {
    const BoostCase& c = GetParam();
    // Set before the window opens, because the layout depends on it: with no video on offer the
    // use button takes the centre and the video menu is not built at all.
    platform::DesktopActivity::getInstance().setVideosAvailable(false);
    open();
    tap(c.button);
    EXPECT_EQ(text("NumLabel"), "所持数:0");
    engine::Node* ok = find("OkBtn");
    EXPECT_FALSE(engine::Driver::isEnabled(ok));
    EXPECT_EQ(engine::Driver::tint(ok), engine::MenuItemImage::kPressedTint);
    EXPECT_FLOAT_EQ(engine::Driver::centreOf(ok).x, kWidth / 2.0f);
    EXPECT_EQ(m_driver.findAny("MovieMenu"), nullptr);
    EXPECT_EQ(m_driver.findAny("MovieBtn"), nullptr);
    // A press on the gray button must neither start a boost nor close the window.
    tap("OkBtn");
    EXPECT_FALSE(running());
    EXPECT_NE(screen()->getChildByTag(DungeonSelectScene::kModalTag), nullptr);
}

TEST_P(DungeonSelectBoostTest, AWatchedVideoGrantsTheItemAndReadiesTheUseButton) {
    const BoostCase& c = GetParam();
    open();
    tap(c.button);
    engine::Node* ok = find("OkBtn");
    engine::Node* movie = find("MovieBtn");
    ASSERT_NE(movie, nullptr);
    // With a video on offer the two buttons share the row, the video left of the centre and the
    // use button right of it, 14 apart.
    EXPECT_LT(movie->getBoundingBox().getMaxX(), kWidth / 2.0f);
    EXPECT_GT(ok->getBoundingBox().getMinX(), kWidth / 2.0f);
    EXPECT_FLOAT_EQ(ok->getBoundingBox().getMinX() - movie->getBoundingBox().getMaxX(), 14.0f);
    tap("MovieBtn");
    EXPECT_EQ(platform::DesktopActivity::getInstance().playingVideo(), c.video);
    // Waits out the whole video and a little more, since the reward comes at its end.
    wait(platform::DesktopActivity::kDefaultVideoSeconds + 0.5);
    EXPECT_EQ(text("NumLabel"), "所持数:1");
    // The pointer was taken before the video, so this also shows that the open window is updated
    // in place. The use button moves to the centre and the video menu is hidden, not removed.
    EXPECT_TRUE(engine::Driver::isEnabled(ok));
    EXPECT_FLOAT_EQ(engine::Driver::centreOf(ok).x, kWidth / 2.0f);
    EXPECT_FALSE(engine::Driver::isVisible(m_driver.findAny("MovieMenu")));
    // The cool-down now holds back the next video.
    tap("CloseBtn");
    tap(c.button);
    // The reopened window is built during the cool-down and so has no video button, while the item
    // already won can still be used.
    EXPECT_EQ(m_driver.findAny("MovieBtn"), nullptr);
    tap("OkBtn");
    EXPECT_TRUE(running());
}

// Both rewards can arrive while either window is open. In the experience window a money reward
// raises item 4 from 0 to 1, but the label, button and layout must go on following item 3, which
// is still 0.
TEST_P(DungeonSelectBoostTest, TheOtherBoostsRewardLeavesThisWindowAlone) {
    const BoostCase& c = GetParam();
    const BoostCase& other = c.item == 3 ? kMoney : kExp;
    open();
    tap(c.button);
    engine::Node* ok = find("OkBtn");
    // Remembered because a reward for this window would move the button to the centre; an
    // unchanged x shows that no such refresh took place.
    const engine::Vec2 okAt = engine::Driver::centreOf(ok);
    platform::ActivityBridge::getInstance().callNativeMethod(c.item == 3 ? "updateMoneyNum" : "updateExpNum");
    EXPECT_EQ(data()->getItemNum(other.item), 1) << "the other boost's item is granted all the same";
    EXPECT_EQ(text("NumLabel"), "所持数:0") << "this window counts its own item";
    EXPECT_FALSE(engine::Driver::isEnabled(ok)) << "an empty stock stays unusable";
    EXPECT_EQ(engine::Driver::tint(ok), engine::MenuItemImage::kPressedTint);
    EXPECT_FLOAT_EQ(engine::Driver::centreOf(ok).x, okAt.x);
    EXPECT_TRUE(engine::Driver::isVisible(find("MovieMenu")));
    tap("OkBtn");
    EXPECT_FALSE(running()) << "no free boost";
    EXPECT_EQ(data()->getItemNum(other.item), 1);
    ASSERT_NE(screen()->getChildByTag(DungeonSelectScene::kModalTag), nullptr);

    // Its own reward still arrives while the other one's is in.
    platform::ActivityBridge::getInstance().callNativeMethod(c.item == 3 ? "updateExpNum" : "updateMoneyNum");
    EXPECT_EQ(text("NumLabel"), "所持数:1");
    EXPECT_TRUE(engine::Driver::isEnabled(ok));
}

// Using the one item leaves 0 and the reward brings it back to 1, yet stock is not enough: a
// running boost keeps the button disabled. Otherwise a press would spend the item and restart the
// time.
TEST_P(DungeonSelectBoostTest, ARewardWhileTheBoostRunsKeepsItsUseButtonInert) {
    const BoostCase& c = GetParam();
    data()->addItem(c.item, 1);
    open();
    tap(c.button);
    tap("OkBtn");
    passSeconds(30);
    tap(c.button);
    platform::ActivityBridge::getInstance().callNativeMethod(c.item == 3 ? "updateExpNum" : "updateMoneyNum");
    EXPECT_EQ(text("NumLabel"), "所持数:1");
    engine::Node* ok = find("OkBtn");
    EXPECT_FALSE(engine::Driver::isEnabled(ok));
    EXPECT_EQ(engine::Driver::tint(ok), engine::MenuItemImage::kPressedTint);
    EXPECT_FLOAT_EQ(engine::Driver::centreOf(ok).x, kWidth / 2.0f);
    EXPECT_FALSE(engine::Driver::isVisible(m_driver.findAny("MovieMenu")));
    tap("OkBtn");
    EXPECT_NE(screen()->getChildByTag(DungeonSelectScene::kModalTag), nullptr) << "the press did nothing";
    EXPECT_EQ(data()->getItemNum(c.item), 1) << "no item spent on a running boost";
    EXPECT_EQ(c.item == 3 ? data()->getExpBoostTime() : data()->getMoneyBoostTime(), kNow)
        << "the boost keeps the minutes it had";
    // The 30 seconds before the reward and this one make 31, so 5:00 has become 4:29. A restarted
    // boost would read 4:59.
    passSeconds(1);
    EXPECT_EQ(text(c.label), "4:29");
}

INSTANTIATE_TEST_SUITE_P(Boosts, DungeonSelectBoostTest, ::testing::Values(kExp, kMoney),
                         [](const ::testing::TestParamInfo<BoostCase>& test) {
                             // Names the cases Exp and Money in the test output in place of bare
                             // indexes.
                             return std::string(test.param.item == 3 ? "Exp" : "Money");
                         });

// The boosts start 10 seconds apart. After 291 more, experience has run 301 seconds and is over,
// while money has run 291 and shows 0:09. The music is shared, so it may go back to the title
// track just when the second boost ends too.
TEST_F(DungeonSelectTest, WhenTheExpBoostEndsWhileTheGoldBoostRunsTheBoostMusicKeepsPlaying) {
    data()->addItem(3, 1);
    data()->addItem(4, 1);
    open();
    tap("ExpBtn");
    tap("OkBtn");
    passSeconds(10);
    tap("MoneyBtn");
    tap("OkBtn");
    EXPECT_EQ(text("ExpBoostTimeLabel"), "4:50");
    EXPECT_EQ(text("MoneyBoostTimeLabel"), "5:00");
    passSeconds(291);
    EXPECT_FALSE(run()->getIsExpBoost());
    EXPECT_TRUE(run()->getIsMoneyBoost());
    EXPECT_EQ(music(), "bgm/boost.mp3");
    wait(0.2);
    EXPECT_EQ(m_driver.findAny("ExpBoostTimeLabel"), nullptr);
    EXPECT_EQ(text("MoneyBoostTimeLabel"), "0:09");
    // Takes the money boost to 301 seconds, one past its end.
    passSeconds(10);
    EXPECT_EQ(music(), "bgm/title.mp3");
}

// The countdown comes from the saved start time, not from when the screen opened: 300 less 125
// leaves 175 seconds, or 2:55. The clock must move after the start time is set and before open.
TEST_F(DungeonSelectTest, ABoostStartedEarlierCountsDownWhenTheScreenOpens) {
    data()->addItem(4, 1);
    data()->useItem(4, 1);
    data()->setMoneyBoostTime();
    platform::Clock::advance(125);
    open();
    EXPECT_EQ(text("MoneyBoostTimeLabel"), "2:55");
    EXPECT_EQ(m_driver.findAny("ExpBoostTimeLabel"), nullptr);
}

// The dungeon window has an OkBtn of its own, so a refresh that went by that name alone would move
// the wrong button. The item must still be granted.
TEST_F(DungeonSelectTest, AVideoRewardOnAnotherWindowChangesNothingOnScreen) {
    open();
    tap("DungeonBtn0");
    ASSERT_NE(find("OkBtn"), nullptr);
    const engine::Vec2 okAt = engine::Driver::centreOf(find("OkBtn"));
    platform::ActivityBridge::getInstance().callNativeMethod("updateExpNum");
    EXPECT_EQ(data()->getItemNum(3), 1);
    EXPECT_NE(find("DungeonWindow"), nullptr);
    EXPECT_FLOAT_EQ(engine::Driver::centreOf(find("OkBtn")).x, okAt.x);
}

// Stock is held for experience alone, so one test sees both states: the first window's button in
// full colour and, after that boost has started, the money window's button in gray.
TEST_F(DungeonSelectTest, TheBoostWindowShowsItsItemAndGraysAUseButtonWithoutStock) {
    data()->addItem(3, 2);
    open();
    tap("ExpBtn");
    const PictureProbe exp = look("dselect-boost");
    exp.expectShows("ItemPicture", {"ItemIcon/exp_boost.png"}, {"ItemIcon/money_boost.png"});
    exp.expectShows("OkBtn", {"DungeonSelect/use_btn.png"},
                    {"DungeonSelect/use_btn.png", PictureProbe::kGray});
    // Starting the boost also closes the window, which clears the way to the money button.
    tap("OkBtn");
    tap("MoneyBtn");
    const PictureProbe money = look("dselect-boost-running");
    money.expectShows("ItemPicture", {"ItemIcon/money_boost.png"}, {"ItemIcon/exp_boost.png"});
    money.expectShows("OkBtn", {"DungeonSelect/use_btn.png", PictureProbe::kGray},
                      {"DungeonSelect/use_btn.png"});
}
