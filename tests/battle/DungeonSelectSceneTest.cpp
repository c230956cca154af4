/*
 * Plays the dungeon selection as a player would: what the list holds, how the mode, boosts and
 * previous dungeon carry over into the run, and where each button leads. A test puts clears,
 * repayment, boosts or the saved mode in place before open, which builds the screen from them.
 * Taps and drags then go through the driver, and the results are read from the nodes, the run and
 * the saved data. Where a tap changes the screen, one more step lets the new scene take over
 * before its name is checked. Two rules without any scene, the content height and the boost time,
 * are tested on their own.
 */
#include <gtest/gtest.h>

#include "DungeonSelectFixture.h"
#include "engine/media/MenuItemImage.h"

using Lines = std::vector<std::string>;

namespace {

// One state of the clear list and what it must show. The icons number the cleared dungeons plus
// the next, at most 15: 8 cleared give 9, and 16 cleared still give 15.
struct ListCase {
    int cleared;
    int icons;
    engine::ScrollView::Direction direction;
};

}  // namespace

// Adds the case parameter to the selection fixture, so each case starts from newly written tables
// and an empty clear list.
class DungeonSelectListTest : public DungeonSelectTest, public ::testing::WithParamInterface<ListCase> {};

// Checks count, scroll direction and size together, as they depend on one another: a list that
// cannot scroll must be exactly as tall as its view, and one that can must be taller.
TEST_P(DungeonSelectListTest, ListsEveryClearedDungeonAndTheNextAtMostFifteen) {
    const ListCase& c = GetParam();
    clearDungeons(c.cleared, false);
    open();
    EXPECT_EQ(iconCount(), c.icons);
    EXPECT_EQ(screen()->getDirection(), c.direction);
    EXPECT_EQ(list()->getDirection(), c.direction);
    // The list fills the space between the separator and the banner strip, whatever it holds.
    const engine::Rect view = list()->getBoundingBox();
    EXPECT_FLOAT_EQ(view.getMaxY(), find("Line")->getBoundingBox().getMinY());
    EXPECT_FLOAT_EQ(view.getMinY(), DungeonSelectScene::kListAboveBottom);
    const float content = list()->getInnerContainerSize().height;
    if (c.direction == engine::ScrollView::Direction::NONE) {
        EXPECT_FLOAT_EQ(content, view.size.height);
    } else {
        EXPECT_GT(content, view.size.height);
    }
    // Icons start at dungeon 0 without gaps, so the last name belongs to index icons - 1. With 16
    // cleared that is dungeon 14, and the sixteenth is left out.
    EXPECT_EQ(engine::Driver::text(m_driver.findAll("DungeonName").back()), dungeonName(c.icons - 1));
}

// Every name inside its own picture's frame, a clear mark in the corner of each cleared one and of no other.
TEST_P(DungeonSelectListTest, NamesSitInsideTheirFramesAndClearedDungeonsAreMarked) {
    const ListCase& c = GetParam();
    clearDungeons(c.cleared, false);
    open();
    const std::vector<engine::Node*> pictures = m_driver.findAll("DungeonIcon");
    const std::vector<engine::Node*> names = m_driver.findAll("DungeonName");
    const std::vector<engine::Node*> marks = m_driver.findAll("ClearMark");
    ASSERT_EQ(names.size(), pictures.size());
    // With 16 cleared and 15 icons only 15 marks can show, hence the smaller of the two.
    EXPECT_EQ(static_cast<int>(marks.size()), std::min(c.cleared, c.icons));
    // A shared edge still counts as inside.
    auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    };
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Adds the icon's index to a failure message, since the checks below look alike for every
        // icon.
        SCOPED_TRACE(i);
        const engine::Rect picture = pictures[i]->getBoundingBox();
        EXPECT_TRUE(inside(names[i]->getBoundingBox(), picture));
        // clearDungeons marks dungeons from 0 upwards, so mark i belongs to picture i and the
        // pictures after the last mark have none.
        if (i < marks.size()) {
            EXPECT_TRUE(inside(marks[i]->getBoundingBox(), picture));
        }
    }
}

