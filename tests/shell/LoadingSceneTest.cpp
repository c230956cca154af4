/*
 * Follows the start of the game from the splash picture through the loading screen to whichever
 * screen comes next. The tests move game time forward in small steps and read the current screen,
 * the progress bar and the calls made to the activity on either side of each expected change. The
 * saved tutorial step decides the destination, so data is written and loaded before the loading
 * screen is shown; a promotion banner likewise has to be served beforehand. Reading the activity
 * calls also empties their list, so each reading holds only what is new.
 */
#include "StartupFixture.h"
#include "StartupPromotionServer.h"
#include "engine/media/ProgressTimer.h"
#include "shell/LoadingScene.h"
#include "shell/SplashScene.h"

namespace {

class LoadingSceneTest : public StartupTest {
  protected:
    // Null if the tagged child is missing or is not a progress timer, so the bar test asserts it
    // before use.
    engine::ProgressTimer* bar() const {
        return dynamic_cast<engine::ProgressTimer*>(child(LoadingScene::kBarTag));
    }
};

}  // namespace

TEST_F(LoadingSceneTest, TheSplashShowsItsPictureAndFadesIntoTheLoadingScreen) {
    show(SplashScene::createScene());
    EXPECT_NE(m_driver.findByPicture("splash.png"), nullptr);
    // The change falls between 1.4 s and 1.5 s. From the start of the fade the incoming screen
    // already counts as the current one.
    m_driver.advance(1.4);
    EXPECT_EQ(screen(), "SplashScene");
    m_driver.advance(0.1);
    EXPECT_TRUE(director()->isInTransition()) << "a 0.5 s fade";
    EXPECT_EQ(screen(), "LoadingScene");
    m_driver.advance(0.5);
    EXPECT_FALSE(director()->isInTransition());
}

TEST_F(LoadingSceneTest, TheBarClimbsTwentyEachSecondFromTheLeft) {
    show(LoadingScene::createScene());
    ASSERT_NE(bar(), nullptr);
    // A midpoint at x = 0 with a change rate of (1, 0) lets the bar grow in width only, from its
    // left edge.
    EXPECT_EQ(bar()->getMidpoint(), engine::Vec2(0, 1));
    EXPECT_EQ(bar()->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_EQ(bar()->getPosition(), child(LoadingScene::kBarFrameTag)->getPosition());
    EXPECT_FLOAT_EQ(child(LoadingScene::kBarFrameTag)->getPositionY(), 250.0f);
    // The screen opened one frame ago; each step animates for 0.3 s.
    const std::vector<std::pair<double, float>> readings = {{0.9, 0.0f},  {0.5, 20.0f}, {1.0, 40.0f},
                                                            {1.0, 60.0f}, {1.0, 80.0f}, {1.0, 100.0f}};
    // The waits add up to 0.9, 1.4, 2.4, 3.4, 4.4 and 5.4 s. The first step starts at about 1 s
    // and is finished by about 1.3 s, so the reading at 1.4 s finds a settled 20, and every later
    // one also falls between two animations.
    for (const auto& [seconds, percentage] : readings) {
        m_driver.advance(seconds);
        EXPECT_FLOAT_EQ(bar()->getPercentage(), percentage) << "at " << director()->getElapsedTime() << " s";
    }
    EXPECT_EQ(screen(), "LoadingScene");
}

TEST_F(LoadingSceneTest, WithoutBannersTheAdMobBannerShowsAfterOneSecondAndTheTitleFollows) {
    show(LoadingScene::createScene());
    EXPECT_TRUE(contains(activityCalls(), "sendView (Ljava/lang/String;)V \"LoadingScene\""));
    EXPECT_EQ(audio().currentMusic(), "bgm/title.mp3");
    m_driver.advance(0.9);
    EXPECT_FALSE(contains(activityCalls(), "showBannerAdMob"));
    m_driver.advance(0.1);
    EXPECT_TRUE(contains(activityCalls(), "showBannerAdMob"));
    EXPECT_EQ(child(LoadingScene::kBannerTag), nullptr);
    // The waits now total 5.9 s, and the next one brings them to 6.1 s, so the title must arrive
    // in between.
    m_driver.advance(4.9);
    EXPECT_EQ(screen(), "LoadingScene");
    m_driver.advance(0.2);
    EXPECT_EQ(screen(), "TitleScene");
    m_driver.advance(1.0);
    EXPECT_EQ(screen(), "TitleScene") << "the loading screen leaves once";
}

TEST_F(LoadingSceneTest, ACachedBannerShowsAtTheTopAndOpensItsStorePage) {
    StartupPromotionServer server(m_dataDir);
    server.fill(R"({"orvoadbanner":[)" + server.promotion("com.example.banner", "banner.png") + "]}");
    show(LoadingScene::createScene());
    m_driver.advance(1.0);
    engine::Node* banner = m_driver.find("OrvoAdBannerBtn");
    ASSERT_NE(banner, nullptr);
    // The tag belongs to the button's parent, which is why the button itself is found by name.
    EXPECT_EQ(banner->getParent()->getTag(), LoadingScene::kBannerTag);
    EXPECT_FLOAT_EQ(banner->getWorldBoundingBox().getMaxY(), 1024.0f);
    EXPECT_FLOAT_EQ(banner->getWorldBoundingBox().getMidX(), 384.0f);
    // Discards the calls made while the screen opened, leaving only those caused by the tap.
    activityCalls();
    m_driver.tap(banner);
    const auto calls = activityCalls();
    EXPECT_TRUE(contains(calls, "sendView (Ljava/lang/String;)V \"LoadingScene_com.example.banner\""));
    EXPECT_TRUE(contains(calls, "openUrl (Ljava/lang/String;)V \"market://details?id=com.example.banner\""));
}

TEST_F(LoadingSceneTest, TheTutorialResumesAtItsStep) {
    // Step 2 is absent because it leads into a battle and has its own test below.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "TitleScene"}, {1, "DungeonSelectScene"}, {3, "TitleScene"}, {4, "TitleScene"}};
    for (const auto& [step, expected] : cases) {
        SCOPED_TRACE("tutorial step " + std::to_string(step));
        // Every case starts afresh: the director and the singletons are reset and the old save is
        // deleted before the new one is written, so no step carries over from the case before.
        director()->reset();
        resetSingletons();
        std::filesystem::remove(m_dataDir + "data.plist");
        saveWithTutorialAt(step);
        data()->load();
        show(LoadingScene::createScene());
        m_driver.advance(6.5);
        EXPECT_EQ(screen(), expected);
    }
}

TEST_F(LoadingSceneTest, TutorialStepTwoEntersTheBattleOfDungeonZeroDirectly) {
    saveWithTutorialAt(2);
    data()->load();
    // Any dungeon other than 0 would do; it makes the 0 expected below prove that the loading
    // screen set it.
    DungeonManager::getInstance()->setDungeon(5);
    show(LoadingScene::createScene());
    m_driver.advance(6.0);
    EXPECT_EQ(DungeonManager::getInstance()->getDungeon(), 0);
    // The save is read back before the next frame runs, and only after that frame is the battle
    // expected on screen.
    DataManager::resetInstance();
    data()->load();
    EXPECT_EQ(data()->getPrevDungeon(), 0) << "saved before the battle";
    m_driver.step();
    EXPECT_FALSE(director()->isInTransition()) << "no fade into the tutorial battle";
    EXPECT_EQ(screen(), "BattleScene");
}
