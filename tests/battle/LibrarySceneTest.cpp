/*
 * Drives the encyclopedia screen the way a player does and checks what its nodes, recorded
 * activity calls, sound effects and rendered pixels show. Most tests first call meet() to put
 * monsters into the save, then openLibrary(), then tap or drag through the driver, and finally
 * read the result by node name or through page(). The order matters where records decide the grid:
 * meet() comes before openLibrary() in the tests that use both. The number format and the share
 * text are also checked directly through static functions of the scene.
 */
#include <climits>
#include <cmath>
#include <set>

#include "LibrarySceneFixture.h"
#include "engine/media/ScrollView.h"
#include "engine/media/Sprite.h"
#include "kit/Language.h"

namespace {

// The cast gives null both for a null node and for a node that is no sprite, so a missing picture
// ends as a failed comparison and not as a crash.
std::string pictureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getPictureName() : "";
}

}  // namespace

// The share text is one sentence with the monster's name and the count as its blanks, so English puts them
// where English wants them.
TEST_F(LibrarySceneTest, TheShareTextInEnglishIsOneSentenceWithTheNameAndCount) {
    // The chosen language outlives the call, so the text is taken first and Japanese is set again
    // before the comparison; other tests here expect Japanese labels.
    ASSERT_TRUE(Language::use(Language::kEnglish));
    // The name goes in as Japanese and must come out as "Slime", so the name is translated along
    // with the sentence around it, and 1234 gains its comma.
    const std::string text = LibraryScene::shareText("スライム", 1234);
    Language::use(Language::kJapanese);
    EXPECT_EQ(
        text,
        std::string("Defeated 1,234 × Slime and raking it in! Debt-free, here I come! [Free app] Quillmoor "
                    "#DQN #RPG ") +
            build_settings::kWebUrl);
}

TEST_F(LibrarySceneTest, ANewGameShowsOnlyQuestionMarksThatOpenNothing) {
    openLibrary();
    // The bound matches the 31 rows that SetUp writes. Nothing has called meet() here, so no index
    // may have an icon or a button.
    for (int i = 0; i < 31; ++i) {
        ASSERT_EQ(m_driver.findAll("UnknownIcon" + std::to_string(i)).size(), 1u) << i;
        EXPECT_TRUE(m_driver.findAll("MonsterIcon" + std::to_string(i)).empty()) << i;
        EXPECT_TRUE(m_driver.findAll("MonsterBtn" + std::to_string(i)).empty()) << i;
    }
    EXPECT_EQ(pictureOf(m_driver.findAny("UnknownIcon0")), "Dic/hatena_icon.png");
    m_driver.tap(find("UnknownIcon0"));
    m_driver.step();
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(effectCount("se/click.mp3"), 0);
}

TEST_F(LibrarySceneTest, ThirtyOneMonstersMakeElevenRowsOfThreeTheLastWithOne) {
    openLibrary();
    auto* list = dynamic_cast<engine::ScrollView*>(library()->getChildByTag(LibraryScene::kScrollTag));
    ASSERT_NE(list, nullptr);
    // 31 monsters in threes fill ten rows and start an eleventh: 11 * 190 + 20 = 2110 points of
    // content.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 11 * 190 + 20);
    // The sets keep distinct coordinates, so 31 frames must collapse to 3 x values and 11 y
    // values. Floats are compared exactly here: two frames of one column that differ by a rounding
    // error would count as two columns.
    std::set<float> columns;
    std::set<float> rows;
    for (int i = 0; i < 31; ++i) {
        const engine::Node* frame = m_driver.findAny("IconFrame" + std::to_string(i));
        ASSERT_NE(frame, nullptr) << i;
        columns.insert(frame->getPosition().x);
        rows.insert(frame->getPosition().y);
        // Indices 0, 3, 6 and so on begin a row and have no left neighbour to measure against.
        if (i % 3 != 0) {
            const engine::Node* left = m_driver.findAny("IconFrame" + std::to_string(i - 1));
            EXPECT_FLOAT_EQ(frame->getPosition().x - left->getPosition().x, 190) << "20 apart, left to right";
            EXPECT_FLOAT_EQ(frame->getPosition().y, left->getPosition().y);
        }
    }
    EXPECT_EQ(columns.size(), 3u);
    EXPECT_EQ(rows.size(), 11u);
    EXPECT_FLOAT_EQ(*columns.begin(), m_driver.findAny("IconFrame30")->getPosition().x)
        << "the last is alone, on the left";
    // With y pointing up, the smallest y belongs to the lowest row, where index 30 must stand.
    EXPECT_FLOAT_EQ(*rows.begin(), m_driver.findAny("IconFrame30")->getPosition().y);
    // Eleven rows have ten gaps between them, so the span is 1900 and not 2090.
    EXPECT_FLOAT_EQ(*rows.rbegin() - *rows.begin(), 10 * 190);
}