// The counts sit around the limits: 8 and 9 cleared on both sides of the change to scrolling,
// which comes with the tenth icon, and 14 and 16 at the cap of 15 icons.
INSTANTIATE_TEST_SUITE_P(Clears, DungeonSelectListTest,
                         ::testing::Values(ListCase{0, 1, engine::ScrollView::Direction::NONE},
                                           ListCase{2, 3, engine::ScrollView::Direction::NONE},
                                           ListCase{8, 9, engine::ScrollView::Direction::NONE},
                                           ListCase{9, 10, engine::ScrollView::Direction::VERTICAL},
                                           ListCase{14, 15, engine::ScrollView::Direction::VERTICAL},
                                           ListCase{16, 15, engine::ScrollView::Direction::VERTICAL}),
                         [](const ::testing::TestParamInfo<ListCase>& test) {
                             return "Cleared" + std::to_string(test.param.cleared);
                         });

// The expected heights are 20 plus 190 for each row of three. Two cleared show 3 icons in one row,
// 210; three cleared show 4 in two rows, 400. Fifteen cleared of 15 have no next dungeon, so five
// rows give 970.
TEST(DungeonSelectRules, ContentHeightCountsRowsOfThreeForTheClearedAndTheNext) {
    EXPECT_FLOAT_EQ(DungeonSelectScene::contentHeight(0, 15), 210.0f);
    EXPECT_FLOAT_EQ(DungeonSelectScene::contentHeight(2, 15), 210.0f);
    EXPECT_FLOAT_EQ(DungeonSelectScene::contentHeight(3, 15), 400.0f);
    EXPECT_FLOAT_EQ(DungeonSelectScene::contentHeight(15, 15), 970.0f);
}

// Seconds are padded to two digits and minutes are not: 61 gives 1:01 and 9 gives 0:09.
TEST(DungeonSelectRules, BoostTimeIsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(DungeonSelectScene::boostTimeText(300), "5:00");
    EXPECT_EQ(DungeonSelectScene::boostTimeText(299), "4:59");
    EXPECT_EQ(DungeonSelectScene::boostTimeText(61), "1:01");
    EXPECT_EQ(DungeonSelectScene::boostTimeText(9), "0:09");
    EXPECT_EQ(DungeonSelectScene::boostTimeText(0), "0:00");
}

// The lost flag is set as if coming back from a defeat, and opening the screen must use it up so
// that it does not count again.
TEST_F(DungeonSelectTest, ConstructionReportsTheScreenPlaysTitleMusicAndCountsALostRun) {
    run()->setIsLose(true);
    open();
    EXPECT_EQ(m_driver.screenName(), "DungeonSelectScene");
    EXPECT_EQ(screen()->getName(), "DungeonSelectScene");
    const Lines calls = activityCalls();
    EXPECT_TRUE(called(calls, "sendView") && called(calls, "DungeonSelectScene"));
    EXPECT_FALSE(run()->getIsLose());
    EXPECT_EQ(music(), "bgm/title.mp3");
    EXPECT_EQ(text("TitleLabel"), "ダンジョン選択");
    EXPECT_EQ(text("ExpBtnName"), "EXPブースト");
    EXPECT_EQ(text("MoneyBtnName"), "Gブースト");
    EXPECT_EQ(text("PrevDungeonLabel"), "前回のダンジョン");
    // No previous dungeon has been saved in this test, and the button then shows dungeon 0.
    EXPECT_EQ(find("PrevDungeon")->describe().picture, "DungeonSelect/d00_grassland.png");
    // Before the normal debt is repaid there is no mode to choose.
    EXPECT_EQ(find("ModeToggle"), nullptr);
    EXPECT_EQ(find("ExpBoostTimeLabel"), nullptr);
}

