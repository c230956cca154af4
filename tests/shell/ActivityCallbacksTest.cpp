#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemSprite.h"
#include "kit/GameLabel.h"
#include "kit/ModalLayer.h"
#include "phone/NativeBoostTarget.h"
#include "phone/NativeKeyTarget.h"

// The activity's calls back into the game as a player meets them: a video watched from a window of a
// small stand-in screen (the real ones live above this folder), the music, and the return to the screen
// after time away. The videos are the desktop activity's: they "play" for a few seconds of game time.
namespace {

constexpr float kVideoSeconds = platform::DesktopActivity::kDefaultVideoSeconds;

// A plain square button; the layouts here do not depend on pictures.
engine::MenuItemSprite* button(const std::string& name, const engine::MenuItem::Callback& callback) {
    auto* face = engine::LayerColor::create(engine::Color4B(40, 60, 160, 255), 160, 80);
    auto* item = engine::MenuItemSprite::create(face, nullptr, callback);
    item->setName(name);
    return item;
}

// The boost window of the dungeon selection, as far as the reward refresh sees it: the stock, the use
// button held back (no stock) off centre, and the video button that starts the placement's video.
class BoostScreen : public engine::Layer, public NativeBoostTarget {
  public:
    static BoostScreen* create() { return engine::createAndInit<BoostScreen>(); }
    const char* className() const override { return "DungeonSelectScene"; }
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(create(), 0, "DungeonSelectScene");
        return scene;
    }

    void openWindow(const std::string& placement, int item) {
        ModalLayer* window = ModalLayer::create();
        addChild(window, ModalLayer::kTag, ModalLayer::kTag);
        window->addChild(
            GameLabel::create("所持数:" + std::to_string(DataManager::getInstance()->getItemNum(item)), 30),
            1, "NumLabel");
        engine::Menu* movieMenu = engine::Menu::create(
            button("MovieBtn", [placement](engine::Ref*) { NativeLauncher::playBoostVideo(placement); }));
        movieMenu->setPosition(engine::Vec2(560, 300));
        window->addChild(movieMenu, 1, "MovieMenu");
    }

    // As the dungeon selection does: only an open window hears of the reward.
    void refreshBoost(Boost boost, int count, bool running) override {
        if (getChildByTag(ModalLayer::kTag) == nullptr) return;
        asked.push_back(std::string(boost == Boost::Exp ? "exp " : "money ") + std::to_string(count) +
                        (running ? " running" : ""));
    }

    std::vector<std::string> asked;
};

// The result screen, as far as the extra key sees it: a key count and the video button.
class KeyScreen : public engine::Layer, public NativeKeyTarget {
  public:
    const char* className() const override { return "ResultScene"; }
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::createAndInit<KeyScreen>(), 0, "ResultScene");
        return scene;
    }
    bool init() override {
        if (!engine::Layer::init()) return false;
        addChild(GameLabel::create("1", 30), 1, "KeyLabel");
        engine::Menu* movieMenu =
            engine::Menu::create(button("MovieBtn", [](engine::Ref*) { NativeLauncher::playKeyVideo(); }));
        addChild(movieMenu, 1, "MovieMenu");
        return true;
    }
    void removeMovieBtn() override { removeChildByName("MovieMenu"); }
    void addKeyNum(int n) override {
        keys += n;
        getChildByName<engine::Label>("KeyLabel")->setString(std::to_string(keys));
    }
    int keys = 1;
};

class ActivityCallbacksTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        if (HasFatalFailure()) return;
        launch();
        director()->setFrameSize(600, 1024);
        activityCalls();
    }

    BoostScreen* showBoostScreen() {
        show(BoostScreen::createScene());
        return dynamic_cast<BoostScreen*>(mainLayer());
    }
    std::string text(const std::string& name) const { return engine::Driver::text(m_driver.find(name)); }
    static bool callEntry(const std::string& entry) {
        return platform::ActivityBridge::getInstance().callNativeMethod(entry);
    }
    // What the desktop activity logged about ads since the start of the test.
    int adLines(const std::string& line) const {
        return static_cast<int>(std::count(m_log.begin(), m_log.end(), line));
    }
};

}  // namespace

TEST_F(ActivityCallbacksTest, AWatchedBoostVideoRefreshesTheOpenWindow) {
    struct Case {
        const char* placement;
        int item;
        const char* logLine;
        const char* refresh;
    };
    for (const Case& c : {Case{"expBoost", 3, "経験値ブースト付与", "exp 1"},
                          Case{"moneyBoost", 4, "お金ブースト付与", "money 1"}}) {
        SCOPED_TRACE(c.placement);
        BoostScreen* screen = showBoostScreen();
        ASSERT_NE(screen, nullptr);
        screen->openWindow(c.placement, c.item);
        m_driver.step();
        ASSERT_TRUE(m_driver.tap("MovieBtn"));
        m_driver.advance(kVideoSeconds - 0.5);
        EXPECT_TRUE(screen->asked.empty()) << "nothing before the video ends";

        m_driver.advance(1.0);
        EXPECT_EQ(screen->asked, std::vector<std::string>{c.refresh}) << "the stock after the reward";

        EXPECT_EQ(adLines(c.logLine), 1);
        DataManager::resetInstance();
        data()->load();
        EXPECT_EQ(data()->getItemNum(c.item), 1) << "saved at once";
        const auto coolDownStart = c.item == 3 ? data()->getExpBoostAdTime() : data()->getMoneyBoostAdTime();
        EXPECT_EQ(coolDownStart, kNow);
    }
}

