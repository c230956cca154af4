/*
 * Plays whole visits to the result screen the way a player does, by tapping buttons and letting
 * game time pass, then reads labels, tints, sounds and activity calls. A visit starts with
 * startResult or startWith, which deal the run list over the boxes. Opening a box spends a key,
 * flips it and grows a reward window, and that window must be closed before the footer or a
 * follow-up window can be used. Where a test cares which reward it gets, it finds the box by its
 * content, because the dealing order varies. Checks on saved progress drop the DataManager
 * instance and load again, so they read the disk and not memory.
 */
#include <algorithm>
#include <set>

#include "ResultSceneFixture.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Sprite.h"
#include "kit/CloseLayer.h"

namespace {

// Adds the tutorial ending shared by the step 2 tests. It expects the reward window to be closed
// already and leaves the screen with the title button still to be tapped.
class ResultFlowTest : public ResultSceneTest {
  protected:
    // What follows a reward window at tutorial step 2: the two lesson windows, each closed by its OK, the
    // dungeon button shut and the arrow over the title button.
    void followTheLessonAfterTheReward() {
        EXPECT_EQ(text("TutorialText"), ResultScene::kTutorialResultText);
        EXPECT_FALSE(engine::Driver::isEnabled(find("DungeonBtn")));
        tap("TutorialOkBtn");
        EXPECT_EQ(text("TutorialText"), ResultScene::kTutorialResultText2);
        tap("TutorialOkBtn");
        // Closing the second lesson leaves no window, yet the dungeon button stays shut, so the
        // footer's way on is the title button under the arrow.
        EXPECT_FALSE(windowOpen());
        EXPECT_NE(m_driver.findAny("Arrow"), nullptr);
        EXPECT_FALSE(engine::Driver::isEnabled(find("DungeonBtn")));
    }
};

// One reward of each of three kinds, all different, so boxOf can tell them apart. The index here
// is the place in the run list, not the number of the box.
const std::vector<DropList> kThree = {ResultSceneTest::money(1000), ResultSceneTest::item(0, 1),
                                      ResultSceneTest::weapon(1, 0, 0)};

TEST_F(ResultFlowTest, AFreshSceneHoldsOneKeyAndOpeningABoxSpendsItAndHidesTheOtherBoxes) {
    startResult(kThree);
    EXPECT_EQ(text("KeyNumLabel"), "×1");
    EXPECT_EQ(text("TitleLabel"), "報酬受取");
    EXPECT_EQ(text("PromptLabel"), "宝箱を選んでください");
    EXPECT_EQ(engine::Driver::tint(find("FooterMenu")), engine::MenuItemImage::kPressedTint);
    // The footer is dark and disabled while a key is in hand; it opens below once the key is spent
    // and the reward shown.
    EXPECT_FALSE(engine::Driver::isEnabled(find("FooterMenu")));
    EXPECT_EQ(engine::AudioEngine::getInstance().currentMusic(), "bgm/win_treasurebox.mp3");

    tap(boxButton(1));
    EXPECT_EQ(text("KeyNumLabel"), "×0");
    // The pair of lookups tells hidden from removed: find no longer returns these buttons, while
    // findAny still sees them in the tree.
    for (int i : {0, 2}) {
        EXPECT_EQ(find(boxButton(i)), nullptr) << "box " << i << " can no longer be opened";
        EXPECT_NE(m_driver.findAny(boxButton(i)), nullptr) << "the closed box keeps its button's name";
    }
    EXPECT_EQ(m_driver.findAny(boxButton(1)), nullptr) << "the opened box's button is renamed";
    EXPECT_NE(m_driver.findAny("OpenTreasureBoxBtn01"), nullptr);
    EXPECT_EQ(effectCount("se/treasure_box.mp3"), 1);
    // Checked straight after the tap: the key is gone and the flip is running before any reward
    // window exists.
    EXPECT_NE(find("TreasureBox01")->getActionByTag(ResultScene::kOpenActionTag), nullptr);

    wait(kOpenSeconds);
    EXPECT_TRUE(windowOpen());
    EXPECT_EQ(effectCount("se/item_get.mp3"), 1);
    EXPECT_EQ(engine::Driver::tint(find("FooterMenu")), engine::Color3B::WHITE);
    EXPECT_TRUE(engine::Driver::isEnabled(find("FooterMenu")));
    // The cast is needed because isFlippedY belongs to Sprite, not to the node that find returns.
    auto* box = dynamic_cast<engine::Sprite*>(find("TreasureBox01"));
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getRotationY(), 0.0f);
    EXPECT_TRUE(box->isFlippedY()) << "the drawn icon is stored bottom-up";
    EXPECT_EQ(box->getContentSize(), engine::Size(170, 170)) << "the box now shows the reward icon";
}

