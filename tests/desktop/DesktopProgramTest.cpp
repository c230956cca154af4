/*
 * Runs the whole desktop program inside the test process and judges it by its exit status, by what
 * a probe game saw and by the files it left behind. Each test writes a short script into its own
 * temporary folder and passes it on a command line to DesktopProgram::run, together with a factory
 * for the probe application. The probe copies what it sees at launch and at quit into the global
 * g_seen, which the test reads once run has returned. The fetch address has to be set before the
 * run, because the probe looks at it while launching.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "../engine_media/HttpTestServer.h"
#include "BuildSettings.h"
#include "desktop/DesktopProgram.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/media/Application.h"
#include "engine/media/HttpClient.h"
#include "engine/media/HttpResponse.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

// What the probe application saw. SetUp clears it once per test, so in a test with several runs
// the flags add up, while the clock, random number, options and path are those of the latest
// launch.
struct Observed {
    bool launched = false;
    bool quitSaved = false;
    std::int32_t clock = 0;
    std::uint32_t firstRandom = 0;
    engine::ApplicationOptions options;
    std::string writable;
    std::vector<std::string> bodies;
};
// When set, launching fetches it, and the first response fetches it again (a callback starting a transfer).
std::string g_fetchUrl;
Observed g_seen;

// The scene the probe runs is a plain engine::Scene, so the name that "expect-scene ProbeScene"
// matches can come only from this layer inside it.
class ProbeLayer : public engine::Layer {
  public:
    static ProbeLayer* create() { return engine::createAndInit<ProbeLayer>(); }
    const char* className() const override { return "ProbeScene"; }
};

class ProbeApplication : public engine::Application {
  public:
    // With launches false the application still builds and runs its scene, then reports failure
    // through the return value.
    explicit ProbeApplication(bool launches) : m_launches(launches) {}
    bool applicationDidFinishLaunching() override {
        g_seen.launched = true;
        g_seen.clock = platform::Clock::now();
        // The first number drawn in the launch. It depends on the seed alone only if the seed is
        // in place before this call and nothing here draws earlier.
        g_seen.firstRandom = platform::Random::arc4random();
        g_seen.options = getOptions();
        g_seen.writable = engine::FileUtils::getInstance().getWritablePath();
        if (!g_fetchUrl.empty()) {
            // The callbacks capture nothing and work on globals, so they stay valid when they run
            // after this method has returned.
            engine::HttpClient::getInstance().get(g_fetchUrl, {}, [](const engine::HttpResponse& first) {
                g_seen.bodies.push_back(first.body);
                // Started from inside the first callback, at the moment when the first transfer is
                // ending. The second callback starts nothing, so a launch makes two requests in
                // total.
                engine::HttpClient::getInstance().get(g_fetchUrl, {}, [](const engine::HttpResponse& second) {
                    g_seen.bodies.push_back(second.body);
                });
            });
        }
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(ProbeLayer::create());
        engine::Director::getInstance()->runWithScene(scene);
        return m_launches;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    // The one place that sets quitSaved, so the flag tells whether a run went through the
    // application's quit path.
    void applicationWillQuit() override { g_seen.quitSaved = true; }

  private:
    bool m_launches;
};

class DesktopProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_seen = Observed();
        // CTest runs each test in its own process at the same time, so every test needs its own folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-program-XXXXXX").string();
        // mkdtemp writes the real name over the X's in pattern, so m_dir can be taken from pattern
        // only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        // The address, the clock and the random source are global and a run can change the last
        // two through its options. They are put back here so that the next test in the same
        // process does not inherit them.
        g_fetchUrl.clear();
        platform::Clock::useSystem();
        platform::Random::setSource(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    // Every call writes the same play.qms, so a new script replaces the one before. The temporary
    // stream closes at the end of its statement, which puts the text on disk before the path is
    // returned.
    std::string writeScript(const std::string& text) {
        const std::string path = (m_dir / "play.qms").string();
        std::ofstream(path) << text;
        return path;
    }

    int run(std::vector<std::string> args, bool launches = true) {
        // The factory is called inside run, so the program decides when the application is made,
        // or that it is not made at all.
        return desktop::DesktopProgram::run(
            args, [launches] { return std::make_unique<ProbeApplication>(launches); });
    }

    // The common command line. Tests add further options before or after it. The data folder is
    // only named here, the fixture does not create it.
    std::vector<std::string> headless(const std::string& script) {
        return {"--headless", "--data-dir", (m_dir / "data").string(), "--script", writeScript(script)};
    }

    std::filesystem::path m_dir;
};

TEST_F(DesktopProgramTest, ExitStatusTellsHowTheRunEnded) {
    // Three ways for a started game to end: the script reaches its end (0), an expectation fails
    // (1), or the application reports that it did not launch (1).
    EXPECT_EQ(run(headless("expect-scene ProbeScene\nwait 0.2\n")), 0);
    EXPECT_EQ(run(headless("expect-scene TitleScene\n")), 1);
    EXPECT_EQ(run(headless("wait 1\n"), false), 1);
    // A script that cannot be read or parsed stops everything before the game starts.
    g_seen.launched = false;
    EXPECT_EQ(run({"--headless", "--script", (m_dir / "missing.qms").string()}), 1);
    EXPECT_EQ(run(headless("bogus\n")), 1);
    EXPECT_FALSE(g_seen.launched);
    // A wrong command line has its own status, 2, which keeps it apart from a run that failed with
    // 1.
    EXPECT_EQ(run({"--no-such-option"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"--version"}), 0);
    // g_seen was not cleared between the runs, so this covers them all: neither a finished script
    // nor a failed one calls applicationWillQuit. The quit command does, as the next test shows.
    EXPECT_FALSE(g_seen.quitSaved);
}

TEST_F(DesktopProgramTest, SeamsAndOptionsReachTheGameBeforeLaunch) {
    auto args = headless("quit\n");
    for (const char* extra :
         {"--seed", "7", "--clock", "1800000000", "--info-url", "http://127.0.0.1:9", "--no-video"}) {
        // These follow the --script option, so the parser has to go on reading after it.
        args.emplace_back(extra);
    }
    EXPECT_EQ(run(args), 0);
    ASSERT_TRUE(g_seen.launched);
    // The probe read the clock during launch, so equality shows that --clock was applied before
    // the game started.
    EXPECT_EQ(g_seen.clock, 1800000000);
    EXPECT_TRUE(g_seen.quitSaved);
    EXPECT_TRUE(g_seen.options.headless);
    EXPECT_TRUE(g_seen.options.scripted);
    EXPECT_TRUE(g_seen.options.noVideo);
    EXPECT_EQ(g_seen.options.infoUrl, "http://127.0.0.1:9");
    // The data folder was given without a slash at its end. The game sees it with one, so file
    // names can be appended directly.
    EXPECT_EQ(g_seen.writable, (m_dir / "data").string() + "/");
    // Copied now because the second run overwrites g_seen.
    const std::uint32_t first = g_seen.firstRandom;
    // The same seed gives the same game.
    EXPECT_EQ(run(args), 0);
    EXPECT_EQ(g_seen.firstRandom, first);
}

TEST_F(DesktopProgramTest, SettleWaitsForTransfersAndTheOnesTheirCallbacksStart) {
    HttpTestServer server([](httplib::Server& routes, HttpTestServer& self) {
        routes.Get("/quillmoor/info.php", [&self](const httplib::Request&, httplib::Response& response) {
            self.countHit();
            response.set_content("{}", "application/json");
        });
    });
    // Has to be set before run, since the launch starts the first fetch.
    g_fetchUrl = server.url("/quillmoor/info.php");
    EXPECT_EQ(run(headless("settle\n")), 0);
    // Two bodies prove that settle also waited for the transfer begun in the first callback. Had
    // it stopped when the first one was done, the list could hold a single "{}".
    EXPECT_EQ(g_seen.bodies, (std::vector<std::string>{"{}", "{}"}));
    // Counted on the server's side, so both bodies came from real requests.
    EXPECT_EQ(server.hits(), 2);
}

}  // namespace

namespace {

class ThrowingApplication : public ProbeApplication {
  public:
    ThrowingApplication() : ProbeApplication(true) {}
    // Thrown out of the launch itself, so run has to catch it and turn it into a status.
    bool applicationDidFinishLaunching() override { throw std::runtime_error("the tables are gone"); }
};

// Gives an empty string when the file cannot be opened, so an absent log shows up as a failed
// match.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A fatal error ends the run with status 1 and leaves its reason in the run's log file.
TEST_F(DesktopProgramTest, AFatalErrorIsWrittenToTheLogFileOfTheRun) {
    // Calls the program directly because the fixture's run always builds a ProbeApplication.
    const int status = desktop::DesktopProgram::run(headless("wait 0.1\n"),
                                                    [] { return std::make_unique<ThrowingApplication>(); });
    EXPECT_EQ(status, 1);
    const std::string log = readAll(m_dir / "data" / "logs" / "quillmoor.log");
    // "[error] 14:03:07.250 quillmoor: ...": the level, the time of day, the line.
    const std::regex line(
        R"(\[error\] \d\d:\d\d:\d\d\.\d\d\d quillmoor: stopped by a fatal error: the tables are gone)");
    EXPECT_TRUE(std::regex_search(log, line)) << log;
    // rfind with position 0 can match only at the very start, so this is a "begins with" test that
    // does not search the rest of the log.
    EXPECT_EQ(log.rfind(std::string("quillmoor ") + build_settings::kVersion + ", commit ", 0), 0u)
        << "the version line comes first: " << log;
}

// Each run writes its own log file; the earlier runs' files move up one place and only a few are kept.
TEST_F(DesktopProgramTest, TheLogFilesOfTheLastFewRunsAreKept) {
    // Six runs against room for five files: the current one and numbers 1 to 4. The first run's
    // file is therefore the one that drops out. The loop variable hides the fixture's method,
    // hence this->run.
    for (int run = 0; run < 6; ++run) ASSERT_EQ(this->run(headless("wait 0.1\n")), 0);
    const std::filesystem::path logs = m_dir / "data" / "logs";
    EXPECT_TRUE(std::filesystem::exists(logs / "quillmoor.log"));
    for (int kept = 1; kept <= 4; ++kept)
        EXPECT_TRUE(std::filesystem::exists(logs / ("quillmoor." + std::to_string(kept) + ".log"))) << kept;
    EXPECT_FALSE(std::filesystem::exists(logs / "quillmoor.5.log"));
}

// Headless, --window-size is the drawable: the whole-drawable shot has its size, with bars of the
// frame colour beside the design and the design itself untouched.
TEST_F(DesktopProgramTest, HeadlessWindowSizeIsTheDrawableOfTheWindowShot) {
    std::vector<std::string> args = headless("screenshot-window " + (m_dir / "wide.png").string() + "\n");
    // Put in front of the other options, so the size is given before --headless.
    args.insert(args.begin(), {"--window-size", "400x200"});
    ASSERT_EQ(run(args), 0);
    SDL_Surface* shot = IMG_Load((m_dir / "wide.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 400);
    EXPECT_EQ(shot->h, 200);
    // Converted so that the bytes lie in memory as red, green, blue, alpha, whatever pixel format
    // the image was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    const auto pixel = [rgba](int x, int y) {
        // Rows are pitch bytes apart, which can be more than width times 4, so y has to be
        // multiplied by the pitch.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Columns run from 0 to 399, so x 5 and x 394 are equally far from their edges. Both must show
    // the bar colour, which a design pushed to one side would not give.
    EXPECT_EQ(pixel(5, 100), (std::array<int, 3>{0x1d, 0x25, 0x45})) << "left bar";
    EXPECT_EQ(pixel(394, 100), (std::array<int, 3>{0x1d, 0x25, 0x45})) << "right bar";
    EXPECT_EQ(pixel(200, 100), (std::array<int, 3>{0, 0, 0})) << "the empty probe scene is black";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}