// The boost's start time decides, not the run's flag. The two halves set them against each other:
// first a flag without a running boost, then a running boost without a flag.
TEST_F(DungeonSelectTest, TheBoostMusicPlaysOnlyWhileABoostReallyRuns) {
    // Back from a run that took the gold boost, which ran out during the battle: its flag is left over.
    data()->addItem(4, 1);
    data()->useItem(4, 1);
    data()->setMoneyBoostTime();
    run()->setIsMoneyBoost(true);
    // One second past the full length, so the boost has surely ended when the screen opens.
    platform::Clock::advance(BoostTimes::kBoostSeconds + 1);
    open();
    EXPECT_EQ(music(), "bgm/title.mp3");
    EXPECT_FALSE(run()->getIsMoneyBoost()) << "no countdown is left to clear the flag later";
    EXPECT_EQ(m_driver.findAny("MoneyBoostTimeLabel"), nullptr);

    // An EXP boost still running when the screen opens plays the boost music, whatever the run says.
    data()->addItem(3, 1);
    data()->useItem(3, 1);
    data()->setExpBoostTime();
    run()->setIsExpBoost(false);
    // Opens a second screen in the same test, so the flag and the music must be worked out anew.
    open();
    EXPECT_EQ(music(), "bgm/boost.mp3");
    EXPECT_TRUE(run()->getIsExpBoost());
    // The clock has not been moved since the boost began, so the full 300 seconds are left.
    EXPECT_EQ(text("ExpBoostTimeLabel"), "5:00");
}

// The debt is not repaid, so there is no toggle, yet the saved mode counts. Three hard clears give
// 4 icons; the normal list, with no clears, would show 1.
TEST_F(DungeonSelectTest, TheSavedModeSetsTheRunsModeEvenWithoutTheToggle) {
    engine::UserDefault::getInstance().setIntegerForKey(DungeonSelectScene::kModeKey, 1);
    clearDungeons(3, true);
    open();
    EXPECT_EQ(find("ModeToggle"), nullptr);
    EXPECT_TRUE(run()->getIsHardMode());
    EXPECT_EQ(iconCount(), 4);
}

// Each mode has its own clear list: five normal clears show 6 icons, and hard mode, with none,
// shows 1.
TEST_F(DungeonSelectTest, TheModeToggleListsTheDungeonsOfTheOtherMode) {
    data()->addRepaymentNormal(StoryProgress::kNormalDebt);
    clearDungeons(5, false);
    open();
    ASSERT_NE(find("ModeToggle"), nullptr);
    EXPECT_EQ(iconCount(), 6);
    tap("ModeToggle");
    // The default is the opposite of the expected value here and after the second tap, so a key
    // that was never written fails the check.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(DungeonSelectScene::kModeKey, 0), 1);
    EXPECT_TRUE(run()->getIsHardMode());
    EXPECT_EQ(iconCount(), 1);
    EXPECT_EQ(effectCount("se/click.mp3"), 1);
    tap("ModeToggle");
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(DungeonSelectScene::kModeKey, 1), 0);
    EXPECT_FALSE(run()->getIsHardMode());
    EXPECT_EQ(iconCount(), 6);
}

// Three hard clears list dungeons 0 to 3, so the button for dungeon 2 exists only because the
// screen opened in hard mode.
TEST_F(DungeonSelectTest, TappingAnIconOpensItsWindowInTheCurrentMode) {
    data()->addRepaymentNormal(StoryProgress::kNormalDebt);
    engine::UserDefault::getInstance().setIntegerForKey(DungeonSelectScene::kModeKey, 1);
    clearDungeons(3, true);
    open();
    tap("DungeonBtn2");
    EXPECT_EQ(effectCount("se/click.mp3"), 1);
    ASSERT_NE(find("DungeonWindow"), nullptr);
    EXPECT_EQ(text("DungeonNameLabel"), "静寂の湖");
    EXPECT_EQ(text("ModeLabel"), "(HARD)");
    EXPECT_EQ(text("QuestionLabel"), "このステージをプレイしますか？");
    EXPECT_EQ(find("DungeonPicture")->describe().picture, "DungeonSelect/d02_lake.png");
    EXPECT_TRUE(engine::Driver::isEnabled(find("ChangeBtn")));
    tap("CloseBtn");
    EXPECT_EQ(find("DungeonWindow"), nullptr);
}