TEST_F(LibrarySceneTest, MetMonstersShowTheirIconAndAttributeBadge) {
    for (int i : {0, 1, 2, 3}) meet(i);
    openLibrary();
    // Indexed by table row, not by attribute: rows 1, 2 and 3 have the attributes 3, 2 and 1.
    const char* badges[] = {"", "EquipIcon/t_icon.png", "EquipIcon/w_icon.png", "EquipIcon/f_icon.png"};
    for (int i : {0, 1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictureOf(find("MonsterIcon" + std::to_string(i))),
                  std::string("MonsterIcon/") + kRows[i].file);
        EXPECT_EQ(pictureOf(m_driver.findAny("AttrBadge" + std::to_string(i))), badges[i]);
        EXPECT_NE(m_driver.findAny("MonsterBtn" + std::to_string(i)), nullptr);
        EXPECT_TRUE(m_driver.findAll("UnknownIcon" + std::to_string(i)).empty());
    }
    // Monster 4 uses the same picture file as monster 0 (4 % 4 = 0) but was not met, which shows
    // that being met is kept per index and not per picture.
    EXPECT_FALSE(m_driver.findAll("UnknownIcon4").empty());
}

TEST_F(LibrarySceneTest, TheMonsterPageShowsItsKillsWithAThousandsComma) {
    meet(3, 1234);
    openLibrary();
    activityCalls();
    ASSERT_TRUE(tap("MonsterBtn3"));
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(effectCount("se/click.mp3"), 1);
    EXPECT_EQ(text("MonsterName"), nameOf(3));
    // Index 3 is the row with attribute 1.
    EXPECT_EQ(text("MonsterAttr"), "(火属性)");
    EXPECT_EQ(pictureOf(find("MonsterPicture")), "Dic/ifrit.png");
    EXPECT_EQ(text("MonsterDescript"), "説明 3");
    EXPECT_EQ(text("KillLabel"), "総討伐数：1,234体");
    EXPECT_EQ(text("ShareLabel"), "討伐数をSNSでシェア!!");

    // The expected text is spelled out here and then compared both with shareText() and with what
    // the buttons pass on, so a button that built its own text would be noticed.
    const std::string expected =
        nameOf(3) + "を1,234体討伐してがっぽり稼いでいます！目指せ完済！【無料アプリ】クイルモア #DQN #RPG " +
        build_settings::kWebUrl;
    EXPECT_EQ(LibraryScene::shareText(nameOf(3), 1234), expected);
    const std::string picture = engine::FileUtils::getInstance().fullPathForFilename("Dic/ifrit.png");
    EXPECT_EQ(LibraryScene::getSnsFileName("ifrit.png"), picture);
    ASSERT_TRUE(tap("TwBtn"));
    ASSERT_TRUE(tap("LineBtn"));
    ASSERT_TRUE(tap("FbBtn"));
    const auto calls = activityCalls();
    // A recorded call reads as the method name, its JNI signature and the quoted arguments. The
    // tweet carries text and picture path, the LINE call only the text, and for Facebook just the
    // method name is checked.
    EXPECT_TRUE(called(calls, "openTweetDialog (Ljava/lang/String;Ljava/lang/String;)V \"" + expected +
                                  "\" \"" + picture + "\""))
        << ::testing::PrintToString(calls);
    EXPECT_TRUE(called(calls, "openLineDialog (Ljava/lang/String;)V \"" + expected + "\""))
        << ::testing::PrintToString(calls);
    EXPECT_TRUE(called(calls, "openFacebookDialog"));
    EXPECT_NE(page(), nullptr) << "sharing keeps the page open";

    ASSERT_TRUE(tap("MonsterWindow/CloseBtn"));
    EXPECT_EQ(page(), nullptr);
}

