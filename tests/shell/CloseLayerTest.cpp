/*
 * Checks the quit question that the back key opens over a screen, from the first release to
 * shutdown. A bare screen listens for the key; a release hangs the window on that screen under a
 * fixed tag, and the tests answer it with a second release, Yes or No. Outcomes are read from the
 * director for ending, from the ad kit for the spot shown with the window, and from the save files
 * for the money. The save is read last, because reading it throws away the data in memory.
 */
#include "BuildSettings.h"
#include "StartupFixture.h"
#include "engine/core/Layer.h"
#include "kit/BackKey.h"
#include "kit/CloseLayer.h"
#include "kit/ModalLayer.h"
#include "kit/SoundWindow.h"

namespace {

// A screen whose key listener is the shared back key, as every screen of the game has.
class PlainScreen : public engine::Layer {
  public:
    static PlainScreen* create() { return engine::createAndInit<PlainScreen>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        BackKey::listen(this);
        return true;
    }
    const char* className() const override { return "PlainScreen"; }
};

class CloseLayerTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The base set-up leaves the singletons new and the data directory empty, so the data is
        // loaded before any screen is built.
        data()->load();
        engine::Scene* scene = engine::Scene::create();
        m_screen = PlainScreen::create();
        scene->addChild(m_screen, 0, m_screen->className());
        show(scene);
    }

    // Null both when no child has the tag and when that child is of another type, so a null means
    // that no question is open.
    CloseLayer* exitLayer() const {
        return dynamic_cast<CloseLayer*>(m_screen->getChildByTag(CloseLayer::kTag));
    }
    // Looks at the last spot only. A hidden spot stays in the list, so an entry alone does not
    // mean that it shows.
    static bool imobileVisible() {
        const auto& ads = platform::ImobileKit::getInstance().shownAds();
        return !ads.empty() && ads.back().visible;
    }
    // Drops the data in memory and loads it again, so the amount can only come from disk. Money
    // that was added but not saved is lost here.
    std::uint64_t savedMoney() const {
        DataManager::resetInstance();
        data()->load();
        return data()->getMoney();
    }

    PlainScreen* m_screen = nullptr;
};

}  // namespace

TEST_F(CloseLayerTest, TheBackKeyAsksFirstAndTheSecondReleaseSavesAndQuits) {
    data()->addMoney(300);
    m_driver.back();
    CloseLayer* layer = exitLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 206);
    EXPECT_TRUE(imobileVisible()) << "the i-mobile spot shows while the window is open";
    EXPECT_FALSE(director()->isEnding());
    m_driver.back();
    EXPECT_TRUE(director()->isEnding());
    EXPECT_FALSE(imobileVisible());
    EXPECT_EQ(savedMoney(), 300u) << "saved before quitting";
}

TEST_F(CloseLayerTest, OtherKeysDoNothing) {
    for (engine::KeyCode key : {engine::KeyCode::Menu, engine::KeyCode::Enter, engine::KeyCode::Space}) {
        m_driver.key(key);
    }
    EXPECT_EQ(exitLayer(), nullptr);
}

