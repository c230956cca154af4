/*
 * Shows the title screen on its own and checks its layout, buttons, tutorial steps, settings
 * window, keyboard focus and promotions. The save is prepared first, because the title decides
 * from the stored tutorial step and notice version what to open. Then the tests tap or press keys,
 * step a frame where a screen or window has to change, and read the result from the scene, the
 * sounds, the calls to the activity or a fresh load of the save. The promotion tests also fill the
 * ad manager from a local server before the title is shown, so that the title finds the lists and
 * pictures ready.
 */
#include <gmock/gmock.h>

#include "BuildSettings.h"
#include "StartupFixture.h"
#include "StartupPromotionServer.h"
#include "engine/media/KeyFocus.h"
#include "engine/media/MenuItem.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/MenuItemToggle.h"
#include "kit/GameWindow.h"
#include "kit/SoundWindow.h"
#include "shell/TitleScene.h"

using Kind = engine::AudioEvent::Kind;

namespace {

// Adds ways to reach the title in a known tutorial state and short readers for what is on it.
// Without a prepared save the title is a first visit and opens the prologue.
class TitleSceneTest : public StartupTest {
  protected:
    void showTitle() { show(TitleScene::createScene()); }

    // A player past the tutorial, the way most visits to the title are.
    void showTitleAfterTutorial() {
        saveWithTutorialAt(DataManager::kTutorialDone);
        // Preparing the save ends by dropping the data singleton, so the data has to be loaded
        // again before the title reads it.
        data()->load();
        showTitle();
    }

    // The named node must exist, as the result of the search is used without a check.
    engine::Rect box(const std::string& name) const { return m_driver.findAny(name)->getWorldBoundingBox(); }
    // Null when the node is missing or is not a menu item.
    engine::MenuItem* item(const std::string& name) const {
        return dynamic_cast<engine::MenuItem*>(m_driver.findAny(name));
    }
    // Counts every effect since the events were last cleared, so clear them just before the action
    // under test.
    std::size_t clicks() const { return audio().playedEffects().size(); }
    // Reads the step from disk by replacing the data singleton. Changes that were not saved are
    // gone afterwards.
    int storedTutorial() const {
        DataManager::resetInstance();
        data()->load();
        return data()->getTutorial();
    }
    // Safe to call without a prologue: then it only lets 0.2 seconds pass, which is also the time
    // given for the tutorial window to follow a skipped one.
    void skipPrologue() {
        if (child(TitleScene::kStoryTag) != nullptr) m_driver.tap("SkipBtn");
        m_driver.advance(0.2);
    }
};

}  // namespace

TEST_F(TitleSceneTest, TheFooterRowIsCentredAndTheHeaderEndsAboveTheStartButton) {
    showTitleAfterTutorial();
    const engine::Rect game = box("GameBtn"), dictionary = box("DictionaryBtn"), debt = box("DebtBtn");
    EXPECT_FLOAT_EQ(game.getMinY(), 110);
    EXPECT_FLOAT_EQ(dictionary.getMinY(), 110);
    EXPECT_FLOAT_EQ(debt.getMinY(), 110);
    // The 30 belongs to the width that is centred. The gaps checked below are 15 and 5, so the
    // start button ends at the row's right edge and the debt button begins 10 inside its left
    // edge.
    const float row = debt.size.width + dictionary.size.width + game.size.width + 30;
    EXPECT_FLOAT_EQ(game.getMinX(), (768 - row) / 2 + debt.size.width + dictionary.size.width + 30);
    EXPECT_FLOAT_EQ(dictionary.getMaxX(), game.getMinX() - 5);
    EXPECT_FLOAT_EQ(debt.getMaxX(), dictionary.getMinX() - 15);
    EXPECT_FLOAT_EQ(box("EqBtn").getMinX(), dictionary.getMinX());
    EXPECT_FLOAT_EQ(box("EqBtn").getMinY(), dictionary.getMaxY() + 15);
    EXPECT_FLOAT_EQ(box("ShopBtn").getMinX(), debt.getMinX());
    EXPECT_FLOAT_EQ(box("ShopBtn").getMinY(), debt.getMaxY() + 15);

    // Walks the header from right to left. The settings button ends flush with the start button,
    // and each next one must end 15 left of the button before it.
    float right = game.getMaxX();
    for (const char* name : {"SettingBtn", "ReviewBtn", "LineBtn", "FbBtn", "TwBtn"}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(box(name).getMaxX(), right);
        EXPECT_FLOAT_EQ(box(name).getMidY(), 1024 - 110);
        right = box(name).getMinX() - 15;
    }
    EXPECT_EQ(m_driver.findAny("GameBtn")->getParent()->getTag(), TitleScene::kFooterTag);
    EXPECT_EQ(m_driver.findAny("SettingBtn")->getParent()->getTag(), TitleScene::kHeaderTag);
}