// Mode and EXP boost reach the run through the screen; the test itself sets neither flag.
TEST_F(DungeonSelectTest, OkSavesThePreviousDungeonAndStartsTheRun) {
    data()->addRepaymentNormal(StoryProgress::kNormalDebt);
    engine::UserDefault::getInstance().setIntegerForKey(DungeonSelectScene::kModeKey, 1);
    clearDungeons(2, true);
    data()->addItem(3, 1);
    data()->useItem(3, 1);
    data()->setExpBoostTime();
    open();
    tap("DungeonBtn1");
    tap("OkBtn");
    m_driver.step();
    EXPECT_EQ(m_driver.screenName(), "BattleScene");
    EXPECT_EQ(run()->getDungeon(), 1);
    EXPECT_TRUE(run()->getIsHardMode());
    EXPECT_TRUE(run()->getIsExpBoost());
    EXPECT_FALSE(run()->getIsMoneyBoost());
    // Loads the data again from storage, since the previous dungeon must survive a restart of the
    // game.
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getPrevDungeon(), 1);
    EXPECT_TRUE(data()->isPrevHardMode());
}

// Fourteen clears fill the list with 15 icons, which makes it scroll. A drag of 40 points that
// begins on an icon must move the list by more than 5 and must not count as a tap.
TEST_F(DungeonSelectTest, ADragOverAnIconScrollsTheListAndOpensNothing) {
    clearDungeons(14, false);
    open();
    engine::Node* icon = find("DungeonBtn4");
    const engine::Vec2 from = engine::Driver::centreOf(icon);
    const float before = list()->getInnerContainerPosition().y;
    m_driver.drag(from, from + engine::Vec2(0.0f, 40.0f), 0.3);
    // Gives the list time to settle before its position is read.
    wait(0.5);
    EXPECT_GT(list()->getInnerContainerPosition().y, before + 5.0f);
    EXPECT_EQ(find("DungeonWindow"), nullptr);
    EXPECT_EQ(effectCount("se/click.mp3"), 0);
}

// The counterpart of the drag above: a finger rarely stays quite still, so 3 points of movement
// must still count as a tap.
TEST_F(DungeonSelectTest, ATouchThatMovesTheListLessThanFivePointsStillOpensTheWindow) {
    clearDungeons(14, false);
    open();
    const engine::Vec2 from = engine::Driver::centreOf(find("DungeonBtn4"));
    m_driver.drag(from, from + engine::Vec2(0.0f, 3.0f), 0.2);
    EXPECT_NE(find("DungeonWindow"), nullptr);
}

TEST_F(DungeonSelectTest, TheHeaderAreaSwallowsTouchesOfIconsScrolledUnderIt) {
    clearDungeons(14, false);
    open();
    // Scroll the first row up under the icon row and press where it went.
    list()->setInnerContainerPosition(engine::Vec2(0.0f, list()->getInnerContainerPosition().y + 150.0f));
    engine::Node* first = find("DungeonBtn0");
    const engine::Rect box = first->getWorldBoundingBox();
    // Takes the icon's middle and a height 2 points above the separator, which lies in the header
    // and outside the list's view.
    const engine::Vec2 hidden(box.getMidX(), find("Line")->getBoundingBox().getMaxY() + 2.0f);
    // Without this the test could pass for the wrong reason: a tap that misses the icon would open
    // nothing either.
    ASSERT_TRUE(box.containsPoint(hidden));
    m_driver.tapAt(hidden);
    EXPECT_EQ(find("DungeonWindow"), nullptr);
}

// The saved mode is normal and the last run was hard. The button must start the battle directly,
// without the dungeon's window, in the last run's mode and leave the saved mode as it was.
TEST_F(DungeonSelectTest, TheLastDungeonButtonStartsInTheModeItWasLastPlayedIn) {
    data()->addRepaymentNormal(StoryProgress::kNormalDebt);
    data()->setPrevDungeon(2, true);
    open();
    ASSERT_EQ(find("PrevDungeon")->describe().picture, "DungeonSelect/d02_lake.png");
    EXPECT_FALSE(run()->getIsHardMode());
    tap("PrevDungeon");
    m_driver.step();
    EXPECT_EQ(m_driver.screenName(), "BattleScene");
    EXPECT_EQ(run()->getDungeon(), 2);
    EXPECT_TRUE(run()->getIsHardMode());
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(DungeonSelectScene::kModeKey, 0), 0);
}

