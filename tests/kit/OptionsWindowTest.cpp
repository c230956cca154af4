/*
 * Drives the options window by taps, keys and sliders on an otherwise empty screen, then reads the
 * result back from the settings, the audio manager and the labels on show. A test opens the window
 * with openOptions(), acts through m_driver or tap(), and looks nodes up by name. Where an action
 * replaces one window with another, a frame is stepped before looking again. useWindow() stands in
 * for a real window and is called before openOptions(), so that the options are built with
 * something to switch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/UserDefault.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Layer.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/Slider.h"
#include "engine/media/WindowControl.h"
#include "kit/AudioManager.h"
#include "kit/BackKey.h"
#include "kit/CloseLayer.h"
#include "kit/ComfortSettings.h"
#include "kit/GameWindow.h"
#include "kit/Language.h"
#include "kit/ModalLayer.h"
#include "kit/OptionsWindow.h"
#include "tests/support/ScreenTestBase.h"

namespace {

using engine::KeyCode;

// The options window on a bare screen that answers Escape as every screen does.
class OptionsWindowTest : public ScreenTestBase {
  protected:
    // The screen is created before BackKey listens on it and is shown last, so Escape already has
    // its listener when a test sends the first key.
    void SetUp() override {
        resetDirector();
        makeTempDataDir("quillmoor-options-");
        useFiles({builtAssets(), sourceAssets()}, m_root.string() + "/");
        resetSingletons();
        engine::KeyFocus::install();
        m_screen = engine::Layer::create();
        BackKey::listen(m_screen);
        show(engine::Scene::createWith(m_screen));
    }
    void TearDown() override {
        // The installed functions capture this fixture, so they are taken out before it goes. This
        // also runs after tests that installed none.
        engine::WindowControl::uninstall();
        ScreenTestBase::TearDown();
    }
    // The first function reports m_fullscreen, the second changes it and notes the request, so the
    // next question is answered with the state the last switch left.
    void useWindow() {
        engine::WindowControl::install({[this] { return m_fullscreen; },
                                        [this](bool on) {
                                            m_fullscreen = on;
                                            m_fullscreenAsked.push_back(on);
                                        }});
    }
    void openOptions() {
        OptionsWindow::open(m_screen);
        m_driver.step();
    }
    engine::Slider* slider(const char* name) const { return dynamic_cast<engine::Slider*>(find(name)); }

    engine::Layer* m_screen = nullptr;
    bool m_fullscreen = false;
    std::vector<bool> m_fullscreenAsked;
};

}  // namespace

TEST_F(OptionsWindowTest, TheSlidersShowAndSetTheLevelsByKeyAndByFinger) {
    AudioManager::getInstance()->setBgmLevel(60);
    // Effects have an on/off switch besides their level, so the slider has to show 0 here whatever
    // level is stored.
    AudioManager::getInstance()->setSe(0);
    openOptions();
    ASSERT_NE(slider("BgmSlider"), nullptr);
    EXPECT_EQ(slider("BgmSlider")->getValue(), 60);
    EXPECT_EQ(text("BgmLevel"), "60%");
    EXPECT_EQ(slider("SeSlider")->getValue(), 0) << "effects switched off read as 0";

    m_driver.key(KeyCode::Tab);
    m_driver.key(KeyCode::DownArrow);
    ASSERT_EQ(engine::KeyFocus::shownFocus(), slider("BgmSlider"));
    // One press moves the level by ten, from 60 to 70.
    m_driver.key(KeyCode::RightArrow);
    EXPECT_EQ(text("BgmLevel"), "70%");
    EXPECT_EQ(AudioManager::getInstance()->getBgmLevel(), 70);

    // A finger at a quarter of the effects track switches effects on at 25, with a click to hear it.
    const engine::Rect track = slider("SeSlider")->getWorldBoundingBox();
    // On a track 200 wide the tap lands 50 from the left end, which reads as 25 of 100.
    m_driver.tapAt(engine::Vec2(track.getMinX() + track.size.width / 4, track.getMidY()));
    EXPECT_EQ(AudioManager::getInstance()->getSe(), 1);
    EXPECT_EQ(AudioManager::getInstance()->getSeLevel(), 25);
    EXPECT_EQ(text("SeLevel"), "25%");
    EXPECT_GE(effectCount("se/click.mp3"), 1);
}

TEST_F(OptionsWindowTest, FullscreenIsARowOnlyWithAWindowAndSwitchesIt) {
    openOptions();
    EXPECT_EQ(find("FullscreenToggle"), nullptr) << "headless: nothing to switch";
    GameWindow::close(m_screen);

    useWindow();
    openOptions();
    ASSERT_TRUE(tap("FullscreenToggle"));
    // The second tap depends on reading back the true that the first one stored, hence a request
    // for true and then one for false.
    ASSERT_TRUE(tap("FullscreenToggle"));
    EXPECT_EQ(m_fullscreenAsked, (std::vector<bool>{true, false}));
}

TEST_F(OptionsWindowTest, TheKeyHelpReplacesTheOptionsAndItsCloseBringsThemBack) {
    openOptions();
    ASSERT_TRUE(tap("KeyHelpBtn"));
    m_driver.step();
    EXPECT_NE(find(OptionsWindow::kKeyHelpName), nullptr);
    EXPECT_EQ(find(OptionsWindow::kName), nullptr);
    EXPECT_EQ(text("HelpKey2"), "Esc・BackSpace");

    // The first Escape goes from the help to the options and the second closes the options, so
    // neither may reach the screen's own quit question.
    m_driver.key(KeyCode::Escape);
    m_driver.step();
    EXPECT_NE(find(OptionsWindow::kName), nullptr) << "Escape closes the help as its button does";
    m_driver.key(KeyCode::Escape);
    m_driver.step();
    EXPECT_FALSE(GameWindow::isOpen(m_screen));
    EXPECT_EQ(find("CloseWindow"), nullptr) << "closing a window never asks to quit";
}

TEST_F(OptionsWindowTest, QuitAsksFirstAndYesSavesAndEnds) {
    openOptions();
    ASSERT_TRUE(tap("QuitBtn"));
    m_driver.step();
    ASSERT_NE(find("CloseWindow"), nullptr);
    EXPECT_FALSE(director()->isEnding());
    ASSERT_TRUE(tap("YesBtn"));
    EXPECT_TRUE(director()->isEnding());
}

TEST_F(OptionsWindowTest, ASettingsWindowsOpenerPutsTheOptionsInItsPlace) {
    const GameWindow settings = GameWindow::openUsual(m_screen, 0.4f);
    settings.layer->setName("SettingWindow");
    OptionsWindow::addOpener(settings, m_screen);
    m_driver.step();
    ASSERT_TRUE(tap("OptionBtn"));
    m_driver.step();
    EXPECT_EQ(find("SettingWindow"), nullptr);
    EXPECT_NE(find(OptionsWindow::kName), nullptr);
}

TEST_F(OptionsWindowTest, TheEnglishSwitchChangesTheLanguageAtOnceAndIsRemembered) {
    openOptions();
    EXPECT_EQ(text("OptionsWindow/WindowTitle"), "オプション");
    ASSERT_TRUE(tap("EnglishToggle"));
    m_driver.step();
    EXPECT_EQ(Language::current(), "en");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(Language::kSettingsKey, -1), 1);
    EXPECT_EQ(text("OptionsWindow/WindowTitle"), "Options") << "the window is built again in English";

    ASSERT_TRUE(tap("EnglishToggle"));
    m_driver.step();
    EXPECT_EQ(Language::current(), "ja");
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(Language::kSettingsKey, -1), 0);
    EXPECT_EQ(text("OptionsWindow/WindowTitle"), "オプション");
}

TEST_F(OptionsWindowTest, TheComfortsAreSwitchesOffUntilChosenAndKeptInTheSettings) {
    openOptions();
    const struct {
        const char* toggle;
        bool (*isOn)();
    } rows[] = {
        {"BattleSpeedToggle", [] { return ComfortSettings::battleSpeed() == ComfortSettings::kFastSpeed; }},
        {"EnhanceManyToggle", [] { return ComfortSettings::enhanceMany(); }},
        {"DebtBarToggle", [] { return ComfortSettings::debtBar(); }},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(row.isOn()) << row.toggle << " is off in a new game";
        ASSERT_TRUE(tap(row.toggle)) << row.toggle;
        EXPECT_TRUE(row.isOn()) << row.toggle;
        // The second tap shows that the row works both ways and leaves the setting off, as it was
        // found.
        ASSERT_TRUE(tap(row.toggle));
        EXPECT_FALSE(row.isOn()) << row.toggle;
    }
}