TEST_F(LibrarySceneTest, ThePageBodyStandsInTheMiddleOfTheRoomUnderTheTitle) {
    meet(0, 3);
    openLibrary();
    ASSERT_TRUE(tap("MonsterBtn0"));
    ASSERT_NE(page(), nullptr);
    // World boxes are used so that nodes under different parents can be compared in one coordinate
    // system.
    const engine::Rect frame = find("MonsterFrame")->getWorldBoundingBox();
    const float lineBottom = m_driver.findAll("WindowLine").front()->getWorldBoundingBox().getMinY();
    const engine::Rect picture = find("MonsterPicture")->getWorldBoundingBox();
    const engine::Rect caption = find("ShareLabel")->getWorldBoundingBox();
    EXPECT_LE(picture.getMaxY(), lineBottom);
    EXPECT_GE(caption.getMinY(), frame.getMinY());
    const float roomLeftAbove = lineBottom - picture.getMaxY();
    const float roomLeftBelow = caption.getMinY() - frame.getMinY();
    // Gaps of 40 and 40.5 pass as centred, and 10 above with 60 below passes through the 15 point
    // limit, but 40 above with 60 below fails both conditions.
    EXPECT_TRUE(std::fabs(roomLeftAbove - roomLeftBelow) < 1.0f || roomLeftAbove <= 15.0f)
        << "centred, or as high as it stood when it fills the page";
    const engine::Rect close = find("MonsterWindow/CloseBtn")->getWorldBoundingBox();
    EXPECT_LE(close.getMaxX(), frame.getMaxX());
    EXPECT_LE(close.getMaxY(), frame.getMaxY());
}

TEST_F(LibrarySceneTest, AMonsterMetButNeverDefeatedShowsZeroKillsAndNoAttributeWhenItHasNone) {
    // With the default of zero kills, meet() sets state 1 and adds no kill, yet the monster must
    // still have a button that opens its page.
    meet(0);
    openLibrary();
    ASSERT_TRUE(tap("MonsterBtn0"));
    EXPECT_EQ(text("KillLabel"), "総討伐数：0体");
    EXPECT_TRUE(m_driver.findAll("MonsterAttr").empty()) << "attribute 0 has no attribute line";
}

TEST_F(LibrarySceneTest, ADragOverAnIconScrollsAndOpensNothing) {
    meet(4, 2);
    openLibrary();
    auto* list = dynamic_cast<engine::ScrollView*>(library()->getChildByTag(LibraryScene::kScrollTag));
    const float startY = list->getInnerContainerPosition().y;
    const engine::Vec2 from = engine::Driver::centreOf(find("MonsterBtn4"));
    // The drag starts on a button and goes 80 points up; the second that follows lets frames run
    // before the list position is read.
    m_driver.drag(from, from + engine::Vec2(0, 80), 0.3);
    m_driver.advance(1.0);
    EXPECT_GE(list->getInnerContainerPosition().y - startY, LibraryScene::kTapSlop);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(effectCount("se/click.mp3"), 0);

    // The centre is looked up again because the list has moved and the icon is no longer under the
    // first point.
    const engine::Vec2 at = engine::Driver::centreOf(find("MonsterBtn4"));
    m_driver.pressAt(at);
    m_driver.step();
    // A move of 3 points must still count as a tap. Press, move and release each get their own
    // frame, so the scene handles them one after another.
    m_driver.moveTo(at + engine::Vec2(0, 3));
    m_driver.step();
    m_driver.release();
    m_driver.step();
    EXPECT_NE(page(), nullptr) << "a wavering finger still opens the page";
}

