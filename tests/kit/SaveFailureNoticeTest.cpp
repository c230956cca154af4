/*
 * Raises the save-failure notice over a running scene and checks where it sits, which input it
 * swallows and how it is dismissed. The fixture builds the director, the renderer and a scene
 * holding one WindowScreen; the tests then call the static functions of SaveFailureNotice, step
 * frames through m_driver, and send taps or back-key releases. The notice is state shared by the
 * whole process, so the fixture closes it both before and after each test. It is looked for among
 * the scene's direct children, because it hangs there and not under the screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/core/TransitionFade.h"
#include "engine/media/Label.h"
#include "engine/media/MenuItemSprite.h"
#include "kit/BackKey.h"
#include "kit/CloseLayer.h"
#include "kit/GameWindow.h"
#include "kit/SaveFailureNotice.h"
#include "tests/support/ScreenTestBase.h"

namespace {

// A screen as the game builds them: the shared back key, and a window of its own with a button.
class WindowScreen : public engine::Layer {
  public:
    static WindowScreen* create() { return engine::createAndInit<WindowScreen>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        // The back-key tests depend on this: with no notice open, a release puts a CloseLayer on
        // this screen.
        BackKey::listen(this);
        return true;
    }
    const char* className() const override { return "WindowScreen"; }

    void openOwnWindow() {
        const GameWindow window = GameWindow::openUsual(this, 0.3f);
        // The callback holds a bare pointer to the screen, so the button must not be pressed after
        // the screen is gone.
        window.addButton("DungeonSelect/ok_btn.png", "ScreenOkBtn", [this] { ++presses; })
            ->setPosition(window.centreX(), window.bottom() + 80);
    }
    int presses = 0;
};

class SaveFailureNoticeTest : public ScreenTestBase {
  protected:
    void SetUp() override {
        resetDirector();
        // A gtest ASSERT inside a helper returns only from that helper. The wrapper is what makes
        // SetUp itself stop here, before a scene is shown without a renderer or a data directory.
        ASSERT_NO_FATAL_FAILURE(createRenderer());
        ASSERT_NO_FATAL_FAILURE(makeTempDataDir("quillmoor-notice-"));
        useFiles({builtAssets()}, m_root.string() + "/");
        resetSingletons();
        SaveFailureNotice::close();
        m_screen = WindowScreen::create();
        show(engine::Scene::createWith(m_screen));
    }
    void TearDown() override {
        // The notice outlives scenes on purpose; the next test starts without one.
        SaveFailureNotice::close();
        ScreenTestBase::TearDown();
    }

    // Each comparison adds 0 or 1, so two stacked notices give 2, where a lookup by tag would
    // return one node and hide the second.
    int noticesOnScreen() const {
        int count = 0;
        for (engine::Node* child : m_driver.scene()->getChildren())
            count += child->getTag() == SaveFailureNotice::kTag;
        return count;
    }
    // A gtest ASSERT cannot stand in a function that returns a value. A missing node is therefore
    // recorded as a failure and an empty rectangle is returned, so the caller's comparisons go on
    // without touching a null pointer.
    engine::Rect worldBox(const std::string& path) const {
        engine::Node* node = m_driver.find(path);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr ? node->getWorldBoundingBox() : engine::Rect();
    }

    // Not owned here, and good only while the scene made in SetUp lives. The tests that replace
    // that scene build new screens and leave this pointer alone.
    WindowScreen* m_screen = nullptr;
};

TEST_F(SaveFailureNoticeTest, ItSitsAboveTheScreensWindowTakesEveryTouchAndOkHandsTheWindowBack) {
    m_screen->openOwnWindow();
    SaveFailureNotice::showSaveFailure();
    m_driver.step();

    engine::Node* notice = m_driver.scene()->getChildByTag(SaveFailureNotice::kTag);
    ASSERT_NE(notice, nullptr) << "on the scene, not inside the screen";
    EXPECT_EQ(notice->getLocalZOrder(), 207);
    EXPECT_GT(SaveFailureNotice::kTag, GameWindow::kTag);
    EXPECT_GT(SaveFailureNotice::kTag, CloseLayer::kTag);
    EXPECT_EQ(text(std::string(SaveFailureNotice::kName) + "/" + SaveFailureNotice::kTextName),
              SaveFailureNotice::kSaveFailedText);
    EXPECT_TRUE(GameWindow::isOpen(m_screen)) << "the screen's own window is left as it was";

    const engine::Vec2 screenButton = engine::Driver::centreOf(m_driver.find("ScreenOkBtn"));
    // The fixed points lie 10 units in from two opposite corners: the frame is centred at (384,
    // 512), so the area is 768 by 1024, and 768 - 10 = 758, 1024 - 10 = 1014. The notice must take
    // touches near the edges too, not just over its own window.
    for (const engine::Vec2& point : {screenButton, engine::Vec2(10, 10), engine::Vec2(758, 1014)}) {
        m_driver.tapAt(point);
    }
    EXPECT_EQ(m_screen->presses, 0) << "nothing beneath the notice can be pressed";
    EXPECT_TRUE(SaveFailureNotice::isOpen());

    // Drops the sounds recorded so far, so the comparison below sees nothing but what the OK tap
    // played.
    audio().clearEvents();
    ASSERT_TRUE(tap(SaveFailureNotice::kOkName));
    EXPECT_FALSE(SaveFailureNotice::isOpen());
    EXPECT_EQ(noticesOnScreen(), 0);
    EXPECT_EQ(effects(), std::vector<std::string>{"se/click.mp3"});
    ASSERT_TRUE(tap("ScreenOkBtn"));
    EXPECT_EQ(m_screen->presses, 1) << "the screen's window works again";
}

TEST_F(SaveFailureNoticeTest, ASecondFailureWhileOneIsOpenDoesNotStackAnotherWindow) {
    SaveFailureNotice::showSaveFailure();
    m_driver.step();
    SaveFailureNotice::showSaveFailure();
    // A request of the other kind must be dropped as well, not replace the text. The three frames
    // that follow give a late second window time to appear.
    SaveFailureNotice::showUnwritableDirectory("/elsewhere/");
    m_driver.step(3);
    EXPECT_EQ(noticesOnScreen(), 1);
    // Counting the OK buttons also catches a second window built inside the first notice, which
    // the count by tag would miss.
    EXPECT_EQ(m_driver.findAll(SaveFailureNotice::kOkName).size(), 1u);
    EXPECT_EQ(text(SaveFailureNotice::kTextName), SaveFailureNotice::kSaveFailedText)
        << "the first one stays";

    ASSERT_TRUE(tap(SaveFailureNotice::kOkName));
    m_driver.step();
    EXPECT_EQ(noticesOnScreen(), 0) << "one OK closes it all";
    SaveFailureNotice::showSaveFailure();
    m_driver.step();
    EXPECT_EQ(noticesOnScreen(), 1) << "the next failure is shown again";
}

TEST_F(SaveFailureNoticeTest, ItSitsAboveTheExitConfirmationAndTheBackKeyClosesItWithoutQuitting) {
    // The three releases in this test go to three different receivers: the screen, which opens the
    // exit window, then the notice, then the exit window, which ends the director.
    m_driver.back();
    ASSERT_NE(m_screen->getChildByTag(CloseLayer::kTag), nullptr);
    SaveFailureNotice::showSaveFailure();
    m_driver.step();
    m_driver.tapAt(engine::Driver::centreOf(m_driver.find("YesBtn")));
    EXPECT_FALSE(director()->isEnding()) << "the exit window's Yes is beneath the notice";

    m_driver.back();
    EXPECT_FALSE(SaveFailureNotice::isOpen()) << "the back key answers the notice";
    EXPECT_FALSE(director()->isEnding()) << "and goes no further";
    m_driver.back();
    EXPECT_TRUE(director()->isEnding()) << "the exit window below was still open";
}

TEST_F(SaveFailureNoticeTest, TheBackKeyOverAScreenClosesTheNoticeBeforeTheExitWindowIsAskedFor) {
    SaveFailureNotice::showSaveFailure();
    m_driver.step();
    m_driver.back();
    EXPECT_FALSE(SaveFailureNotice::isOpen());
    EXPECT_EQ(m_screen->getChildByTag(CloseLayer::kTag), nullptr);
    m_driver.back();
    EXPECT_NE(m_screen->getChildByTag(CloseLayer::kTag), nullptr) << "the next release asks as always";
}

TEST_F(SaveFailureNoticeTest, ItFollowsThePlayerToEveryNextScreenUntilClosed) {
    SaveFailureNotice::showSaveFailure();
    m_driver.step();
    // The notice is raised once, before the loop, so the same one has to survive both replacements
    // in turn.
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "through a fade" : "straight");
        engine::Scene* next = engine::Scene::createWith(WindowScreen::create());
        director()->replaceScene(
            fade ? static_cast<engine::Scene*>(engine::TransitionFade::create(0.5f, next)) : next);
        // The fade lasts half a second. Once it is over, the running scene must be next itself and
        // not the transition around it.
        m_driver.waitForInput();
        m_driver.step();
        EXPECT_EQ(m_driver.scene(), next);
        EXPECT_EQ(noticesOnScreen(), 1);
    }
    ASSERT_TRUE(tap(SaveFailureNotice::kOkName));
    engine::Scene* after = engine::Scene::createWith(WindowScreen::create());
    director()->replaceScene(after);
    m_driver.step(2);
    EXPECT_EQ(noticesOnScreen(), 0) << "a closed notice stays closed";
}

TEST_F(SaveFailureNoticeTest, OneAskedForBeforeTheFirstSceneShowsOnIt) {
    // SetUp has already shown a scene, so the director is taken back to having none. The request
    // then has nothing to attach to and must be kept until show() brings the first scene.
    director()->reset();
    resetDirector();
    SaveFailureNotice::showUnwritableDirectory("/data/quillmoor/");
    show(engine::Scene::createWith(WindowScreen::create()));
    EXPECT_EQ(noticesOnScreen(), 1);
}

// Both messages, one with a directory far wider than the window: the text wraps, centred, inside the frame,
// and the OK button below it is inside the frame too.
TEST_F(SaveFailureNoticeTest, TheTextIsCentredInsideTheFrameAboveItsButton) {
    // The path contains no space, so wrapping finds no gap between words inside it.
    const std::string longDirectory =
        "/home/player-with-a-rather-long-name/.local/share/quillmoor/saves/and/more/folders/";
    const struct {
        std::string text;
        const char* shot;
    } cases[] = {
        {SaveFailureNotice::kSaveFailedText, "save-failure-notice"},
        {SaveFailureNotice::unwritableDirectoryText(longDirectory), "save-directory-notice"},
    };
    for (const auto& notice : cases) {
        SCOPED_TRACE(notice.shot);
        SaveFailureNotice::show(notice.text);
        m_driver.step();
        const engine::Rect frame = worldBox("WindowFrame");
        const engine::Rect label = worldBox(SaveFailureNotice::kTextName);
        const engine::Rect ok = worldBox(SaveFailureNotice::kOkName);
        EXPECT_FLOAT_EQ(frame.getMidX(), 384);
        EXPECT_FLOAT_EQ(frame.getMidY(), 512);
        EXPECT_NEAR(label.getMidX(), 384, 1);
        EXPECT_NEAR(ok.getMidX(), 384, 1);
        EXPECT_GE(label.getMinX(), frame.getMinX() + 40);
        EXPECT_LE(label.getMaxX(), frame.getMaxX() - 40);
        EXPECT_LE(label.getMaxY(), frame.getMaxY() - 30);
        // Y grows upwards, so the label's lower edge is its minimum and the button's upper edge
        // its maximum. With the button's top at 300, the label may reach down to 320 and no
        // further.
        EXPECT_GE(label.getMinY(), ok.getMaxY() + 20) << "the text ends above the button";
        EXPECT_GE(ok.getMinY(), frame.getMinY() + 30);
        keepScreenshot(notice.shot);
        // An open notice ignores the next show(), so without this the second round would measure
        // the first text again. The screenshot has to be taken before it.
        SaveFailureNotice::close();
    }
}

}  // namespace