// Two clicks are heard, one for the icon and one for the equipment button.
TEST_F(DungeonSelectTest, TheEquipmentButtonLeadsToTheStatusScreen) {
    open();
    tap("DungeonBtn0");
    tap("ChangeBtn");
    m_driver.step();
    EXPECT_EQ(m_driver.screenName(), "StatusScene");
    EXPECT_EQ(effectCount("se/click.mp3"), 2);
}

TEST_F(DungeonSelectTest, TheBackButtonLeadsToTheTitle) {
    open();
    tap("BackBtn");
    m_driver.step();
    EXPECT_EQ(m_driver.screenName(), "TitleScene");
    EXPECT_EQ(effectCount("se/click.mp3"), 1);
}

// Goes through the whole first step: locked buttons, text, arrow, then the dungeon's window
// without equipment change. Only starting the battle moves the tutorial on to step 2.
TEST_F(DungeonSelectTest, TutorialStepOneLocksTheIconRowAndPointsAtTheMeadow) {
    setTutorialStep(1);
    open();
    for (const char* name : {"ExpBtn", "MoneyBtn", "PrevDungeon"}) {
        EXPECT_FALSE(engine::Driver::isEnabled(find(name))) << name;
        EXPECT_EQ(engine::Driver::tint(find(name)), engine::MenuItemImage::kPressedTint) << name;
    }
    EXPECT_EQ(text("TutorialText"), "さてどこに行こう…？\nまずは手始めに草原で戦闘に慣れようかな…");
    keepScreenshot("dselect-tutorial");
    tap("TutorialOkBtn");
    EXPECT_EQ(find("TutorialWindow"), nullptr);
    engine::Node* arrow = m_driver.findAny("TutorialArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->getNumberOfRunningActions() > 0);
    // With nothing cleared the list holds a single icon, so the first one found is the meadow.
    const engine::Rect meadow = find("DungeonIcon")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(arrow->getWorldBoundingBox().getMinY(), meadow.getMaxY());
    EXPECT_FLOAT_EQ(arrow->getWorldBoundingBox().getMidX(), meadow.getMidX());
    keepScreenshot("dselect-tutorial-arrow");

    tap("DungeonBtn0");
    EXPECT_FALSE(engine::Driver::isEnabled(find("ChangeBtn")));
    keepScreenshot("dselect-tutorial-window");
    tap("OkBtn");
    m_driver.step();
    EXPECT_EQ(m_driver.screenName(), "BattleScene");
    DataManager::resetInstance();
    // Read back from storage, so both the tutorial step and the previous dungeon must have been
    // saved by the time the battle starts.
    data()->load();
    EXPECT_EQ(data()->getTutorial(), 2);
    EXPECT_EQ(data()->getPrevDungeon(), 0);
}

// Compares the drawn screen with the picture files. Each check names the picture that must show
// and a similar one it must not be taken for, such as the same picture grayed or shaded.
TEST_F(DungeonSelectTest, TheListAndADungeonsWindowShowTheDungeonsPicture) {
    data()->addRepaymentNormal(StoryProgress::kNormalDebt);
    clearDungeons(10, false);
    data()->addItem(3, 2);
    open();
    const PictureProbe list = look("dselect-list");
    // The middle of each picture: its caption lies over its lower edge.
    list.expectShows("DungeonIcon", {"DungeonSelect/d00_grassland.png"}, {"DungeonSelect/d01_forest.png"},
                     0.25f);
    // The gray version is the one to rule out, because outside the tutorial the button must not
    // look locked.
    list.expectShows("PrevDungeon", {"DungeonSelect/d00_grassland.png"},
                     {"DungeonSelect/d00_grassland.png", PictureProbe::kGray}, 0.25f);
    tap("DungeonBtn3");
    const PictureProbe window = look("dselect-window");
    window.expectShows("DungeonPicture", {"DungeonSelect/d03_desert.png"},
                       {"DungeonSelect/d03_desert.png", PictureProbe::kUntinted, PictureProbe::kShaded});
    // The same button as before, now expected in shade, which shows that the open window darkens
    // the screen behind it but not its own picture.
    window.expectShows("PrevDungeon",
                       {"DungeonSelect/d00_grassland.png", PictureProbe::kUntinted, PictureProbe::kShaded},
                       {"DungeonSelect/d00_grassland.png"}, 0.25f);
}