TEST_F(ResultFlowTest, TheRewardWindowGrowsOutOfTheMiddleOfTheScreen) {
    startResult(kThree);
    tap(boxButton(0));
    wait(1.0);  // the flip's 0.8 s and half the growth
    const engine::Node* content = find("GetItemWindow/WindowContent");
    ASSERT_NE(content, nullptr);
    const float scale = content->getScale();
    // The bounds are wide because frames shift the exact moment; the checks below use the scale
    // that was read, not an assumed 0.5.
    ASSERT_GT(scale, 0.2f);
    ASSERT_LT(scale, 0.8f);
    const engine::Rect growing = find("WindowFrame")->getWorldBoundingBox();
    wait(0.4);
    ASSERT_FLOAT_EQ(content->getScale(), 1.0f);
    const engine::Rect grown = find("WindowFrame")->getWorldBoundingBox();
    const engine::Vec2 middle(kWidth / 2.0f, kHeight / 2.0f);
    // Scaling about the screen's middle shrinks each distance from it by the same factor. At scale
    // 0.5, a frame whose centre ends 40 above the middle is 20 above it now, at half its final
    // height.
    EXPECT_NEAR(growing.getMidX(), middle.x + scale * (grown.getMidX() - middle.x), 0.01);
    EXPECT_NEAR(growing.getMidY(), middle.y + scale * (grown.getMidY() - middle.y), 0.01);
    EXPECT_NEAR(growing.size.height, scale * grown.size.height, 0.01);
}

TEST_F(ResultFlowTest, ASecondPressDuringTheFlipIsIgnoredAndOtherBoxesStayPressable) {
    startResult(kThree);
    // The second key matters: with one key, the repeated press could be refused for lack of keys
    // and the other boxes would be hidden. The count runs 2, 1 after the tap, still 1 after the
    // repeat, then 0.
    result()->addKeyNum(1);
    tap(boxButton(0));
    wait(0.2);
    // Called directly, past the button, so that openTreasureBox itself has to refuse; 0.2 s falls
    // in the first 0.3 s of the flip.
    result()->openTreasureBox(0);
    EXPECT_EQ(text("KeyNumLabel"), "×1") << "the flipping box took one key only";
    EXPECT_NE(find(boxButton(2)), nullptr);
    tap(boxButton(2));
    EXPECT_EQ(text("KeyNumLabel"), "×0");
}

TEST_F(ResultFlowTest, EveryRunEntryLiesUnderExactlyOneBoxAndTheRunKeepsItsOrder) {
    const std::vector<DropList> run = {money(1), money(2), money(3)};
    std::set<std::vector<int>> orders;
    // Drops the fixture's seeded source for this test; SetUp installs a new one before the next.
    platform::Random::setSource(nullptr);
    for (int visit = 0; visit < 30; ++visit) {
        startResult(run);
        std::vector<DropList> boxes = result()->getBoxDrops();
        std::vector<int> order;
        // For money, no holds the amount, so 1, 2 and 3 serve as names for the entries.
        for (const DropList& drop : boxes) order.push_back(drop.no);
        // The order must be stored before the sort below, which erases it to check that nothing
        // was lost or doubled.
        orders.insert(order);
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    }
    // If the six orders are equally likely, 30 visits all agree with a chance of (1/6)^29, so a
    // chance failure is negligible.
    EXPECT_GT(orders.size(), 1u) << "repeated visits show different orders";
}

TEST_F(ResultFlowTest, WithMoreThanThreeEntriesThreeAreOnOfferAndAShortListNeverCrashes) {
    startResult({money(1), money(2), money(3), money(4), money(5)});
    // The list keeps its five entries although there are three boxes; boxOf therefore searches the
    // first kBoxCount entries alone.
    EXPECT_EQ(result()->getBoxDrops().size(), 5u);

    startResult({money(1), money(2)});
    // Two entries fill boxes 0 and 1, so box 2 is past the end. The count is 1 + 1 = 2 and must
    // stay there.
    result()->addKeyNum(1);
    result()->openTreasureBox(2);
    EXPECT_TRUE(logged("treasure box 2 has no reward"));
    EXPECT_EQ(text("KeyNumLabel"), "×2") << "an empty box takes no key";
}

