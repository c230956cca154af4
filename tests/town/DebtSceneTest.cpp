/*
 * Exercises the debt repayment screen from the purse and picker through to the save file. Tests
 * put money, repayments and seen episodes into DataManager, open the scene, press arrows and the
 * confirm button, and then compare labels, sounds and stored values. A repayment may open the
 * story player, which covers the picker until it is skipped, so tests that go on paying either
 * close it or start with the episodes already seen. Reloading DataManager separates what was
 * written to disk from what was merely in memory. The later tests run the tutorial's repayment,
 * including exits and refused file commits in the middle of it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "DebtSceneFixture.h"
#include "engine/media/Label.h"
#include "engine/media/MenuItemImage.h"
#include "kit/ComfortSettings.h"
#include "town/DebtProgressBar.h"
#include "town/DebtScene.h"
#include "town/ScenarioLayer.h"

namespace {

class DebtSceneTest : public TownScreenTest {
  protected:
    void showDebt() { show(DebtScene::createScene()); }
    // Null when another screen is running, so callers that dereference it must have opened the
    // debt screen first.
    DebtScene* debt() const { return dynamic_cast<DebtScene*>(mainLayer()); }

    // Money in the purse and the normal debt repaid so far, as a save would hold them.
    static void prepare(std::uint64_t money, std::uint64_t repaidNormal = 0, int episodesSeen = 0) {
        // The sums are added to what DataManager already holds. A test that calls this in a loop
        // must replace the manager, and the save too, if each pass is to start from zero.
        data()->addMoney(money);
        data()->addRepaymentNormal(repaidNormal);
        seeEpisodes(episodesSeen);
        data()->save();
    }
    // Picks columns 1..4 by pressing their Up arrows.
    void pick(int d1, int d2, int d3, int d4) {
        // Digits are numbers of presses, added to whatever the columns show. One press is worth
        // 10,000,000, 1,000,000, 100,000 or 10,000 from left to right, so pick(0, 9, 9, 9) from
        // zero selects 9,990,000. A digit of 0 presses nothing.
        const int digits[] = {d1, d2, d3, d4};
        for (int column = 1; column <= 4; ++column) tap("UpBtn" + std::to_string(column), digits[column - 1]);
    }
    std::string storyTitle() const {
        engine::Node* story = child(DebtScene::kStoryTag);
        if (story == nullptr) return "";
        return engine::Driver::text(story->getChildByTag(ScenarioLayer::kTitleTag));
    }
    bool shown(const std::string& arrow) const { return engine::Driver::isVisible(m_driver.findAny(arrow)); }
    // In sight, reacting and white. Arrows never leave the picker; one that may not be used is grey.
    bool usable(const std::string& arrow) const {
        const engine::MenuItem* button = item(arrow);
        // shown() is asked first, so the button is dereferenced only after the arrow was found to
        // be in sight.
        return shown(arrow) && button->isEnabled() && engine::Driver::tint(button) == engine::Color3B::WHITE;
    }
    // Unusable: not reacting, and drawn at least as gray as a pressed button (a gray menu grays it more).
    void expectGrayAndOff(const std::string& name) const {
        SCOPED_TRACE(name);
        engine::MenuItem* button = item(name);
        // A failed assertion here leaves just this helper; the calling test carries on with its
        // next line.
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        const engine::Color3B tint = engine::Driver::tint(button);
        const engine::Color3B gray = engine::MenuItemImage::kPressedTint;
        // Compared channel by channel with "at most", since a gray item inside a gray menu is
        // darker than the pressed tint and an equality check would fail.
        EXPECT_TRUE(tint.r <= gray.r && tint.g <= gray.g && tint.b <= gray.b);
    }

    // A new process with the save on disk: the director and every singleton fresh, the state read back.
    void relaunchIntoDebt() {
        // Besides the director, DataManager is the one object replaced here; the router and the
        // recorded sounds stay as they were. Changes that were not saved are lost in the reload.
        resetDirector();
        reloaded();
        showDebt();
    }
    // A save at the tutorial's last step with what the first battle brought, written only to disk.
    void startAfterTheLessonBattle(std::uint64_t earned) {
        // The old save has to go first: startTutorialAt() loads what is on disk and then advances
        // three steps, so a leftover save at step 3 would end up beyond it.
        std::filesystem::remove_all(m_root / "save");
        std::filesystem::create_directories(m_root / "save");
        startTutorialAt(3);
        data()->addMoney(earned);
        data()->save();
    }
    // The tutorial's one repayment of 10,000 G, once its window is closed.
    void repayTheLessonsTenThousand() {
        // The window must be open when this is called. One press of the last column selects
        // exactly 10,000 G, and the confirm button pays it.
        tap("TutorialOkBtn");
        tap("UpBtn4");
        tap("OkBtn");
    }
};

}  // namespace

TEST(DebtSceneMoney, TheLoanSharkCommentsOnTheAmountRepaid) {
    // The rows give the ends of three bands: 10,000 to 90,000, 100,000 to 990,000 and 1,000,000 to
    // 9,990,000. What lies outside them gets kTalkBest, which includes 0 and also 95,000, a sum in
    // the gap between the first two bands.
    const std::vector<std::pair<unsigned long long, const char*>> cases = {
        {10000, DebtScene::kTalkSmall},   {90000, DebtScene::kTalkSmall},   {100000, DebtScene::kTalkFair},
        {990000, DebtScene::kTalkFair},   {1000000, DebtScene::kTalkGood},  {9990000, DebtScene::kTalkGood},
        {10000000, DebtScene::kTalkBest}, {3000000, DebtScene::kTalkGood},  {0, DebtScene::kTalkBest},
        {95000, DebtScene::kTalkBest},    {99990000, DebtScene::kTalkBest},
    };
    for (const auto& [amount, talk] : cases) EXPECT_EQ(DebtScene::getTalk(amount), talk) << amount;
}

TEST_F(DebtSceneTest, TheScreenShowsPurseDebtAndWhatIsMissingBeforeTheNextEpisode) {
    // The expected labels follow from these sums: 100,000,000 - 30,000 = 99,970,000 G still owed,
    // and with two episodes seen the third is next, 50,000 - 30,000 = 20,000 G away.
    prepare(1230000, 30000, 2);
    showDebt();
    EXPECT_EQ(screen(), "DebtScene");
    EXPECT_EQ(text("TitleLabel"), "借金返済");
    EXPECT_EQ(text("MoneyLabel"), "所持金：1,230,000G");
    EXPECT_EQ(text("DebtLabel"), "借金残り:99,970,000G");
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:20,000G") << "episode 3 unlocks at 50,000 G";
    EXPECT_EQ(text("QuestionLabel"), "いくら返済しますか？");
    EXPECT_EQ(text("UnitLabel"), "万G");
    EXPECT_EQ(text("TalkLabel"), DebtScene::kTalkFirst);
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(text("DigitLabel" + std::to_string(column)), "0");
    EXPECT_EQ(audio().currentMusic(), "bgm/debt.mp3");
    EXPECT_TRUE(contains(activityCalls(), "\"DebtScene\""));
    for (int tag : {46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67})
        EXPECT_NE(child(tag), nullptr) << tag;
    EXPECT_EQ(child(DebtScene::kStoryTag), nullptr);
}

// The comfort's bar: off by default; on, the share of the debt repaid, with the tick at the next
// episode's threshold, following a repayment and the hard debt, and no tick once every episode is seen.
TEST_F(DebtSceneTest, TheDebtBarShowsTheShareRepaidAndTheNextEpisodesThreshold) {
    // 5,000,000 of 100,000,000 G gives the filled share of 0.05. Seven episodes seen make the
    // eighth the next one, whose 10,000,000 G put the tick at 0.10.
    prepare(30000000, 5000000, 7);
    showDebt();
    EXPECT_EQ(child(DebtScene::kDebtBarTag), nullptr) << "off until the player turns it on";

    ComfortSettings::setDebtBar(true);
    // The screen is opened anew after the setting has changed, and the checks below run on that
    // second scene.
    resetDirector();
    showDebt();
    auto* bar = dynamic_cast<DebtProgressBar*>(child(DebtScene::kDebtBarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->filledShare(), 0.05f);
    ASSERT_TRUE(bar->tickShown());
    EXPECT_FLOAT_EQ(bar->tickShare(), 0.10f) << "episode 8 unlocks at 10,000,000 G";
    // Bar and header are both direct children of the main layer, so their bounding boxes share one
    // coordinate space and can be compared as they are.
    const engine::Rect box = bar->getBoundingBox();
    const engine::Rect header = child(DebtScene::kRepaymentHeaderTag)->getBoundingBox();
    // Two opposite corners are enough for an upright rectangle. The upper one is raised by the
    // tick's overhang, so the tick has to fit inside the panel as well.
    EXPECT_TRUE(
        header.containsPoint(box.origin) &&
        header.containsPoint(engine::Vec2(box.getMaxX(), box.getMaxY() + DebtProgressBar::kTickOverhang)))
        << "inside the header panel";
    EXPECT_LT(box.getMaxY() + DebtProgressBar::kTickOverhang,
              child(DebtScene::kNextStoryLabelTag)->getBoundingBox().getMinY());
    EXPECT_LT(box.getMaxX(), find("MemoryBtn")->getBoundingBox().getMinX());
    keepScreenshot("debt-bar");

    pick(2, 0, 0, 0);
    tap("OkBtn");
    // The payment brings the total to 25,000,000 G and so unlocks episode 8. Its player is closed
    // here, and the tick has moved on to episode 9: 50,000,000 of 100,000,000 is 0.50.
    skipStory();
    EXPECT_FLOAT_EQ(bar->filledShare(), 0.25f);
    EXPECT_FLOAT_EQ(bar->tickShare(), 0.50f) << "episode 9 unlocks at 50,000,000 G";

    // Saves before the new scene is opened and returns that scene's bar. The pointer held until
    // then belongs to the previous screen and must not be used again.
    auto reopen = [this] {
        data()->save();
        resetDirector();
        showDebt();
        return dynamic_cast<DebtProgressBar*>(child(DebtScene::kDebtBarTag));
    };
    // The hard debt counts against its own billion, its one episode at the end.
    data()->addRepaymentNormal(StoryProgress::kNormalDebt - data()->getRepaymentDebtNormal());
    seeEpisodes(10);
    // 250,000,000 of the hard debt's 1,000,000,000 G is again 0.25, although the normal debt is
    // fully repaid by now. That sum is not counted in the share.
    data()->addRepaymentHard(250000000);
    bar = reopen();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->filledShare(), 0.25f);
    ASSERT_TRUE(bar->tickShown());
    EXPECT_FLOAT_EQ(bar->tickShare(), 1.0f);
    // Every episode seen: the bar is full and has no tick.
    data()->addRepaymentHard(750000000);
    // The two hard repayments add up to 1,000,000,000 G, hence a share of exactly 1.0.
    seeEpisodes(11);
    bar = reopen();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->filledShare(), 1.0f);
    EXPECT_FALSE(bar->tickShown());
}

TEST_F(DebtSceneTest, AHugePurseNeverRunsIntoTheQuestion) {
    for (unsigned long long purse : {1230000ULL, 999999999999ULL, 9999999999999999ULL}) {
        SCOPED_TRACE(purse);
        // prepare() adds to the purse, so each later pass starts from the money the earlier one
        // left.
        prepare(purse);
        showDebt();
        const engine::Rect money = find("MoneyLabel")->getWorldBoundingBox();
        const engine::Rect question = find("QuestionLabel")->getWorldBoundingBox();
        EXPECT_GT(money.getMinY(), question.getMaxY()) << "the purse has a line of its own";
        EXPECT_LT(money.getMaxY(), find("RepaymentFrame")->getWorldBoundingBox().getMaxY());
    }
}

TEST_F(DebtSceneTest, TheLoanSharksWordsStayInTheMiddleOfTheBubblesBody) {
    prepare(50000000);
    showDebt();
    for (int pick : {0, 1, 100}) {
        SCOPED_TRACE(pick);
        if (pick > 0) {
            tap(pick == 1 ? "UpBtn1" : "UpBtn3");
            tap("OkBtn");
        }
        const auto* talk = dynamic_cast<const engine::Label*>(find("TalkLabel"));
        ASSERT_NE(talk, nullptr);
        const engine::Rect bubble = find("TalkBg")->getWorldBoundingBox();
        const engine::Rect box = talk->getWorldBoundingBox();
        // The text is measured by its widest line, counted from the left edge of the label's box,
        // so a box wider than its words does not distort the margins.
        float widest = 0.0f;
        for (const engine::TextLayout::Line& line : talk->getLines()) widest = std::max(widest, line.width);
        const float inkLeft = box.getMinX();
        EXPECT_GE(inkLeft, bubble.getMinX() + 20) << "clear of the left rim";
        EXPECT_LE(inkLeft + widest, bubble.getMaxX() - 50) << "clear of the tail";
        const float leftRoom = inkLeft - bubble.getMinX();
        const float rightRoom = bubble.getMaxX() - 60 - (inkLeft + widest);
        // The body runs from 35 inside the bubble's left edge to 60 short of its right edge. In a
        // bubble 400 wide it spans 35 to 340; words 200 wide should then start at 87.5, with 52.5
        // free on either side.
        EXPECT_NEAR(leftRoom - 35, rightRoom, 2) << "centred in the body";
        EXPECT_NEAR(box.getMidY(), bubble.getMidY(), 1);
    }
}

TEST_F(DebtSceneTest, ThePickerFollowsTheFramesLayout) {
    prepare(100000000);
    showDebt();
    const engine::Rect frame = find("RepaymentFrame")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(frame.getMinY(), 110);
    EXPECT_FLOAT_EQ(frame.getMidX(), 384);
    const float upWidth = find("UpBtn1")->getContentSize().width;
    for (int column = 1; column <= 4; ++column) {
        SCOPED_TRACE(column);
        const std::string suffix = std::to_string(column);
        // Column centres are half an arrow's width plus 60 apart, the first one 70 inside the
        // frame. With arrows 80 wide they would stand at 70, 170, 270 and 370.
        const float x = frame.getMinX() + 70 + (column - 1) * (upWidth / 2 + 60);
        EXPECT_FLOAT_EQ(find("UpBtn" + suffix)->getWorldBoundingBox().getMidX(), x);
        EXPECT_FLOAT_EQ(find("DigitLabel" + suffix)->getWorldBoundingBox().getMidX(), x);
        EXPECT_LT(find("DigitLabel" + suffix)->getWorldBoundingBox().getMaxY(),
                  find("UpBtn" + suffix)->getWorldBoundingBox().getMinY());
    }
    const engine::Rect unit = find("UnitLabel")->getWorldBoundingBox();
    // The unit begins 40 to the right of the fourth column's centre, and the confirm button shares
    // its left edge.
    EXPECT_FLOAT_EQ(unit.getMinX(), frame.getMinX() + 70 + 3 * (upWidth / 2 + 60) + 40);
    const engine::Rect ok = find("OkBtn")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(ok.getMinX(), unit.getMinX());
    EXPECT_FLOAT_EQ(ok.getMinY(), frame.getMinY() + 10);
    EXPECT_FLOAT_EQ(find("QuestionLabel")->getWorldBoundingBox().getMidY(), frame.getMaxY() - 62);
    const engine::Rect chara = find("Yamikin")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(chara.getMaxX(), 768);
    EXPECT_FLOAT_EQ(chara.getMinY(), 0);
    EXPECT_LT(find("TalkBg")->getWorldBoundingBox().getMinX(), chara.getMinX());
    EXPECT_GT(find("TalkBg")->getWorldBoundingBox().getMaxX(), chara.getMinX()) << "the bubble overlaps him";
    keepScreenshot("debt");
}

TEST_F(DebtSceneTest, With9999GTheWholePickerIsGrayAndDoesNotReact) {
    // One G less than the smallest step of 10,000, so no column can be raised.
    prepare(9999);
    showDebt();
    auto* arrows = child(DebtScene::kArrowMenuTag);
    // The menu is switched off and tinted as a whole in addition to its arrows, which is why the
    // arrows may look darker than the confirm button.
    EXPECT_FALSE(arrows->isEnabled());
    EXPECT_EQ(engine::Driver::tint(arrows), engine::MenuItemImage::kPressedTint);
    EXPECT_FALSE(item("OkBtn")->isEnabled());
    EXPECT_EQ(engine::Driver::tint(item("OkBtn")), engine::MenuItemImage::kPressedTint);
    for (int column = 1; column <= 4; ++column) {
        const std::string suffix = std::to_string(column);
        expectGrayAndOff("UpBtn" + suffix);
        EXPECT_TRUE(shown("DownBtn" + suffix)) << "every arrow stays in sight";
        expectGrayAndOff("DownBtn" + suffix);
    }
    EXPECT_EQ(text("ArrowReason"), DebtScene::kReasonPurse);
    // Cleared after the screen has opened, so that an empty list proves the two taps made no
    // sound.
    audio().clearEvents();
    tap("UpBtn4");
    tap("OkBtn");
    EXPECT_EQ(text("DigitLabel4"), "0");
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(data()->getMoney(), 9999u);
}

TEST_F(DebtSceneTest, EachUpArrowNeedsOneStepOfItsColumnInThePurse) {
    // Each row pairs a purse with the leftmost column whose step it covers. 99,999 G is one short
    // of the third column's 100,000, so just the fourth is usable; 10,000,000 G is enough for all
    // four.
    const std::vector<std::pair<std::uint64_t, int>> cases = {{10000, 4},   {99999, 4},   {100000, 3},
                                                              {1000000, 2}, {9999999, 2}, {10000000, 1}};
    for (const auto& [purse, firstUsable] : cases) {
        SCOPED_TRACE(purse);
        // The manager is replaced in each pass because addMoney() adds; otherwise the sums would
        // pile up and open columns too early.
        DataManager::resetInstance();
        data()->load();
        data()->addMoney(purse);
        showDebt();
        EXPECT_TRUE(child(DebtScene::kArrowMenuTag)->isEnabled());
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(item("UpBtn" + std::to_string(column))->isEnabled(), column >= firstUsable) << column;
    }
}

TEST_F(DebtSceneTest, With35000GTheLastColumnGoesToFourAndConfirmingItFails) {
    prepare(35000);
    showDebt();
    // At 30,000 G the selection is still below the purse, so one more press is allowed and takes
    // it to 40,000. The picker may overshoot by one step, and the refusal comes from the confirm
    // button.
    tap("UpBtn4", 3);
    EXPECT_TRUE(usable("UpBtn4"));
    EXPECT_TRUE(usable("DownBtn4"));
    tap("UpBtn4");
    EXPECT_EQ(text("DigitLabel4"), "4");
    EXPECT_FALSE(usable("UpBtn4")) << "40,000 G is more than the purse";
    EXPECT_TRUE(shown("UpBtn4"));
    EXPECT_EQ(text("ArrowReason"), DebtScene::kReasonPurse);
    audio().clearEvents();
    tap("OkBtn");
    // The whole list is compared, so a till sound next to the error sound would fail the test too.
    EXPECT_EQ(effects(), std::vector<std::string>{"se/error.wav"});
    EXPECT_EQ(engine::Driver::tint(find("MoneyLabel")), engine::Color3B::RED);
    EXPECT_EQ(data()->getMoney(), 35000u);
    EXPECT_EQ(data()->getRepaymentDebtNormal(), 0u);
    EXPECT_EQ(reloaded()->getMoney(), 35000u) << "nothing saved";
    // Read before any time passes, while the label is still at rest. It is above this height after
    // 0.2 s and must be back on it, and white again, 0.4 s later.
    const float restingY = find("MoneyLabel")->getPositionY();
    wait(0.2);
    EXPECT_GT(find("MoneyLabel")->getPositionY(), restingY) << "the label jumps";
    wait(0.4);
    EXPECT_EQ(engine::Driver::tint(find("MoneyLabel")), engine::Color3B::WHITE);
    EXPECT_FLOAT_EQ(find("MoneyLabel")->getPositionY(), restingY);
    EXPECT_EQ(text("DigitLabel4"), "4") << "the picker keeps its digits";
    EXPECT_EQ(text("TalkLabel"), DebtScene::kTalkFirst);
}

TEST_F(DebtSceneTest, ArrowsGrayAtTheEndsOfTheirDigitAndStayInSight) {
    prepare(100000000);
    showDebt();
    EXPECT_FALSE(usable("DownBtn3"));
    tap("UpBtn3", 2);
    tap("DownBtn3");
    EXPECT_EQ(text("DigitLabel3"), "1");
    EXPECT_TRUE(usable("DownBtn3"));
    tap("DownBtn3");
    EXPECT_EQ(text("DigitLabel3"), "0");
    EXPECT_FALSE(usable("DownBtn3"));
    audio().clearEvents();
    tap("DownBtn3");
    EXPECT_EQ(text("DigitLabel3"), "0");
    EXPECT_TRUE(effects().empty()) << "a gray arrow does not react";
    // Nine presses take the column from 0 to 9 with 9,000,000 G selected, far below both purse and
    // debt, so the digit itself is the limit here.
    tap("UpBtn2", 9);
    EXPECT_EQ(text("DigitLabel2"), "9");
    EXPECT_FALSE(usable("UpBtn2")) << "a column stops at 9";
    EXPECT_EQ(text("ArrowReason"), "") << "a digit at 9 needs no reason";
    tap("DownBtn2");
    EXPECT_TRUE(usable("UpBtn2"));
    // Column 3 is back at 0 and column 2 at 8, so the selection is 8 * 1,000,000.
    EXPECT_EQ(debt()->selectedAmount(), 8000000u);
    for (int column = 1; column <= 4; ++column) {
        EXPECT_TRUE(shown("UpBtn" + std::to_string(column)));
        EXPECT_TRUE(shown("DownBtn" + std::to_string(column)));
    }
}

TEST_F(DebtSceneTest, EachColumnIsNamedForItsPlaceUnderItsArrows) {
    prepare(100000000);
    showDebt();
    const char* places[] = {"千万", "百万", "十万", "一万"};
    for (int column = 1; column <= 4; ++column) {
        SCOPED_TRACE(column);
        const std::string suffix = std::to_string(column);
        EXPECT_EQ(text("PlaceLabel" + suffix), places[column - 1]);
        const engine::Rect place = find("PlaceLabel" + suffix)->getWorldBoundingBox();
        const engine::Rect down = find("DownBtn" + suffix)->getWorldBoundingBox();
        EXPECT_NEAR(place.getMidX(), down.getMidX(), 1);
        EXPECT_LE(place.getMaxY(), down.getMinY());
        EXPECT_GE(place.getMinY(), find("RepaymentFrame")->getWorldBoundingBox().getMinY());
    }
}

// Which limit the gray Up arrows meet, said in one line over the picker.
TEST_F(DebtSceneTest, TheLineOverThePickerSaysWhyUpArrowsAreGray) {
    struct Case {
        std::uint64_t purse;
        std::uint64_t repaid;
        int ups4;  // presses of the last column first
        const char* reason;
    };
    // 300,000 G cannot pay a step of 1,000,000, which gives the purse reason without any press.
    // With 99,950,000 G repaid 50,000 remain, and five presses of 10,000 reach them, which gives
    // the debt reason. The last row meets both limits at once.
    const Case cases[] = {
        {100000000, 0, 0, ""},
        {300000, 0, 0, DebtScene::kReasonPurse},
        {100000000, 99950000, 0, ""},
        {100000000, 99950000, 5, DebtScene::kReasonDebt},
        {300000, 99950000, 5, DebtScene::kReasonBoth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purse);
        SCOPED_TRACE(c.repaid);
        // prepare() writes a save in each pass. Without emptying the directory, the next load
        // would bring back the earlier money and repayments, and the new ones would be added on
        // top.
        std::filesystem::remove_all(m_root / "save");
        std::filesystem::create_directories(m_root / "save");
        DataManager::resetInstance();
        data()->load();
        // An empty save begins inside the tutorial, so it is finished again before the ordinary
        // screen is opened.
        finishTutorial();
        prepare(c.purse, c.repaid);
        showDebt();
        tap("UpBtn4", c.ups4);
        EXPECT_EQ(text("ArrowReason"), c.reason);
    }
}

TEST_F(DebtSceneTest, ARepaymentAboveTheRemainingDebtTakesOnlyWhatIsOwed) {
    // Leaves 3,000,000 G of the normal debt. The first column's single step selects 10,000,000,
    // but the purse loses just what is owed: 120,000,000 - 3,000,000 = 117,000,000.
    prepare(120000000, 97000000, 9);
    showDebt();
    tap("UpBtn1");
    EXPECT_EQ(text("DigitLabel1"), "1");
    EXPECT_FALSE(usable("UpBtn1")) << "3,000,000 G remain: one step of 10,000,000 G is already too much";
    EXPECT_EQ(text("ArrowReason"), DebtScene::kReasonDebt);
    audio().clearEvents();
    tap("OkBtn");
    EXPECT_EQ(effects(), std::vector<std::string>{"se/register_click.mp3"});
    EXPECT_EQ(data()->getMoney(), 117000000u);
    EXPECT_EQ(data()->getRepaymentDebtNormal(), 100000000u);
    EXPECT_EQ(data()->getRepaymentDebtHard(), 0u);
    EXPECT_TRUE(data()->isNormalDebtClear());
    EXPECT_EQ(text("TalkLabel"), DebtScene::kTalkGood) << "the comment is on the 3,000,000 G repaid";
    EXPECT_EQ(text("DebtLabel"), "借金残り:1,000,000,000G") << "the hard debt is now the current one";
    EXPECT_EQ(text("QuestionLabel"), DebtScene::kQuestion);
    EXPECT_TRUE(item("OkBtn")->isEnabled());
    EXPECT_EQ(text("DigitLabel1"), "0");
    EXPECT_EQ(storyTitle(), "1億G返済した！！")
        << "the payment that clears the normal debt counts against it";
    EXPECT_EQ(reloaded()->getMoney(), 117000000u);
    // Story indices start at 0, so index 9 is the tenth episode, the next one after the nine
    // marked by prepare().
    EXPECT_TRUE(data()->isStory(9));
}

TEST_F(DebtSceneTest, RepaymentsAfterTheNormalDebtGoToTheHardDebt) {
    prepare(50000000, StoryProgress::kNormalDebt, 10);
    showDebt();
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:1,000,000,000G");
    // Selects 20,000,000 G. All of it must land on the hard debt, which falls from 1,000,000,000
    // to 980,000,000, while the normal total stays at its limit.
    pick(2, 0, 0, 0);
    tap("OkBtn");
    EXPECT_EQ(data()->getRepaymentDebtNormal(), StoryProgress::kNormalDebt);
    EXPECT_EQ(data()->getRepaymentDebtHard(), 20000000u);
    EXPECT_EQ(text("DebtLabel"), "借金残り:980,000,000G");
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:980,000,000G");
    EXPECT_EQ(child(DebtScene::kStoryTag), nullptr);
    EXPECT_EQ(data()->getStoryNum(), 10);
}

TEST_F(DebtSceneTest, WithBothDebtsRepaidThePickerIsGrayAndSaysTheDebtIsCleared) {
    prepare(50000000, StoryProgress::kNormalDebt, 11);
    data()->addRepaymentHard(StoryProgress::kHardDebt);
    // prepare() saved before the hard repayment was added, so the state is saved once more.
    data()->save();
    showDebt();
    EXPECT_EQ(text("DebtLabel"), "借金残り:0G");
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:0G") << "every episode has been seen";
    EXPECT_EQ(text("QuestionLabel"), "借金は完済しました！");
    EXPECT_TRUE(engine::Driver::isVisible(find("QuestionLabel")));
    EXPECT_EQ(text("TalkLabel"), DebtScene::kTalkCleared) << "no request for money with nothing owed";
    EXPECT_EQ(text("ArrowReason"), "") << "the question already says why";
    expectGrayAndOff("OkBtn");
    for (int column = 1; column <= 4; ++column) expectGrayAndOff("UpBtn" + std::to_string(column));
    EXPECT_FALSE(child(DebtScene::kArrowMenuTag)->isEnabled());
    keepScreenshot("debt-cleared");

    audio().clearEvents();
    tap("UpBtn4");
    tap("OkBtn");
    EXPECT_TRUE(effects().empty()) << "no till, no click";
    EXPECT_EQ(text("DigitLabel4"), "0");
    EXPECT_EQ(text("TalkLabel"), DebtScene::kTalkCleared) << "no praise for a payment of nothing";
    EXPECT_EQ(data()->getMoney(), 50000000u);
    EXPECT_EQ(data()->getRepaymentDebtHard(), StoryProgress::kHardDebt);
    EXPECT_EQ(child(DebtScene::kStoryTag), nullptr);
}

TEST_F(DebtSceneTest, ThePaymentThatClearsTheHardDebtClosesThePickerAtOnce) {
    prepare(50000000, StoryProgress::kNormalDebt, 11);
    // 30,000 G are left to pay and the picker selects 100,000, so the payment is cut to the
    // remainder: 50,000,000 - 30,000 = 49,970,000.
    data()->addRepaymentHard(StoryProgress::kHardDebt - 30000);
    showDebt();
    EXPECT_EQ(text("QuestionLabel"), DebtScene::kQuestion);
    pick(0, 0, 1, 0);
    audio().clearEvents();
    tap("OkBtn");
    EXPECT_EQ(effects(), std::vector<std::string>{"se/register_click.mp3"});
    EXPECT_EQ(data()->getMoney(), 49970000u) << "only the 30,000 G still owed";
    // The hard repayment set up above was never saved by the test, so finding the full sum after a
    // reload shows that the payment's own save wrote it.
    EXPECT_EQ(reloaded()->getRepaymentDebtHard(), StoryProgress::kHardDebt);
    EXPECT_EQ(text("DebtLabel"), "借金残り:0G");
    EXPECT_EQ(text("QuestionLabel"), "借金は完済しました！");
    // By its amount alone, 30,000 G would earn kTalkSmall; a cleared debt takes precedence over
    // the amount.
    EXPECT_EQ(text("TalkLabel"), DebtScene::kTalkCleared) << "the last payment ends the dealings";
    expectGrayAndOff("OkBtn");
    audio().clearEvents();
    tap("UpBtn4");
    tap("OkBtn");
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(data()->getMoney(), 49970000u);
}

TEST_F(DebtSceneTest, TheCommentFollowsEachRepayment) {
    struct Case {
        int d1, d2, d3, d4;
        std::uint64_t amount;
        const char* talk;
    };
    const Case cases[] = {{0, 0, 0, 9, 90000, DebtScene::kTalkSmall},
                          {0, 0, 1, 0, 100000, DebtScene::kTalkFair},
                          {0, 9, 9, 9, 9990000, DebtScene::kTalkGood},
                          {1, 0, 0, 0, 10000000, DebtScene::kTalkBest}};
    // With all eleven episodes seen no story player opens between the payments, so the taps reach
    // the picker each time. The four payments total 20,180,000 G, which the purse of 30,000,000
    // covers.
    prepare(30000000, 0, 11);
    showDebt();
    std::uint64_t purse = data()->getMoney();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        pick(c.d1, c.d2, c.d3, c.d4);
        // Also shows that the previous payment reset all four columns, since pick() presses on
        // from the digits it finds.
        EXPECT_EQ(debt()->selectedAmount(), c.amount);
        tap("OkBtn");
        purse -= c.amount;
        EXPECT_EQ(text("TalkLabel"), c.talk);
        EXPECT_EQ(data()->getMoney(), purse);
        EXPECT_EQ(text("MoneyLabel"), "所持金：" + DebtScene::numberFormat(purse) + "G");
        EXPECT_EQ(text("DigitLabel4"), "0") << "the picker starts over";
    }
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:0G");
}

TEST_F(DebtSceneTest, APaymentThatCrossesTwoThresholdsPlaysBothEpisodesInTurn) {
    prepare(1000000, 0, 2);
    showDebt();
    // One step of 100,000 G reaches episode 3's 50,000 and episode 4's 100,000 together. Both are
    // due, yet they must play one after the other.
    tap("UpBtn3");
    tap("OkBtn");
    EXPECT_EQ(storyTitle(), "5万G返済した！");
    // Index 2 is episode 3. The reload happens while its player is still open, so the mark must
    // have been saved at the start of the episode and not at its end.
    EXPECT_TRUE(reloaded()->isStory(2)) << "marked seen and saved as it starts";
    EXPECT_FALSE(data()->isStory(3));
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:0G") << "episode 4's 100,000 G are already repaid";
    wait(1.0);
    EXPECT_EQ(storyTitle(), "5万G返済した！") << "the second waits for the first";

    skipStory();
    EXPECT_EQ(storyTitle(), "10万G返済した！");
    EXPECT_TRUE(data()->isStory(3));
    // Episode 5 is next: 500,000 - 100,000 already repaid.
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:400,000G");
    skipStory();
    EXPECT_EQ(child(DebtScene::kStoryTag), nullptr) << "episode 5 needs 500,000 G";
    EXPECT_EQ(data()->getStoryNum(), 4);
    // A further second gives a late poll the chance to open another player, which must not happen.
    wait(1.0);
    EXPECT_EQ(child(DebtScene::kStoryTag), nullptr);
}

TEST_F(DebtSceneTest, TheStoryPlayerCoversTheScreenWhileItPlays) {
    prepare(1000000, 0, 2);
    showDebt();
    tap("UpBtn3");
    tap("OkBtn");
    ASSERT_NE(child(DebtScene::kStoryTag), nullptr);
    keepScreenshot("debt-story");
    // The button is still found beneath the player, and the touch goes to its place on the screen.
    // The extra frame would let a change of scene take effect.
    m_driver.tap(find("BackBtn"));
    m_driver.step();
    EXPECT_EQ(screen(), "DebtScene") << "the back button is beneath the story player";
}

TEST_F(DebtSceneTest, AnEpisodeWithoutAThresholdIsLoggedAndNotPlayed) {
    // Written to the test's own folder, which is searched before the built assets, so this file
    // replaces the real third story. It is a valid table that merely lacks its threshold.
    writeStory(3, engine::Value(engine::ValueMap{{"story", engine::Value(engine::ValueVector{})}}));
    prepare(1000000, 0, 2);
    showDebt();
    tap("UpBtn3");
    tap("OkBtn");
    EXPECT_EQ(child(DebtScene::kStoryTag), nullptr);
    EXPECT_TRUE(logged("story/scenario03.plist: no unlock_money"));
    EXPECT_FALSE(data()->isStory(2));
    // The sum is booked whether or not an episode can follow it.
    EXPECT_EQ(data()->getRepaymentDebtNormal(), 100000u) << "the repayment itself stands";
}

TEST_F(DebtSceneTest, AnUnreadableThresholdIsLoggedAndNotPlayed) {
    // Here the threshold exists but is not a number. The log must quote the text, which tells this
    // case from a missing entry.
    writeStory(3, engine::Value(engine::ValueMap{{"story", engine::Value(engine::ValueVector{})},
                                                 {"unlock_money", engine::Value("lots")}}));
    prepare(1000000, 0, 2);
    showDebt();
    tap("UpBtn3");
    tap("OkBtn");
    EXPECT_EQ(child(DebtScene::kStoryTag), nullptr);
    EXPECT_TRUE(logged("story/scenario03.plist: unlock_money \"lots\" unreadable"));
    EXPECT_FALSE(data()->isStory(2));
}

TEST_F(DebtSceneTest, TheBackButtonLeadsToTheTitleAndTheMemoriesButtonToTheMemories) {
    prepare(0);
    showDebt();
    audio().clearEvents();
    tap("BackBtn");
    m_driver.step();
    EXPECT_EQ(screen(), "TitleScene");
    EXPECT_EQ(effects().front(), "se/click.mp3");

    // The first tap has led to the title, so the debt screen is opened again before the other
    // button is tried.
    showDebt();
    audio().clearEvents();
    tap("MemoryBtn");
    m_driver.step();
    EXPECT_EQ(screen(), "CollectionScene");
    EXPECT_EQ(effects().front(), "se/click.mp3");
}

// Follows the lesson from its window to the title. At step 3 the screen shows a gift of 10,000 G,
// lets the player do little except repay it, and leaves once the unlocked episode has been closed.
TEST_F(DebtSceneTest, TheTutorialGivesTheFirst10000GAndReturnsToTheTitleAfterTheRepayment) {
    startTutorialAt(3);
    showDebt();
    ASSERT_NE(find("TutorialWindow"), nullptr);
    EXPECT_EQ(child(DebtScene::kWindowTag)->getName(), "TutorialWindow");
    EXPECT_EQ(text("TutorialLabel"), DebtScene::kTutorialText);
    // Smaller than a usual lesson window, so it covers neither the loan shark's words nor the dial.
    const engine::Rect lesson = find("TutorialFrame")->getWorldBoundingBox();
    // Y grows upwards, so the window's top edge must lie below the speech bubble and its bottom
    // edge above the repayment frame.
    EXPECT_LE(lesson.getMaxY(), find("TalkBg")->getWorldBoundingBox().getMinY());
    EXPECT_GE(lesson.getMinY(), find("RepaymentFrame")->getWorldBoundingBox().getMaxY());
    for (const char* inside : {"TutorialLabel", "TutorialOkBtn"}) {
        const engine::Rect box = find(inside)->getWorldBoundingBox();
        EXPECT_TRUE(box.getMinX() >= lesson.getMinX() && box.getMaxX() <= lesson.getMaxX() &&
                    box.getMinY() >= lesson.getMinY() && box.getMaxY() <= lesson.getMaxY())
            << inside << " stays inside the window";
    }
    EXPECT_EQ(text("MoneyLabel"), "所持金：10,000G");
    // The label counts the gift, but the stored purse does not. The screen stays open across this
    // reload, and the repayment below must still go through.
    data()->save();
    EXPECT_EQ(reloaded()->getMoney(), 0u) << "a save before the repayment does not hold the gift";
    keepScreenshot("debt-tutorial");

    tap("TutorialOkBtn");
    EXPECT_EQ(find("TutorialWindow"), nullptr);
    // Back and memories are closed for the lesson. The first three columns are off because their
    // smallest step, 100,000 G, exceeds the purse of 10,000; the next test has more money and can
    // use the third.
    for (const char* name : {"BackBtn", "MemoryBtn", "UpBtn1", "UpBtn2", "UpBtn3"}) {
        SCOPED_TRACE(name);
        audio().clearEvents();
        tap(name);
        m_driver.step();
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(screen(), "DebtScene");
    }
    EXPECT_EQ(engine::Driver::tint(child(DebtScene::kBackMenuTag)), engine::MenuItemImage::kPressedTint);
    EXPECT_EQ(engine::Driver::tint(child(DebtScene::kMemoryMenuTag)), engine::MenuItemImage::kPressedTint);
    EXPECT_EQ(engine::Driver::tint(item("UpBtn4")), engine::Color3B::WHITE);

    tap("UpBtn4");
    // One step already selects the whole purse, so a second is not offered.
    EXPECT_FALSE(usable("UpBtn4"));
    tap("OkBtn");
    EXPECT_EQ(data()->getMoney(), 0u);
    EXPECT_EQ(text("MoneyLabel"), "所持金：0G");
    EXPECT_EQ(data()->getRepaymentDebtNormal(), 10000u);
    EXPECT_EQ(data()->getTutorial(), 4);
    EXPECT_EQ(data()->getTotalMoney(), 10000u) << "the savings count as earned once";
    EXPECT_EQ(storyTitle(), "プロローグ後編") << "the second half of the prologue unlocks at 10,000 G";
    // The return to the title has to wait for the player to close; a second of running frames must
    // not trigger it early.
    wait(1.0);
    EXPECT_EQ(screen(), "DebtScene") << "not while the episode plays";
    skipStory();
    EXPECT_EQ(screen(), "TitleScene");
    EXPECT_EQ(reloaded()->getTutorial(), 4);
    EXPECT_EQ(data()->getRepaymentDebtNormal(), 10000u);
    EXPECT_TRUE(data()->isStory(1));
}

TEST_F(DebtSceneTest, ATutorialRepaymentThatUnlocksSeveralEpisodesReturnsToTheTitleAfterTheLast) {
    startTutorialAt(3);
    data()->addMoney(1000000);
    data()->save();
    showDebt();
    tap("TutorialOkBtn");
    // 100,000 G reach the thresholds of 10,000, 50,000 and 100,000 at once, so three episodes are
    // due before the title may appear.
    tap("UpBtn3");
    tap("OkBtn");
    const std::vector<std::string> expected = {"プロローグ後編", "5万G返済した！", "10万G返済した！"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        ASSERT_EQ(screen(), "DebtScene");
        EXPECT_EQ(storyTitle(), expected[i]);
        // Each episode closed at another frame between the polls.
        m_driver.step(static_cast<int>(i));
        // Waits 0.3 s, about nine frames. The 0, 1 or 2 frames stepped before it shift the moment
        // of closing, so the hand-over cannot depend on one lucky frame.
        skipStory();
    }
    EXPECT_EQ(screen(), "TitleScene");
    // The first half of the prologue, marked by startTutorialAt(), and the three episodes just
    // played.
    EXPECT_EQ(reloaded()->getStoryNum(), 4);
    EXPECT_EQ(data()->getTutorial(), 4);
}

TEST_F(DebtSceneTest, AfterTheNormalDebtEpisodesAreMeasuredAgainstTheHardDebtAlone) {
    // Lowers the eleventh episode's threshold to 30,000,000 G by way of the test's own story
    // folder. The normal debt's 100,000,000 already exceed that, so counting them would unlock the
    // episode with the first payment.
    writeStory(11, engine::Value(engine::ValueMap{{"story", engine::Value(engine::ValueVector{})},
                                                  {"unlock_money", engine::Value("30000000")}}));
    prepare(50000000, StoryProgress::kNormalDebt, 10);
    showDebt();
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:30,000,000G");
    pick(2, 0, 0, 0);
    tap("OkBtn");
    EXPECT_FALSE(data()->isStory(10)) << "20,000,000 G of the hard debt, however much of the normal one";
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:10,000,000G");
    // Brings the hard repayments to 20,000,000 + 10,000,000, exactly the threshold; reaching it is
    // enough to unlock.
    pick(1, 0, 0, 0);
    tap("OkBtn");
    EXPECT_TRUE(data()->isStory(10));
    EXPECT_EQ(text("NextStoryLabel"), "次のストーリーまで:0G");
}

TEST_F(DebtSceneTest, TheTutorialsSavingsAreInThePurseOnceHoweverOftenTheGameIsLeftAndStartedAgain) {
    startAfterTheLessonBattle(3200);
    // Ways of leaving the screen without the repayment, each followed by a new launch at this step.
    const std::vector<std::pair<const char*, std::function<void()>>> leavings = {
        {"to the background", [] { data()->save(); }},
        {"the back key's exit",
         [this] {
             // The back key is pressed twice before the director is expected to be ending.
             // relaunchIntoDebt() later resets that director for the next round.
             m_driver.back();
             m_driver.back();
             EXPECT_TRUE(director()->isEnding());
         }},
        {"killed", [] {}},
    };
    showDebt();
    // The second round repeats each way of leaving after all the others. A gift that slipped into
    // a save would show as 23,200 G at the next launch instead of 13,200.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [leaving, leave] : leavings) {
            SCOPED_TRACE(std::string(leaving) + ", round " + std::to_string(round));
            ASSERT_NE(find("TutorialWindow"), nullptr);
            EXPECT_EQ(text("MoneyLabel"), "所持金：13,200G");
            leave();
            EXPECT_EQ(reloaded()->getMoney(), 3200u);
            EXPECT_EQ(data()->getTutorial(), 3);
            relaunchIntoDebt();
        }
    }

    // More than the purse holds is refused and stores nothing; the savings stay in the purse.
    tap("TutorialOkBtn");
    // 10,000 G is below the 13,200 in the purse, so a second press is possible and selects 20,000,
    // which the confirm button has to refuse.
    tap("UpBtn4", 2);
    tap("OkBtn");
    EXPECT_EQ(text("DigitLabel4"), "2");
    EXPECT_EQ(text("MoneyLabel"), "所持金：13,200G");
    EXPECT_EQ(reloaded()->getMoney(), 3200u);
    // Back to 10,000 G, which the same screen accepts even though the manager was reloaded in
    // between: 13,200 - 10,000 leaves 3,200.
    tap("DownBtn4");
    tap("OkBtn");
    EXPECT_EQ(text("MoneyLabel"), "所持金：3,200G");
    const DataManager* saved = reloaded();
    EXPECT_EQ(saved->getMoney(), 3200u);
    // 3,200 G from the battle plus the gift, which enters the total once, with the payment.
    EXPECT_EQ(saved->getTotalMoney(), 13200u);
    EXPECT_EQ(saved->getRepaymentDebtNormal(), 10000u);
    EXPECT_EQ(saved->getTutorial(), 4);

    relaunchIntoDebt();
    EXPECT_EQ(find("TutorialWindow"), nullptr);
    EXPECT_EQ(text("MoneyLabel"), "所持金：3,200G") << "nothing is given after the lesson";
}

TEST_F(DebtSceneTest, KilledAtAnyMomentOfTheTutorialRepaymentTheSaveHoldsAllOfItOrNone) {
    // Every commit of a file from the allowed-th on is refused, as if the game died right there.
    for (int allowed = 0;; ++allowed) {
        SCOPED_TRACE("commits before the kill: " + std::to_string(allowed));
        // Each pass begins with an emptied directory and a new save, so a payment that got through
        // in one pass cannot be mistaken for the next one's.
        startAfterTheLessonBattle(3200);
        resetDirector();
        showDebt();
        int commits = 0;
        // Installed after the screen has opened, so that just the repayment's commits are counted.
        // With allowed = 2 the calls numbered 0 and 1 pass and call 2 is refused. Refused calls
        // are counted too.
        engine::FileUtils::getInstance().setBeforeCommitHook(
            [&commits, allowed](const std::string&) { return commits++ < allowed; });
        repayTheLessonsTenThousand();
        // The hook refers to this pass's counter, so it has to be removed before the counter goes
        // out of scope. The next pass also needs its own saves to succeed.
        engine::FileUtils::getInstance().setBeforeCommitHook(nullptr);

        const DataManager* saved = reloaded();
        // The stored repayment decides which of the two states is expected, and step, episode and
        // total must then agree with it. A mixture of both fails.
        const bool paid = saved->getRepaymentDebtNormal() != 0;
        EXPECT_EQ(saved->getRepaymentDebtNormal(), paid ? 10000u : 0u);
        EXPECT_EQ(saved->getTutorial(), paid ? 4 : 3) << "a payment made at step 3 would be made again";
        EXPECT_EQ(saved->isStory(1), paid);
        // The same in both states: unpaid, the gift was never stored; paid, it came in and went
        // out again, 3,200 + 10,000 - 10,000.
        EXPECT_EQ(saved->getMoney(), 3200u);
        EXPECT_EQ(saved->getTotalMoney(), paid ? 13200u : 3200u);
        // The counter exceeds the allowance as soon as one commit was refused. Otherwise the whole
        // repayment was written, and higher allowances would merely repeat this pass.
        if (commits <= allowed) {
            EXPECT_TRUE(paid) << "nothing was refused";
            break;
        }
        // Bounds the loop, which has no condition of its own, in case the repayment kept asking
        // for more commits.
        ASSERT_LT(allowed, 100) << "the repayment never finished its save";
    }
}

TEST_F(DebtSceneTest, AtTheTutorialsLastStepWithNothingLeftToRepayTheLessonEnds) {
    startTutorialAt(3);
    // Leaves the tutorial at step 3 but clears the normal debt, with the hard one following below.
    // The lesson then has nothing to repay and could not be finished by paying.
    prepare(0, StoryProgress::kNormalDebt, 11);
    data()->addRepaymentHard(StoryProgress::kHardDebt);
    data()->save();
    showDebt();
    EXPECT_TRUE(logged("tutorial step 3 with both debts repaid"));
    EXPECT_EQ(find("TutorialWindow"), nullptr);
    EXPECT_EQ(text("MoneyLabel"), "所持金：0G") << "no savings for a debt already paid";
    EXPECT_EQ(text("QuestionLabel"), "借金は完済しました！");
    expectGrayAndOff("OkBtn");
    // Opening the screen must itself advance the step and save it, since no repayment will come to
    // do so.
    EXPECT_EQ(reloaded()->getTutorial(), 4);
    tap("BackBtn");
    m_driver.step();
    EXPECT_EQ(screen(), "TitleScene") << "the way out is open";
}