TEST_F(ActivityCallbacksTest, AVideoThatEndsAfterThePlayerLeftStillGrantsTheItem) {
    BoostScreen* screen = showBoostScreen();
    screen->openWindow("expBoost", 3);
    m_driver.step();
    ASSERT_TRUE(m_driver.tap("MovieBtn"));
    m_driver.advance(1.0);
    // The player leaves for another screen while the video runs.
    show(KeyScreen::createScene());
    m_driver.advance(kVideoSeconds);
    EXPECT_EQ(data()->getItemNum(3), 1);
    EXPECT_EQ(data()->getExpBoostAdTime(), kNow);
    EXPECT_EQ(text("KeyLabel"), "1") << "a boost reward gives no key";
}

TEST_F(ActivityCallbacksTest, TheBoostRewardOnlyCountsWhileNoWindowIsOpen) {
    BoostScreen* screen = showBoostScreen();
    EXPECT_TRUE(callEntry("updateMoneyNum"));
    EXPECT_TRUE(screen->asked.empty());
    EXPECT_EQ(m_driver.findByTag(ModalLayer::kTag), nullptr);
    EXPECT_EQ(data()->getItemNum(4), 1);
    screen->openWindow("moneyBoost", 4);
    EXPECT_EQ(text("NumLabel"), "所持数:1") << "the window opened afterwards shows the stock";
}

TEST_F(ActivityCallbacksTest, TheKeyVideoAddsOneKeyOnTheResultScreen) {
    show(KeyScreen::createScene());
    ASSERT_TRUE(m_driver.tap("MovieBtn"));
    m_driver.advance(kVideoSeconds + 0.1);
    EXPECT_EQ(text("KeyLabel"), "2");
    EXPECT_EQ(m_driver.find("MovieBtn"), nullptr) << "one extra key per result";
}

TEST_F(ActivityCallbacksTest, TheKeyVideoEndingElsewhereChangesNothing) {
    show(KeyScreen::createScene());
    ASSERT_TRUE(m_driver.tap("MovieBtn"));
    BoostScreen* screen = showBoostScreen();
    m_driver.advance(kVideoSeconds + 0.1);
    EXPECT_TRUE(screen->asked.empty());
    EXPECT_EQ(data()->getItemNum(3) + data()->getItemNum(4), 0);
}

TEST_F(ActivityCallbacksTest, TheMusicEntryPointsPauseAndResumeOnlyWithMusicOn) {
    struct Case {
        int bgmSetting;
        engine::AudioEngine::MusicState afterPause;
    };
    using State = engine::AudioEngine::MusicState;
    for (const Case& c : {Case{1, State::Paused}, Case{0, State::Playing}}) {
        SCOPED_TRACE(c.bgmSetting);
        AudioManager::resetInstance();
        audio().reset();
        // The music already playing when the setting is switched off keeps playing (the settings window
        // would have stopped it): only the entry points' own effect is under test.
        AudioManager::getInstance()->playBgm("bgm/title.mp3", true);
        engine::UserDefault::getInstance().setIntegerForKey("bgmKey", c.bgmSetting);
        EXPECT_TRUE(callEntry("bgmPause"));
        EXPECT_EQ(audio().musicState(), c.afterPause);
        EXPECT_TRUE(callEntry("bgmResume"));
        EXPECT_EQ(audio().musicState(), State::Playing);
    }
}

// Away from the screen and back: the departure is stamped with the save, and on this platform only the
// activity's own call after the return (showGoodAdForeground) may show the return advertisement.
TEST_F(ActivityCallbacksTest, TheReturnAdvertisementComesAfterFiveMinutesAway) {
    struct Case {
        int away;
        bool shown;
    };
    std::int32_t now = kNow;
    for (const Case& c : {Case{299, false}, Case{300, true}, Case{12 * 3600, true}, Case{0, false}}) {
        SCOPED_TRACE(c.away);
        m_app->enterBackground();
        now += c.away;
        platform::Clock::set(now);
        activityCalls();
        m_app->enterForeground();
        EXPECT_TRUE(activityCalls().empty()) << "the foreground sequence leaves the ad to the activity";
        EXPECT_TRUE(callEntry("showGoodAdForeground"));
        EXPECT_EQ(activityCalls(), c.shown ? std::vector<std::string>{"showGoodAdBackground ()V"}
                                           : std::vector<std::string>{});
        now += 10;
        platform::Clock::set(now);
    }
}

TEST_F(ActivityCallbacksTest, EveryReturnComparesWithTheLatestDeparture) {
    m_app->enterBackground();
    platform::Clock::set(kNow + 400);
    m_app->enterForeground();
    // Another return report without a new departure still measures from the first one.
    platform::Clock::set(kNow + 1000);
    activityCalls();
    callEntry("showGoodAdForeground");
    EXPECT_EQ(activityCalls(), std::vector<std::string>{"showGoodAdBackground ()V"});

    m_app->enterBackground();
    platform::Clock::set(kNow + 1299);
    m_app->enterForeground();
    // The in-memory stamp is not what counts: the entry point reads the saved one.
    DataManager::resetInstance();
    activityCalls();
    callEntry("showGoodAdForeground");
    EXPECT_TRUE(activityCalls().empty()) << "299 s after the latest departure";
}