// Laid out as the sound windows are: their width, their top, as tall as the question and the answers.
TEST_F(CloseLayerTest, TheExitWindowSharesTheSmallWindowsLayoutAndHoldsJustTheQuestionAndTheAnswers) {
    m_driver.back();
    ASSERT_NE(exitLayer(), nullptr);
    EXPECT_EQ(exitLayer()->getOpacity(), ModalLayer::kOpacity);
    const engine::Rect frame = m_driver.find("CloseWindow")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(frame.size.width, 768 * 0.8f);
    EXPECT_FLOAT_EQ(frame.getMidX(), 384);
    EXPECT_FLOAT_EQ(frame.getMaxY(), SoundWindow::frameTop());
    engine::Node* question = m_driver.find("CloseLabel");
    EXPECT_EQ(engine::Driver::text(question), "アプリを終了しますか？");
    const engine::Rect asked = question->getWorldBoundingBox();
    EXPECT_NEAR(asked.getMaxY(), frame.getMaxY() - CloseLayer::kQuestionBelowTop, 1);
    EXPECT_FLOAT_EQ(asked.getMidX(), 384);
    const engine::Rect yes = m_driver.find("YesBtn")->getWorldBoundingBox();
    const engine::Rect no = m_driver.find("NoBtn")->getWorldBoundingBox();
    // The answers stand either side of the middle, 384 of 768, with 10 between them: Yes ends at
    // 379 and No starts at 389.
    EXPECT_FLOAT_EQ(yes.getMaxX(), 384 - 5);
    EXPECT_FLOAT_EQ(no.getMinX(), 384 + 5);
    EXPECT_NEAR(yes.getMaxY(), asked.getMinY() - CloseLayer::kAnswersBelowQuestion, 1);
    EXPECT_FLOAT_EQ(yes.getMinY(), no.getMinY());
    EXPECT_NEAR(frame.getMinY(), yes.getMinY() - SoundWindow::kPadding, 1) << "no empty room";
    EXPECT_GE(frame.getMinY(), 0.0f);
}

TEST_F(CloseLayerTest, NoClosesTheWindowAndALaterBackKeyOpensAFreshOne) {
    m_driver.back();
    ASSERT_NE(exitLayer(), nullptr);
    // Forgets the sounds made while opening, so the count below belongs to No alone.
    audio().clearEvents();
    m_driver.tap("NoBtn");
    // The answered layer stays on screen until the next frame, so one step must pass before it is
    // looked for.
    m_driver.step();
    EXPECT_EQ(exitLayer(), nullptr);
    EXPECT_FALSE(imobileVisible());
    EXPECT_EQ(audio().playedEffects().size(), 1u) << "one click";
    EXPECT_FALSE(director()->isEnding());

    m_driver.back();
    ASSERT_NE(exitLayer(), nullptr) << "a fresh window";
    EXPECT_NE(m_driver.find("NoBtn"), nullptr);
    EXPECT_TRUE(imobileVisible());
    EXPECT_EQ(platform::ImobileKit::getInstance().shownAds().size(), 1u) << "the same spot shows again";
    EXPECT_FALSE(director()->isEnding()) << "the first release after No only asks again";
}

TEST_F(CloseLayerTest, YesSavesAndEndsTheApplication) {
    data()->addMoney(4200);
    m_driver.back();
    audio().clearEvents();
    m_driver.tap("YesBtn");
    EXPECT_TRUE(director()->isEnding());
    EXPECT_FALSE(imobileVisible());
    ASSERT_EQ(audio().playedEffects().size(), 1u);
    EXPECT_EQ(audio().playedEffects()[0].file, "se/click.mp3");
    EXPECT_EQ(savedMoney(), 4200u);
}

// No leaves the layer on screen until the next frame; a back key released before then used to find it under
// its tag and quit without asking.
TEST_F(CloseLayerTest, NoAndABackKeyInTheSameFrameAskAgainInsteadOfQuitting) {
    data()->addMoney(300);
    m_driver.back();
    ASSERT_TRUE(m_driver.tap("NoBtn"));
    m_driver.back();
    EXPECT_FALSE(director()->isEnding());
    EXPECT_TRUE(imobileVisible()) << "the question is asked again, with its spot";
    m_driver.step();
    int open = 0;
    // Counts by type instead of by tag, because a tag lookup returns one child and could not show
    // that two windows are open.
    for (engine::Node* child : m_screen->getChildren()) open += dynamic_cast<CloseLayer*>(child) != nullptr;
    EXPECT_EQ(open, 1) << "the answered window is gone, the new one stays";
    ASSERT_NE(exitLayer(), nullptr);

    m_driver.back();
    EXPECT_TRUE(director()->isEnding()) << "the new window is the open one";
    EXPECT_EQ(savedMoney(), 300u);
}