TEST_F(TitleSceneTest, AVisitReportsTheScreenStartsTheMusicAndRearmsBothReminders) {
    saveWithTutorialAt(DataManager::kTutorialDone);
    data()->load();
    // Two visits on the same data, 1000 seconds apart. Each reminder has its own number, so the
    // second visit replaces both instead of adding two more.
    for (int visit = 0; visit < 2; ++visit) {
        platform::Clock::set(kNow + visit * 1000);
        showTitle();
    }
    const auto calls = activityCalls();
    EXPECT_TRUE(contains(calls, "sendView (Ljava/lang/String;)V \"TitleScene\""));
    EXPECT_EQ(audio().currentMusic(), "bgm/title.mp3");
    EXPECT_EQ(audioEvents(Kind::PlayMusic).size(), 1u) << "the second visit does not restart the music";
    const auto& pending = platform::DesktopActivity::getInstance().pendingNotifications();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending.at(2).text, TitleScene::kReminder24h);
    EXPECT_EQ(pending.at(2).dueAt, kNow + 1000 + 86400) << "pushed back by the later visit";
    EXPECT_EQ(pending.at(3).text, TitleScene::kReminder48h);
    EXPECT_EQ(pending.at(3).dueAt, kNow + 1000 + 172800);
}

TEST_F(TitleSceneTest, TheThirdVisitAfterTheTutorialShowsTheInterstitial) {
    saveWithTutorialAt(DataManager::kTutorialDone);
    data()->load();
    std::vector<bool> shown;
    for (int visit = 1; visit <= 4; ++visit) {
        showTitle();
        // Reading the calls also empties the record, so each entry tells about its own visit.
        // Otherwise the interstitial of the third visit would be seen again in the fourth.
        shown.push_back(contains(activityCalls(), "showInterstitialAdMob"));
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));
}

TEST_F(TitleSceneTest, FooterButtonsLeadToTheirScreens) {
    const std::vector<std::pair<std::string, std::string>> buttons = {{"DictionaryBtn", "LibraryScene"},
                                                                      {"DebtBtn", "DebtScene"},
                                                                      {"EqBtn", "StatusScene"},
                                                                      {"ShopBtn", "ShopScene"}};
    for (const auto& [button, target] : buttons) {
        SCOPED_TRACE(button);
        // Built anew for each button, because the tap of the round before has left the title.
        showTitleAfterTutorial();
        audio().clearEvents();
        m_log.clear();
        m_driver.tap(button);
        // The new screen takes over on the next frame, so its name is read after a step.
        m_driver.step();
        ASSERT_FALSE(audio().playedEffects().empty());
        EXPECT_EQ(audio().playedEffects()[0].file, "se/click.mp3");
        EXPECT_EQ(screen(), target);
    }
}

