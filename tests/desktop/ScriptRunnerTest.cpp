/*
 * Runs short scripts against a small live scene and checks the returned status, the exact output
 * and error text, and the effect on the game. The fixture builds one screen with a label, a button
 * and a key listener; taps raise a counter that the label shows, so a script can see its own
 * effect. Each call of the run helper parses a text and gives it to a new runner, while the
 * driver, the application and the scene carry over to the next call. The director, texture cache,
 * object pool and clock are shared by the process, so teardown resets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "desktop/ScriptRunner.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/media/Application.h"
#include "engine/media/Driver.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItemImage.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"
#include "platform/Clock.h"

using desktop::Script;
using desktop::ScriptRunner;

namespace {

// An absolute path, so the label depends on this font being installed at exactly this place.
constexpr const char* kFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

// Keeps the calls as an ordered list, so a test can check their order and that none came twice.
class RecordingApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    void applicationWillQuit() override { events.push_back("save and quit"); }
    std::vector<std::string> events;
};

// The name given here is the screen name that expect-scene and the error messages use.
class TitleLayer : public engine::Layer {
  public:
    static TitleLayer* create() { return engine::createAndInit<TitleLayer>(); }
    const char* className() const override { return "TitleScene"; }
};

class ScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director()->reset();
        // Thirty frames make one second of game time, and the frame counts expected below rest on
        // this: "wait 1" is 30 frames.
        director()->setAnimationInterval(1.0 / 30.0);
        m_renderer = engine::Renderer::createOffscreen(768, 1024);
        ASSERT_NE(m_renderer, nullptr);
        engine::RgbaImage image;
        image.width = 100;
        image.height = 50;
        // An opaque white picture made in memory, so no image file is needed and its pixels are
        // easy to recognise in a screenshot.
        image.pixels.assign(100 * 50 * 4, 255);
        engine::Texture* texture = engine::Texture::createWithImage(image);
        // The path is what tap-image and the dump identify the picture by; the cache key below
        // lets the menu item find it.
        texture->setPath("yes_btn.png");
        engine::TextureCache::getInstance().addTexture("yes_btn.png", texture);

        engine::Scene* scene = engine::Scene::create();
        TitleLayer* layer = TitleLayer::create();
        scene->addChild(layer);
        m_label = engine::Label::createWithTTF("0", kFont, 24);
        m_label->setName("NumLabel");
        m_label->setPosition(384, 800);
        layer->addChild(m_label);
        auto* yes = engine::MenuItemImage::createWithPressedLook("yes_btn.png", [this](engine::Ref*) {
            ++m_taps;
            // The label starts as plain "0" and gains the suffix with the first tap, so the text
            // "0" in a script means that no tap has landed yet.
            m_label->setString(std::to_string(m_taps) + " 回");
        });
        yes->setName("YesBtn");
        yes->setPosition(300, 300);
        yes->setTag(12);
        engine::Menu* menu = engine::Menu::create(yes);
        // With the menu at the origin, the button's own position is also its screen position,
        // which "tap-at 300 300" relies on.
        menu->setPosition(engine::Vec2::ZERO);
        layer->addChild(menu);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            // Back and Escape are counted apart, because the script command "back" and the desktop
            // keys must arrive as different codes.
            if (code == engine::KeyCode::Back) ++m_backs;
            if (code == engine::KeyCode::Escape) ++m_escapes;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        director()->runWithScene(scene);
    }

    void TearDown() override {
        // The scene goes first, then the cached textures and the pooled objects, and the renderer
        // last, so that what was made while it existed is let go before it.
        director()->reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        m_renderer.reset();
        platform::Clock::useSystem();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Statuses and texts belong to the latest call, as both streams are emptied first, and line
    // numbers start again at 1. A text that does not parse fails the test here, even where the
    // caller expects Failed.
    ScriptRunner::Status run(const std::string& text) {
        std::string error;
        auto script = Script::parse(text, &error);
        EXPECT_TRUE(script.has_value()) << error;
        if (!script) return ScriptRunner::Status::Failed;
        m_out.str("");
        m_err.str("");
        ScriptRunner runner(std::move(*script), m_driver, m_app, *m_renderer, m_out, m_err);
        // The short limit keeps the test with transfers that never finish from holding up the
        // suite.
        runner.setSettleTimeout(0.2);
        runner.setIdle([] {});
        return runner.run();
    }

    RecordingApplication m_app;
    engine::Driver m_driver;
    std::unique_ptr<engine::Renderer> m_renderer;
    // Points into the scene tree and does not own the label.
    engine::Label* m_label = nullptr;
    int m_taps = 0;
    int m_backs = 0;
    int m_escapes = 0;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(ScriptRunnerTest, TapsWaitsAndExpectationsThatHold) {
    const auto before = director()->getTotalFrames();
    EXPECT_EQ(run("tap YesBtn\n"
                  "tap-tag 12\n"
                  "tap-image yes_btn.png\n"
                  "tap-at 300 300\n"
                  "wait 1\n"
                  "expect-text NumLabel 4 回\n"
                  "expect-scene TitleScene\n"
                  "expect-visible YesBtn\n"
                  "text NumLabel\n"),
              ScriptRunner::Status::Finished)
        << m_err.str();
    EXPECT_EQ(m_taps, 4);
    // Each of the four taps takes one frame and the wait takes 30; the expectations and the text
    // command take none.
    EXPECT_EQ(director()->getTotalFrames(), before + 4 + 30);
    EXPECT_EQ(m_out.str(), "text NumLabel: 4 回\n");
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(ScriptRunnerTest, TheLongestWaitRunsEveryOneOfItsFrames) {
    long long frames = 0;
    // The stepper does nothing but count, which keeps the longest allowed wait quick to run.
    m_driver.setFrameStepper([&frames] { ++frames; });
    EXPECT_EQ(run("wait " + std::to_string(static_cast<int>(Script::kMaxSeconds)) + "\n"),
              ScriptRunner::Status::Finished)
        << m_err.str();
    // The count is compared exactly, so a single frame lost to rounding over the long wait would
    // show.
    EXPECT_EQ(frames, static_cast<long long>(Script::kMaxSeconds) * 30);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineTheNodeAndTheScreen) {
    struct Case {
        std::string script;
        std::string message;
    };
    // The rows share one scene, and none of them changes the label, so it shows "0" throughout.
    // The last four rows need a fixture with no finger down and no hooks registered; adding a hook
    // in SetUp would change their messages.
    const Case cases[] = {
        {"wait 0.1\ntap NoSuchBtn\n", "script:2: tap: no visible node \"NoSuchBtn\" in TitleScene\n"},
        {"tap-tag 99\n", "script:1: tap-tag: no visible node with tag 99 in TitleScene\n"},
        {"tap-image no_btn.png\n",
         "script:1: tap-image: no visible node drawn from \"no_btn.png\" in TitleScene\n"},
        {"expect-text NumLabel 5\n", "script:1: expect-text NumLabel: shows \"0\", expected \"5\"\n"},
        {"expect-text Ghost 5\n", "script:1: expect-text: no node \"Ghost\" in TitleScene\n"},
        {"expect-scene BattleScene\n", "script:1: expect-scene: running TitleScene, expected BattleScene\n"},
        {"expect-hidden YesBtn\n", "script:1: expect-hidden: \"YesBtn\" is visible\n"},
        {"expect-visible Ghost\n", "script:1: expect-visible: no node \"Ghost\" in TitleScene\n"},
        {"release\n", "script:1: release: no finger is down (press first)\n"},
        {"activity bgmPause\n", "script:1: activity: not available (the game registered no activity hook)\n"},
        {"calls\n", "script:1: calls: not available (the game registered no activity hook)\n"},
        {"settle\n", "script:1: settle: not available (the game registered no HTTP hook)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), ScriptRunner::Status::Failed) << c.script;
        // The whole text is compared, so one failure must print one line and nothing else.
        EXPECT_EQ(m_err.str(), c.message);
    }
}

TEST_F(ScriptRunnerTest, StopsAtTheFirstFailure) {
    EXPECT_EQ(run("expect-text NumLabel 9\ntap YesBtn\n"), ScriptRunner::Status::Failed);
    // The tap on the second line would have raised the counter had the script gone on.
    EXPECT_EQ(m_taps, 0);
}

TEST_F(ScriptRunnerTest, HiddenNodesAreReportedAsHidden) {
    m_label->setVisible(false);
    // Text can be read from a hidden node, while the tap commands look for visible nodes only.
    EXPECT_EQ(run("expect-hidden NumLabel\nexpect-text NumLabel 0\n"), ScriptRunner::Status::Finished)
        << m_err.str();
    EXPECT_EQ(run("expect-visible NumLabel\n"), ScriptRunner::Status::Failed);
    // A hidden node and a missing one both fail expect-visible, but with different messages.
    EXPECT_EQ(m_err.str(), "script:1: expect-visible: \"NumLabel\" is hidden\n");
}

TEST_F(ScriptRunnerTest, PressAndReleaseHoldTheFingerAcrossWaits) {
    // The button acts on release: half a second of holding leaves the label at "0", and lifting
    // the finger makes it 1.
    EXPECT_EQ(run("press YesBtn\nwait 0.5\nexpect-text NumLabel 0\nrelease\nexpect-text NumLabel 1 回\n"),
              ScriptRunner::Status::Finished)
        << m_err.str();
}

TEST_F(ScriptRunnerTest, BackAndLifecycleGoToTheApplication) {
    EXPECT_EQ(run("back\nbackground\nbackground\nforeground\n"), ScriptRunner::Status::Finished)
        << m_err.str();
    EXPECT_EQ(m_backs, 1);
    // A second departure while away changes nothing.
    EXPECT_EQ(m_app.events, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(ScriptRunnerTest, KeyIsTheDesktopsKeyAndBackStaysThePhonesBackKey) {
    // Tab has to come first, as it gives the button the focus that Return and space act on. Return
    // acts within one command, while space acts at key-up and not at key-down.
    EXPECT_EQ(run("key Tab\nexpect-focus YesBtn\nkey Return\nexpect-text NumLabel 1 回\nkey-down "
                  "space\nexpect-text NumLabel 1 回\n"
                  "key-up space\nexpect-text NumLabel 2 回\nkey Escape\nkey Backspace\nback\n"),
              ScriptRunner::Status::Finished)
        << m_err.str();
    // Backspace arrives as Escape too, so the two desktop keys give two, and "back" alone gives
    // the one Back.
    EXPECT_EQ(m_escapes, 2);
    EXPECT_EQ(m_backs, 1);
}

TEST_F(ScriptRunnerTest, ExpectFocusNamesWhereTheKeyFocusIs) {
    // No Tab has been pressed, so nothing has the key focus yet.
    EXPECT_EQ(run("expect-focus YesBtn\n"), ScriptRunner::Status::Failed);
    EXPECT_NE(m_err.str().find("script:1: expect-focus: no key focus shown, expected YesBtn"),
              std::string::npos)
        << m_err.str();
}

TEST_F(ScriptRunnerTest, QuitSavesAndEndsTheScript) {
    EXPECT_EQ(run("quit\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(m_app.events, std::vector<std::string>{"save and quit"});
    EXPECT_TRUE(m_app.isLoopEnding());
}

TEST_F(ScriptRunnerTest, CommandsAfterTheApplicationEndedAreAFailure) {
    EXPECT_EQ(run("quit\ntap YesBtn\n"), ScriptRunner::Status::Failed);
    // The report names the first command that was not run, and the count includes it.
    EXPECT_EQ(m_err.str(), "script:2: the application has ended; 1 command(s) not run\n");
    EXPECT_EQ(m_taps, 0);
}

TEST_F(ScriptRunnerTest, ClockMovesOrSetsTheWallClock) {
    platform::Clock::set(1800000000);
    // A sign makes the number an offset from the current time; without one it is the time itself.
    EXPECT_EQ(run("clock +300\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(platform::Clock::now(), 1800000300);
    EXPECT_EQ(run("clock -100\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(platform::Clock::now(), 1800000200);
    EXPECT_EQ(run("clock 1700000000\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(platform::Clock::now(), 1700000000);
    // Past 2038 the 32-bit clock would wrap; the move is refused and the clock stays.
    EXPECT_EQ(run("clock +2147483647\n"), ScriptRunner::Status::Failed);
    EXPECT_EQ(m_err.str(),
              "script:1: clock: +2147483647 would move the wall clock out of its 32-bit range of seconds\n");
    EXPECT_EQ(platform::Clock::now(), 1700000000);
    platform::Clock::set(-2147483000);
    // The lower end is guarded as well: -2147483000 - 1000 is below -2147483648. The refused move
    // leaves the clock alone, so the next line adds 447483647 to -2147483000 and gets -1699999353.
    EXPECT_EQ(run("clock -1000\n"), ScriptRunner::Status::Failed);
    EXPECT_EQ(run("clock +447483647\n"), ScriptRunner::Status::Finished) << m_err.str();
    EXPECT_EQ(platform::Clock::now(), -1699999353);
}

TEST_F(ScriptRunnerTest, GameHooksServeActivityCallsAndSettle) {
    std::vector<std::string> entries;
    // These hooks capture locals of this test by reference, so they may be called only while its
    // body runs. Returning false tells the runner that the entry is unknown.
    m_app.getHooks().activity = [&](const std::string& entry) {
        entries.push_back(entry);
        return entry == "bgmPause";
    };
    m_app.getHooks().calls = [] {
        return std::vector<std::string>{"showGoodAdBackground ()V",
                                        "sendScreen (Ljava/lang/String;)V TitleScene"};
    };
    int pendingChecks = 0;
    const auto before = director()->getTotalFrames();
    // The first three checks say a transfer is pending and the fourth says none is, so settle runs
    // exactly three frames in between.
    m_app.getHooks().pending = [&] { return ++pendingChecks < 4; };
    EXPECT_EQ(run("activity bgmPause\ncalls\nsettle\n"), ScriptRunner::Status::Finished) << m_err.str();
    EXPECT_EQ(entries, std::vector<std::string>{"bgmPause"});
    EXPECT_EQ(m_out.str(), "showGoodAdBackground ()V\nsendScreen (Ljava/lang/String;)V TitleScene\n");
    // Frames run while waiting so the responses can be handed over.
    EXPECT_EQ(director()->getTotalFrames(), before + 3);
    EXPECT_EQ(run("activity noSuchEntry\n"), ScriptRunner::Status::Failed);
    EXPECT_EQ(m_err.str(), "script:1: activity: no native entry point \"noSuchEntry\"\n");
}

TEST_F(ScriptRunnerTest, SettleGivesUpAfterItsTimeAndGoesOn) {
    m_app.getHooks().pending = [] { return true; };
    // Running out of time is reported but does not fail the script: the status is still Finished
    // and the tap after it lands. The error text is the only sign of it.
    EXPECT_EQ(run("settle\ntap YesBtn\n"), ScriptRunner::Status::Finished);
    EXPECT_NE(m_err.str().find("script:1: settle: transfers still under way"), std::string::npos);
    EXPECT_EQ(m_taps, 1);
}

TEST_F(ScriptRunnerTest, TouchesWaitForAFadeAndAFadeThatNeverEndsFailsTheLine) {
    int nextTaps = 0;
    // Puts a new screen with its own button behind a fade of the given length, then steps one
    // frame so that the fade is under way when the script starts.
    auto fadeToNextScreen = [&](float seconds) {
        engine::Scene* next = engine::Scene::create();
        TitleLayer* layer = TitleLayer::create();
        next->addChild(layer);
        auto* item =
            engine::MenuItemImage::createWithPressedLook("yes_btn.png", [&](engine::Ref*) { ++nextTaps; });
        item->setName("NextBtn");
        item->setPosition(500, 500);
        engine::Menu* menu = engine::Menu::create(item);
        menu->setPosition(engine::Vec2::ZERO);
        layer->addChild(menu);
        director()->replaceScene(engine::TransitionFade::create(seconds, next));
        director()->stepFrame();
    };
    // One second is within the 5 seconds a touch will wait, so the tap is held until the fade is
    // over and then reaches the new button.
    fadeToNextScreen(1.0f);
    EXPECT_EQ(run("tap NextBtn\ntap-at 500 500\n"), ScriptRunner::Status::Finished) << m_err.str();
    EXPECT_EQ(nextTaps, 2);

    const std::string stuck =
        ": the screen is still fading to TitleScene after 5 s of game time; input stays off until the fade "
        "ends\n";
    for (const std::string command : {"tap NextBtn", "tap-at 500 500", "back"}) {
        // Sixty seconds outlast that limit. Every command gets a fresh fade, so the time used up
        // by the one before does not count.
        fadeToNextScreen(60.0f);
        EXPECT_EQ(run("wait 0.1\n" + command + "\n"), ScriptRunner::Status::Failed) << command;
        // The message starts with the command word alone. "back" has no space, so find gives npos
        // and substr keeps the whole word.
        EXPECT_EQ(m_err.str(), "script:2: " + command.substr(0, command.find(' ')) + stuck);
    }
    // Still the two taps from the short fade: no touch got through during the long ones.
    EXPECT_EQ(nextTaps, 2);
}

TEST_F(ScriptRunnerTest, ScreenshotWritesThePngOfTheFrameMakingFolders) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-script-shot-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    // The folder "sub" does not exist yet; the screenshot command has to make it.
    const std::string file = (dir / "sub" / "title.png").string();
    EXPECT_EQ(run("screenshot " + file + "\n"), ScriptRunner::Status::Finished) << m_err.str();
    std::string error;
    auto image = engine::Image::loadFile(file, &error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->width, 768u);
    EXPECT_EQ(image->height, 1024u);
    // The white button at (300, 300) is in the picture.
    const std::size_t at = ((1024 - 300) * 768 + 300) * 4;
    EXPECT_EQ(image->pixels[at], 255);
    std::filesystem::remove_all(dir);
}

TEST_F(ScriptRunnerTest, DumpPrintsTheTree) {
    EXPECT_EQ(run("dump\n"), ScriptRunner::Status::Finished);
    // The dump shows the name, tag and picture path given in SetUp, which are the same handles the
    // tap commands search by.
    EXPECT_NE(m_out.str().find("MenuItemImage name=\"YesBtn\" tag=12"), std::string::npos) << m_out.str();
    EXPECT_NE(m_out.str().find("picture=\"yes_btn.png\""), std::string::npos);
}

}  // namespace