TEST_F(ResultFlowTest, TheVideoKeyIsOfferedOnceAfterTheFirstBoxAndReArmsTheClosedBoxes) {
    startResult(kThree);
    EXPECT_EQ(m_driver.findAny("MovieBtn"), nullptr) << "no offer before the first box";
    // Remembered for the loop below, which expects this box to stay shut to taps and the other two
    // to work again.
    const int opened = boxOf(kThree[0]);
    openBoxOf(kThree[0]);
    ASSERT_NE(find("MovieBtn"), nullptr);
    EXPECT_EQ(text("MovieLabel"), "動画視聴で鍵を一つ増やす");
    tap("CloseBtn");
    // Called to empty the record, so the next reading holds just what the video button causes.
    activityCalls();

    tap("MovieBtn");
    EXPECT_TRUE(called(activityCalls(), "showAdfurikun"));
    // The video lasts 3 s; the extra half second lets its reward arrive.
    wait(3.5);
    EXPECT_EQ(text("KeyNumLabel"), "×1");
    EXPECT_EQ(find("MovieBtn"), nullptr);
    EXPECT_EQ(find("MovieLabel"), nullptr);
    EXPECT_FALSE(engine::Driver::isEnabled(find("FooterMenu")));
    EXPECT_EQ(engine::Driver::tint(find("FooterMenu")), engine::MenuItemImage::kPressedTint);
    for (int i = 0; i < ResultScene::kBoxCount; ++i) {
        if (i == opened) {
            EXPECT_EQ(find(boxButton(i)), nullptr) << "the opened box stays inert";
        } else {
            ASSERT_NE(find(boxButton(i)), nullptr);
            EXPECT_TRUE(engine::Driver::isEnabled(find(boxButton(i))));
        }
    }

    openBoxOf(kThree[1]);
    EXPECT_TRUE(engine::Driver::isEnabled(find("FooterMenu")));
    // One button is still in the tree though find does not return it; a second offer would make
    // the count 2.
    EXPECT_EQ(m_driver.findAll("MovieBtn").size(), 1u) << "never offered twice in one visit";
    EXPECT_EQ(find("MovieBtn"), nullptr);
}

TEST_F(ResultFlowTest, NoOfferWhenNoVideoIsReadyOrWhileTheTutorialRuns) {
    platform::DesktopActivity::getInstance().setVideosAvailable(false);
    startResult(kThree);
    openBoxOf(kThree[0]);
    EXPECT_TRUE(m_driver.findAll("MovieBtn").empty());

    // With videos ready again, the running tutorial is the one reason left for making no offer.
    platform::DesktopActivity::getInstance().setVideosAvailable(true);
    setTutorialStep(2);
    startResult(kThree);
    tap("TutorialOkBtn");
    openBoxOf(kThree[2]);
    EXPECT_TRUE(m_driver.findAll("MovieBtn").empty());
}

TEST_F(ResultFlowTest, TheActivitysKeyEntryReachesTheRunningScreen) {
    startResult(kThree);
    // Enters by name through the bridge, with no video or button involved: 1 + 1 keys.
    platform::ActivityBridge::getInstance().callNativeMethod("addKeyNum");
    EXPECT_EQ(text("KeyNumLabel"), "×2");
}

TEST_F(ResultFlowTest, TheFooterLeadsToTheTitleOrTheDungeonSelection) {
    startResult(kThree);
    openBoxOf(kThree[0]);
    tap("CloseBtn");
    tap("TitleBtn");
    wait(0.5);
    EXPECT_EQ(m_driver.screenName(), "TitleScene");

    startResult(kThree);
    openBoxOf(kThree[0]);
    tap("CloseBtn");
    tap("DungeonBtn");
    wait(0.5);
    EXPECT_EQ(m_driver.screenName(), "DungeonSelectScene");
}

TEST_F(ResultFlowTest, TutorialStepTwoWithGoldFollowsWithTwoWindowsAndTheArrowOnTheTitleButton) {
    setTutorialStep(2);
    startResult(kThree);
    EXPECT_EQ(text("TutorialText"), ResultScene::kTutorialText);
    tap("TutorialOkBtn");
    EXPECT_FALSE(windowOpen());

    openBoxOf(kThree[0]);
    tap("CloseBtn");
    followTheLessonAfterTheReward();
    ASSERT_NE(m_driver.findAny("Arrow"), nullptr);
    const engine::Rect title = find("TitleBtn")->getWorldBoundingBox();
    // The arrow's lower edge rests on the button's upper edge, as y grows upwards.
    EXPECT_FLOAT_EQ(m_driver.findAny("Arrow")->getWorldBoundingBox().getMinY(), title.getMaxY());

    tap("TitleBtn");
    EXPECT_EQ(data()->getTutorial(), 3);
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getTutorial(), 3) << "the step is saved";
}