TEST_F(TitleSceneTest, TheFirstVisitPlaysThePrologueThenPointsAtTheStartButton) {
    showTitle();
    // The prologue is marked as seen as soon as the title shows, not when it ends.
    EXPECT_EQ(data()->getStory(0), 1);
    auto* story = dynamic_cast<StoryStandIn*>(child(TitleScene::kStoryTag));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->episode(), 1);
    // Gives the tutorial window a full second in which it could wrongly appear.
    m_driver.advance(1.0);
    EXPECT_EQ(m_driver.find("TutorialWindow"), nullptr) << "not while the prologue plays";
    skipPrologue();
    ASSERT_NE(m_driver.find("TutorialWindow"), nullptr);
    EXPECT_EQ(child(TitleScene::kWindowTag)->getName(), "TutorialWindow");
    EXPECT_FLOAT_EQ(box("TutorialFrame").size.height, 1024 * 0.27f);
    m_driver.tap("OkBtn");
    // The arrow is looked for one frame after the window is answered.
    m_driver.step();
    ASSERT_NE(m_driver.findAny("Arrow"), nullptr);
    // The arrow stands directly on the upper edge of the start button.
    EXPECT_FLOAT_EQ(box("Arrow").getMinY(), box("GameBtn").getMaxY());
}

TEST_F(TitleSceneTest, DuringTheFirstStepOnlyTheStartButtonWorks) {
    showTitle();
    skipPrologue();
    // The tutorial window has to be answered first; the buttons are tested with nothing lying over
    // them.
    m_driver.tap("OkBtn");
    m_driver.step();
    for (const char* name : {"ShopBtn", "EqBtn", "DebtBtn", "DictionaryBtn"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(item(name)->isEnabled());
        // A disabled button wears the same tint as a pressed one.
        EXPECT_EQ(engine::Driver::tint(item(name)), engine::MenuItemImage::kPressedTint);
        // Sounds and log are cleared for each button, so a click or a message can only come from
        // this tap.
        audio().clearEvents();
        m_log.clear();
        m_driver.tap(name);
        m_driver.step();
        EXPECT_EQ(clicks(), 0u);
        EXPECT_FALSE(logged("not part of this build"));
        EXPECT_EQ(screen(), "TitleScene");
    }
    EXPECT_TRUE(item("GameBtn")->isEnabled());
    m_driver.tap("GameBtn");
    m_driver.step();
    // Read from disk after the step: the tutorial goes from 0 to 1, and it is already saved when
    // the next screen shows.
    EXPECT_EQ(storedTutorial(), 1) << "the start button moves the tutorial on and saves";
    EXPECT_EQ(screen(), "DungeonSelectScene");
}

TEST_F(TitleSceneTest, TheFourthStepPointsAtTheDebtButton) {
    // Stored step 3 is the fourth, as counting starts at 0. The prologue belongs to the first
    // visit and does not play here.
    saveWithTutorialAt(3);
    data()->load();
    showTitle();
    EXPECT_EQ(child(TitleScene::kStoryTag), nullptr);
    ASSERT_NE(m_driver.find("TutorialWindow"), nullptr) << "shown at once";
    EXPECT_EQ(engine::Driver::text(m_driver.find("TutorialLabel")), TitleScene::kTutorialText3);
    EXPECT_FLOAT_EQ(box("TutorialFrame").size.height, 1024 * 0.23f);
    for (const char* name : {"ShopBtn", "EqBtn", "DictionaryBtn", "GameBtn"})
        EXPECT_FALSE(item(name)->isEnabled());
    EXPECT_TRUE(item("DebtBtn")->isEnabled());
    m_driver.tap("OkBtn");
    m_driver.step();
    // The shop button stands right above, disabled: the arrow sits on the debt button's upper half
    // instead, clear of the shop button and of the label along the debt button's lower edge.
    EXPECT_FALSE(box("Arrow").intersectsRect(box("ShopBtn")));
    EXPECT_GE(box("Arrow").getMinY(), box("DebtBtn").getMidY());
    EXPECT_LE(box("Arrow").getMaxY(), box("DebtBtn").getMaxY());
    EXPECT_FLOAT_EQ(box("Arrow").getMidX(), box("DebtBtn").getMidX());
    EXPECT_EQ(m_driver.find("TutorialWindow"), nullptr);
}

TEST_F(TitleSceneTest, TheSettingsWindowSwitchesTheTitleMusicOffAndOn) {
    showTitleAfterTutorial();
    m_driver.tap("SettingBtn");
    ASSERT_NE(m_driver.find("SettingWindow"), nullptr);
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(m_driver.find("BgmToggle"));
    ASSERT_NE(toggle, nullptr);
    // Index 1 is on and index 0 is off, the same numbers that are stored under the key.
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    ASSERT_EQ(audio().musicState(), engine::AudioEngine::MusicState::Playing);

    m_driver.tap("BgmToggle");
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(audio().musicState(), engine::AudioEngine::MusicState::Stopped) << "the music stops at once";
    // The fallback is the opposite of the expected value here and in the check at the end, so a
    // key that was never written fails the test.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("bgmKey", 1), 0);

    // Cleared so that the one start of music counted below is the one caused by switching on.
    audio().clearEvents();
    m_driver.tap("BgmToggle");
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_EQ(audio().musicState(), engine::AudioEngine::MusicState::Playing);
    ASSERT_EQ(audioEvents(Kind::PlayMusic).size(), 1u);
    EXPECT_EQ(audioEvents(Kind::PlayMusic)[0].file, "bgm/title.mp3");
    EXPECT_TRUE(audioEvents(Kind::PlayMusic)[0].loop);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("bgmKey", 0), 1);
}