TEST_F(LibrarySceneTest, TheListLeavesTheHeaderBandAndNinetyPointsAtTheBottom) {
    openLibrary();
    const engine::Rect box = library()->getChildByTag(LibraryScene::kScrollTag)->getBoundingBox();
    const float bands = library()->getChildByTag(LibraryScene::kHeaderTag)->getContentSize().height +
                        library()->getChildByTag(LibraryScene::kHintTag)->getContentSize().height;
    EXPECT_FLOAT_EQ(box.getMaxY(), 1024 - bands - 20);
    EXPECT_FLOAT_EQ(box.getMinY(), 90);
    const engine::Node* band = find("DummyBtn");
    ASSERT_NE(band, nullptr);
    // The button band must start exactly where the list ends and reach the top of the 1024 point
    // screen, leaving no gap and no overlap.
    EXPECT_FLOAT_EQ(band->getBoundingBox().getMinY(), box.getMaxY());
    EXPECT_FLOAT_EQ(band->getBoundingBox().getMaxY(), 1024);
}

TEST_F(LibrarySceneTest, OpeningReportsTheScreenAndShowsTheAdvertisementChangingNothing) {
    meet(1, 5);
    data()->save();
    // Taken before the scene opens and compared after a page was opened and closed, so a change to
    // the records by either step would show.
    const auto before = data()->getMonsterDataList();
    openLibrary();
    const auto calls = activityCalls();
    EXPECT_TRUE(called(calls, "sendView (Ljava/lang/String;)V \"LibraryScene\""))
        << ::testing::PrintToString(calls);
    EXPECT_TRUE(called(calls, "showGoodAd ()V"));
    EXPECT_EQ(engine::AudioEngine::getInstance().currentMusic(), "bgm/title.mp3");
    ASSERT_TRUE(tap("MonsterBtn1"));
    ASSERT_TRUE(tap("MonsterWindow/CloseBtn"));
    EXPECT_EQ(data()->getMonsterDataList(), before);
}

TEST_F(LibrarySceneTest, TheBackButtonReturnsToTheTitle) {
    openLibrary();
    ASSERT_TRUE(tap("ReturnBtn"));
    m_driver.step();
    EXPECT_EQ(m_driver.screenName(), "TitleScene");
}

TEST_F(LibrarySceneTest, TheGridShowsMetMonstersAndQuestionMarksAndThePageShowsTheMonster) {
    // Even indices are met. Index 0 gets 0 * 50 = 0 kills and so state 1, while the others get
    // state 2; both kinds must show their icon.
    for (int i = 0; i < 31; i += 2) meet(i, i * 50);
    openLibrary();
    const PictureProbe grid = look("grid");
    // The middle of an icon: the attribute badge sits in its corner.
    grid.expectShows("MonsterIcon0", {"MonsterIcon/slime.png"}, {"Dic/hatena_icon.png"}, 0.25f);
    grid.expectShows("MonsterIcon2", {"MonsterIcon/big_slime.png"}, {"Dic/hatena_icon.png"}, 0.25f);
    // Index 1 was not met, and horn_rabbit.png is the picture its row would reveal.
    grid.expectShows("UnknownIcon1", {"Dic/hatena_icon.png"}, {"MonsterIcon/horn_rabbit.png"}, 0.25f);
    ASSERT_TRUE(tap("MonsterBtn2"));
    const PictureProbe page = look("page");
    // On the page, above the shade that dims the grid.
    page.expectShows("MonsterPicture", {"Dic/big_slime.png"},
                     {"Dic/big_slime.png", PictureProbe::kUntinted, PictureProbe::kShaded});
}

TEST(LibraryNumberFormat, ANegativeKillCountIsWrittenAsZeroAndTheLargestInFull) {
    EXPECT_EQ(LibraryScene::numberFormat(-5), "0");
    // INT_MIN has no positive counterpart in an int, so a formatter that negated its input first
    // would overflow on it.
    EXPECT_EQ(LibraryScene::numberFormat(INT_MIN), "0");
    EXPECT_EQ(LibraryScene::numberFormat(INT_MAX), "2,147,483,647");
}