// An equipment reward used to end step 2 with no lesson after it and the dungeon button open, so the
// step began again in whichever dungeon came next. Every reward now leads to the title as gold does.
TEST_F(ResultFlowTest, TutorialStepTwoEndsAtTheTitleWhateverTheReward) {
    // One way of ending a reward window: owned puts gear of the same number in the save first, and
    // button is the tap that closes the window.
    struct Case {
        const char* what;
        DropList drop;
        bool owned;
        const char* button;
    };
    const Case cases[] = {
        {"items", item(0, 1), false, "CloseBtn"},
        {"a new weapon, closed", weapon(1, 0, 0), false, "CloseBtn"},
        {"a new weapon, equipped", weapon(1, 0, 0), false, "EquipBtn"},
        {"a new armor", armor(1, 0, 0), false, "CloseBtn"},
        {"an owned weapon, swapped", weapon(1, 1, 3), true, "ChangeBtn"},
        {"an owned armor, kept", armor(1, 1, 3), true, "NotChangeBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTutorialStep(2);
        // Must follow setTutorialStep, which wipes the save, and precede the scene. The owned
        // piece has attr 0 and plus 0 against the reward's 1 and 3, and the window then offers to
        // swap or keep.
        if (c.owned) data()->addNewGear({c.drop.gearKind(), c.drop.no, 0, 0});
        startWith(c.drop);
        tap("TutorialOkBtn");
        openBoxOf(c.drop);
        tap(c.button);
        followTheLessonAfterTheReward();
        tap("TitleBtn");
        DataManager::resetInstance();
        data()->load();
        EXPECT_EQ(data()->getTutorial(), 3) << "the step is over and saved";
    }
}

TEST_F(ResultFlowTest, TheReviewIsAskedOnceEverAfterARewardOfTheReviewDungeon) {
    startResult(kThree, 0);
    openBoxOf(kThree[0]);
    tap("CloseBtn");
    EXPECT_FALSE(windowOpen()) << "another dungeon asks nothing";
    EXPECT_EQ(data()->getReview(), 0);

    startResult(kThree, ResultScene::kReviewDungeon);
    EXPECT_EQ(m_driver.findAny("ReviewWindow"), nullptr) << "only after a reward window closes";
    openBoxOf(kThree[0]);
    tap("CloseBtn");
    wait(0.4);
    ASSERT_NE(find("ReviewWindow"), nullptr);
    EXPECT_EQ(text("ReviewTitle"), "【★皆様へのお願い★】");
    EXPECT_EQ(text("ReviewText"), ResultScene::kReviewText);
    activityCalls();
    // Earlier taps have already clicked, so the test compares with this count instead of zero.
    const int clicks = effectCount("se/click.mp3");
    tap("ReviewBtn");
    const std::vector<std::string> calls = activityCalls();
    EXPECT_TRUE(called(calls, "openReview"));
    EXPECT_TRUE(called(calls, build_settings::kPackageId));
    EXPECT_EQ(effectCount("se/click.mp3"), clicks) << "the review button makes no click";
    EXPECT_FALSE(windowOpen());

    // Loading from disk shows that the asked mark was saved, not just held in memory.
    DataManager::resetInstance();
    data()->load();
    startResult(kThree, ResultScene::kReviewDungeon);
    openBoxOf(kThree[0]);
    tap("CloseBtn");
    EXPECT_FALSE(windowOpen()) << "a later visit never asks again";
}

TEST_F(ResultFlowTest, TheBackKeyOpensTheExitConfirmationAndASecondOneSavesAndEnds) {
    startResult(kThree);
    m_driver.back();
    EXPECT_NE(result()->getChildByTag(CloseLayer::kTag), nullptr);
    // The first press must only ask; the same key pressed again then counts as the confirmation.
    EXPECT_FALSE(director()->isEnding());
    m_driver.back();
    EXPECT_TRUE(director()->isEnding());
    EXPECT_TRUE(std::filesystem::exists(m_root / "save" / "data.plist"));
}

}  // namespace