TEST_F(TitleSceneTest, TheEffectsToggleIsSilentGoingOffAndClicksComingOn) {
    showTitleAfterTutorial();
    m_driver.tap("SettingBtn");
    // Drops the click of the settings button, which would otherwise count against the silent
    // switch.
    audio().clearEvents();
    m_driver.tap("SeToggle");
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("seKey", 1), 0);
    EXPECT_EQ(clicks(), 0u);
    m_driver.tap("SeToggle");
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("seKey", 0), 1);
    // The setting is on again by the time the click is asked for, so it is heard.
    EXPECT_GT(clicks(), 0u);
}

TEST_F(TitleSceneTest, TheTogglesStartFromTheStoredSettings) {
    // Stored before the title and its window are built, since the switches take their position
    // from these values.
    engine::UserDefault::getInstance().setIntegerForKey("bgmKey", 0);
    engine::UserDefault::getInstance().setIntegerForKey("seKey", 2);
    showTitleAfterTutorial();
    m_driver.tap("SettingBtn");
    EXPECT_EQ(dynamic_cast<engine::MenuItemToggle*>(m_driver.find("BgmToggle"))->getSelectedIndex(), 0u);
    EXPECT_EQ(dynamic_cast<engine::MenuItemToggle*>(m_driver.find("SeToggle"))->getSelectedIndex(), 0u)
        << "a stored 2 counts as off";
}

TEST_F(TitleSceneTest, AnOpenWindowKeepsTouchesFromTheFooterAndItsCloseButtonClosesIt) {
    showTitleAfterTutorial();
    m_driver.tap("SettingBtn");
    const engine::Rect frame = box("SettingFrame");
    EXPECT_FLOAT_EQ(frame.size.width, 768 * 0.8f);
    // Comes to 512 + 130 + 204.8 = 846.8. Only the top is fixed; the lower edge follows the
    // contents.
    EXPECT_FLOAT_EQ(frame.getMaxY(), 512 + 130 + 1024 * 0.4f / 2) << "where every small window has its top";
    EXPECT_FLOAT_EQ(box("CloseBtn").getMaxX(), frame.getMaxX() - GameWindow::kCloseInset)
        << "inside the corner";
    EXPECT_FLOAT_EQ(box("CloseBtn").getMaxY(), frame.getMaxY() - GameWindow::kCloseInset);
    // With no promotion pair the window ends under the switches: no empty room.
    EXPECT_NEAR(frame.getMinY(), box("SeToggle").getMinY() - SoundWindow::kPadding, 1);
    EXPECT_LT(box("SeToggle").getMaxY(), m_driver.findAll("WindowLine").front()->getBoundingBox().getMinY());
    EXPECT_EQ(m_driver.findAll("WindowLine").size(), 1u) << "no second line over an empty room";

    m_log.clear();
    // Touches the point where the debt button lies, as a finger would, so the open window gets the
    // chance to take the touch.
    m_driver.tapAt(engine::Driver::centreOf(m_driver.findAny("DebtBtn")));
    m_driver.step();
    EXPECT_FALSE(logged("DebtScene"));
    EXPECT_EQ(screen(), "TitleScene");
    EXPECT_NE(m_driver.find("SettingWindow"), nullptr);

    m_driver.tap("CloseBtn");
    EXPECT_EQ(child(TitleScene::kWindowTag), nullptr);
}

TEST_F(TitleSceneTest, EscapeClosesTheSettingsWindowAndOnTheBareTitleAsksToQuit) {
    showTitleAfterTutorial();
    m_driver.tap("SettingBtn");
    ASSERT_NE(child(TitleScene::kWindowTag), nullptr);
    // One key does two jobs, and the window goes first: this press must not also open the quit
    // question, and the next one must.
    m_driver.key(engine::KeyCode::Escape);
    EXPECT_EQ(child(TitleScene::kWindowTag), nullptr);
    EXPECT_EQ(child(SharedTags::kCloseLayer), nullptr) << "only the window closed";
    m_driver.key(engine::KeyCode::Escape);
    EXPECT_NE(child(SharedTags::kCloseLayer), nullptr);
    EXPECT_FALSE(director()->isEnding());
}

TEST_F(TitleSceneTest, TheKeyFocusKeepsToTheOpenWindowAndEnterPressesWhatItIsOn) {
    showTitleAfterTutorial();
    m_driver.tap("SettingBtn");
    const engine::Node* window = child(TitleScene::kWindowTag);
    ASSERT_NE(window, nullptr);
    // Twelve presses move the focus on many times, so it has the chance to leave the window if
    // nothing holds it there.
    for (int i = 0; i < 12; ++i) {
        m_driver.key(engine::KeyCode::Tab);
        const engine::Node* focused = engine::KeyFocus::shownFocus();
        ASSERT_NE(focused, nullptr);
        bool inWindow = false;
        // Climbs from the focused node to the root; the node is inside when the window is met on
        // the way.
        for (const engine::Node* up = focused; up != nullptr; up = up->getParent()) inWindow |= up == window;
        EXPECT_TRUE(inWindow) << focused->getName() << " lies behind the window";
    }
    m_driver.key(engine::KeyCode::Escape);
    ASSERT_EQ(child(TitleScene::kWindowTag), nullptr);

    // Stops as soon as the shop button has the focus and gives up after 20 presses, so a focus
    // that never arrives fails below instead of looping for ever.
    for (int i = 0; i < 20 && (engine::KeyFocus::shownFocus() == nullptr ||
                               engine::KeyFocus::shownFocus()->getName() != "ShopBtn");
         ++i)
        m_driver.key(engine::KeyCode::Tab);
    ASSERT_EQ(engine::KeyFocus::shownFocus()->getName(), "ShopBtn");
    m_driver.key(engine::KeyCode::Enter);
    m_driver.step();
    EXPECT_EQ(screen(), "ShopScene");
}

TEST_F(TitleSceneTest, HeaderButtonsShareAndOpenTheReviewPage) {
    showTitleAfterTutorial();
    // Empties the record of calls, so what showing the title sent is not taken for the result of a
    // tap.
    activityCalls();
    const std::string text = TitleScene::shareText();
    EXPECT_EQ(text, std::string(TitleScene::kShareText) + build_settings::kWebUrl);
    // Each expected line is the method's name, its Java signature and its quoted arguments. The
    // Facebook button passes the store page alone, while the tweet passes the text and the path of
    // a picture.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ReviewBtn", std::string("openReview (Ljava/lang/String;)V \"") + build_settings::kPackageId + "\""},
        {"LineBtn", "openLineDialog (Ljava/lang/String;)V \"" + text + "\""},
        {"FbBtn",
         std::string("openFacebookDialog (Ljava/lang/String;)V \"") + build_settings::kStoreUrl + "\""},
        {"TwBtn", "openTweetDialog (Ljava/lang/String;Ljava/lang/String;)V \"" + text + "\" \"" +
                      TitleScene::getSnsFileName() + "\""},
    };
    for (const auto& [button, call] : cases) {
        SCOPED_TRACE(button);
        m_driver.tap(button);
        EXPECT_THAT(activityCalls(), ::testing::Contains(call));
    }
    // The tweet only hands over a path, so the picture must really be there.
    EXPECT_TRUE(std::filesystem::exists(TitleScene::getSnsFileName()));
}

TEST_F(TitleSceneTest, StrReplaceReplacesEveryOccurrenceWithoutRescanningWhatItInserted) {
    struct Case {
        std::string text, from, to, expected;
    };
    // The second case guards against endless work: the inserted \"aa\" holds the searched \"a\",
    // so searching it again would never finish. Read once, three letters become six. An empty
    // replacement simply removes each match.
    const std::vector<Case> cases = {
        {"a\\nb\\nc", "\\n", "\n", "a\nb\nc"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"none here", "x", "y", "none here"},
        {"", "\\n", "\n", ""},
        {"abab", "ab", "", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        TitleScene::strReplace(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << "in \"" << c.text << "\"";
    }
}

// The cross-promotion banner, notice and ad pair, with a real endpoint on loopback.
class TitlePromotionTest : public TitleSceneTest {
  protected:
    // The version is either empty or a whole JSON member with its leading comma. The raw string
    // holds two backslashes before the n; JSON reduces them to one, and the title has to turn that
    // two-character mark into a real line break.
    std::string notice(const std::string& package, const std::string& version) const {
        return R"({"urlschemes":")" + package + R"(","iosurl":"","text":"新作アプリ\\nできました！")" +
               version + "}";
    }
    // Creates the folder when needed and replaces nothing else in it; the pictures are for looking
    // at and no check depends on them.
    void saveScreen(const std::string& name) {
        const std::string dir = std::string(QUILLMOOR_BINARY_DIR) + "/screenshots/shell/";
        std::filesystem::create_directories(dir);
        renderer().saveScreenshot(*director()->getRunningScene(), dir + name);
    }
    // Built before the set-up runs, so the directory is still empty here and the server makes its
    // picture in the system's temporary folder.
    StartupPromotionServer m_server{m_dataDir};
};

TEST_F(TitlePromotionTest, ANoticeIsShownOncePerVersion) {
    struct Case {
        int stored;
        std::string version;
        bool shown;
    };
    // Shown only when the notice's version is above the stored one: 4 over 3 and 1 over 0 show, 3
    // over 3 does not. A notice without a version does not pass 0 either.
    const std::vector<Case> cases = {{3, R"(,"version":3)", false},
                                     {3, R"(,"version":4)", true},
                                     {0, "", false},
                                     {0, R"(,"version":1)", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", notice" + c.version);
        // Drops the notice of the case before. It comes ahead of the filling, which sets the
        // address on the current manager.
        OrvoAdManager::resetInstance();
        m_server.fill(R"({"popup":[)" + notice("com.example.news", c.version) + "]}");
        saveWithTutorialAt(DataManager::kTutorialDone);
        data()->load();
        data()->setPopUpVersion(c.stored);
        data()->save();
        showTitle();
        EXPECT_EQ(m_driver.find("PopUpWindow") != nullptr, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(engine::Driver::text(m_driver.find("PopUpLabel")), "新作アプリ\nできました！");
        EXPECT_TRUE(contains(activityCalls(), "sendView (Ljava/lang/String;)V \"ShowPopUpWindow\""));
        // Loads from disk while the window is still open, so the version is known to be saved
        // without any answer from the player.
        DataManager::resetInstance();
        data()->load();
        EXPECT_GT(data()->getPopUpVersion(), c.stored) << "stored before the window shows";
        showTitle();
        EXPECT_EQ(m_driver.find("PopUpWindow"), nullptr) << "never again";
    }
}

TEST_F(TitlePromotionTest, NoNoticeDuringTheTutorial) {
    m_server.fill(R"({"popup":[)" + notice("com.example.news", R"(,"version":9)") + "]}");
    showTitle();
    skipPrologue();
    EXPECT_EQ(child(TitleScene::kWindowTag)->getName(), "TutorialWindow");
    // The stored version stays at 0, so the notice is not used up and can still show after the
    // tutorial.
    EXPECT_EQ(data()->getPopUpVersion(), 0);
}

TEST_F(TitlePromotionTest, TheNoticeButtonsOpenTheAppOrJustClose) {
    m_server.fill(R"({"popup":[)" + notice("com.example.news", R"(,"version":2)") + "]}");
    saveWithTutorialAt(DataManager::kTutorialDone);
    data()->load();
    showTitle();
    ASSERT_NE(m_driver.find("PopUpWindow"), nullptr);
    saveScreen("title_notice.png");
    const engine::Rect frame = box("PopUpFrame");
    EXPECT_FLOAT_EQ(frame.size.width, 768 - 150);
    EXPECT_FLOAT_EQ(frame.size.height, 1024 * 0.43f);
    EXPECT_FLOAT_EQ(box("PopUpLabel").getMaxY(), frame.getMaxY() - 30);
    // The two buttons leave 10 between them around the middle, 384: the later button ends at 379
    // and the app button starts at 389.
    EXPECT_FLOAT_EQ(box("NewAppBtn").getMinX(), 384 + 5);
    EXPECT_FLOAT_EQ(box("LaterBtn").getMaxX(), 384 - 5);
    EXPECT_FLOAT_EQ(box("NewAppBtn").getMaxY(), box("PopUpLabel").getMinY() - 20);
    // Drops the calls made while the title opened, so the two checked below come from the button.
    activityCalls();
    m_driver.tap("NewAppBtn");
    const auto calls = activityCalls();
    EXPECT_TRUE(contains(calls, "sendView (Ljava/lang/String;)V \"PopUp_com.example.news\""));
    // The notice carries an empty iosurl; the store address is made from its package name.
    EXPECT_TRUE(contains(calls, "openUrl (Ljava/lang/String;)V \"market://details?id=com.example.news\""));
    EXPECT_EQ(child(TitleScene::kWindowTag), nullptr);

    m_server.fill(R"({"popup":[)" + notice("com.example.news", R"(,"version":3)") + "]}");
    OrvoAdManager::resetInstance();
    // Version 3 is above the 2 stored by the first visit, so the same app's notice shows a second
    // time.
    m_server.fill(R"({"popup":[)" + notice("com.example.news", R"(,"version":3)") + "]}");
    showTitle();
    audio().clearEvents();
    m_driver.tap("LaterBtn");
    EXPECT_EQ(child(TitleScene::kWindowTag), nullptr);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_FALSE(contains(activityCalls(), "openUrl"));
}

// A notice of 350 "ニュー" (or twenty short lines) used to put its buttons far below the screen, where
// nothing could close it.
TEST_F(TitlePromotionTest, ALongNoticeIsCutSoItsButtonsStayInTheWindow) {
    std::string manyWords;
    // Makes 1050 characters without a single break, so the text has to wrap by width; the other
    // text is short but has twenty lines.
    for (int i = 0; i < 350; ++i) manyWords += "ニュー";
    std::string manyLines;
    // The four backslashes are two in the string and one after JSON, the same line-break mark as
    // in the other notices.
    for (int i = 0; i < 20; ++i) manyLines += "お知らせ" + std::to_string(i) + "\\\\n";
    for (const std::string& text : {manyWords, manyLines}) {
        OrvoAdManager::resetInstance();
        // The version is one above whatever is stored, so the notice is new in both rounds.
        m_server.fill(R"({"popup":[{"urlschemes":"com.example.news","iosurl":"","text":")" + text +
                      R"(","version":)" + std::to_string(data()->getPopUpVersion() + 1) + "}]}");
        saveWithTutorialAt(DataManager::kTutorialDone);
        data()->load();
        showTitle();
        ASSERT_NE(m_driver.find("PopUpWindow"), nullptr);
        const engine::Rect frame = box("PopUpFrame");
        EXPECT_GE(box("LaterBtn").getMinY(), frame.getMinY()) << "inside the frame";
        EXPECT_GE(box("NewAppBtn").getMinY(), frame.getMinY());
        const std::string shown = engine::Driver::text(m_driver.find("PopUpLabel"));
        // The ending shows that the text was shortened, not merely pushed out of the frame.
        EXPECT_TRUE(shown.ends_with("…")) << shown;
        if (text == manyWords) saveScreen("title_long_notice.png");
        m_driver.tap("LaterBtn");
        EXPECT_EQ(child(TitleScene::kWindowTag), nullptr) << "and it closes";
    }
}

TEST_F(TitlePromotionTest, TheBannerOpensItsStorePageAndTheSettingsWindowShowsTheAdPair) {
    m_server.fill(R"({"orvoad":[)" + m_server.promotion("com.example.one", "ad1.png") + "," +
                  m_server.promotion("com.example.two", "ad2.png") + R"(],"orvoadbanner":[)" +
                  m_server.promotion("com.example.banner", "banner.png") + "]}");
    showTitleAfterTutorial();
    ASSERT_NE(child(TitleScene::kBannerTag), nullptr);
    // The banner touches the upper edge of the screen, which is 1024 high.
    EXPECT_FLOAT_EQ(box("OrvoAdBannerBtn").getMaxY(), 1024);
    activityCalls();
    m_driver.tap("OrvoAdBannerBtn");
    EXPECT_TRUE(
        contains(activityCalls(), "sendView (Ljava/lang/String;)V \"TitleScene_com.example.banner\""));

    m_driver.tap("SettingBtn");
    saveScreen("title_settings_ads.png");
    const engine::Rect first = box("OrvoAdBtn0"), second = box("OrvoAdBtn1");
    // The pair leaves 14 between the pictures around the middle: the first ends at 377 and the
    // second starts at 391.
    EXPECT_FLOAT_EQ(first.getMaxX(), 384 - 7);
    EXPECT_FLOAT_EQ(second.getMinX(), 384 + 7);
    EXPECT_FLOAT_EQ(first.getMaxY(), second.getMaxY());
    // The frame may end at most 60 below the pictures, so it closes around them.
    EXPECT_GT(box("SettingFrame").getMinY(), first.getMinY() - 60) << "the pair sits inside the window";
    activityCalls();
    m_driver.tap("OrvoAdBtn1");
    const auto calls = activityCalls();
    // Compared only as far as the shared start of both package names, so either ad may stand in
    // the second place.
    EXPECT_TRUE(contains(calls, "sendView (Ljava/lang/String;)V \"BattleScene_com.example."));
    EXPECT_TRUE(contains(calls, "openUrl (Ljava/lang/String;)V \"market://details?id=com.example."));
}

TEST_F(TitlePromotionTest, OneAdIsNotEnoughForThePair) {
    m_server.fill(R"({"orvoad":[)" + m_server.promotion("com.example.one", "ad1.png") + "]}");
    showTitleAfterTutorial();
    // The response has no banner list, so no banner is built, and a single ad leaves the settings
    // window without its pair.
    EXPECT_EQ(child(TitleScene::kBannerTag), nullptr);
    m_driver.tap("SettingBtn");
    EXPECT_EQ(m_driver.findAny("OrvoAdBtn0"), nullptr);
}
