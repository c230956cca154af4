#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../engine_media/HttpTestServer.h"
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

class ProbeLayer : public engine::Layer {
  public:
    static ProbeLayer* create() { return engine::createAndInit<ProbeLayer>(); }
    const char* className() const override { return "ProbeScene"; }
};

class ProbeApplication : public engine::Application {
  public:
    explicit ProbeApplication(bool launches) : m_launches(launches) {}
    bool applicationDidFinishLaunching() override {
        g_seen.launched = true;
        g_seen.clock = platform::Clock::now();
        g_seen.firstRandom = platform::Random::arc4random();
        g_seen.options = getOptions();
        g_seen.writable = engine::FileUtils::getInstance().getWritablePath();
        if (!g_fetchUrl.empty()) {
            engine::HttpClient::getInstance().get(g_fetchUrl, {}, [](const engine::HttpResponse& first) {
                g_seen.bodies.push_back(first.body);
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
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        g_fetchUrl.clear();
        platform::Clock::useSystem();
        platform::Random::setSource(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    std::string writeScript(const std::string& text) {
        const std::string path = (m_dir / "play.qms").string();
        std::ofstream(path) << text;
        return path;
    }

    int run(std::vector<std::string> args, bool launches = true) {
        return desktop::DesktopProgram::run(
            args, [launches] { return std::make_unique<ProbeApplication>(launches); });
    }

    std::vector<std::string> headless(const std::string& script) {
        return {"--headless", "--data-dir", (m_dir / "data").string(), "--script", writeScript(script)};
    }

    std::filesystem::path m_dir;
};

TEST_F(DesktopProgramTest, ExitStatusTellsHowTheRunEnded) {
    EXPECT_EQ(run(headless("expect-scene ProbeScene\nwait 0.2\n")), 0);
    EXPECT_EQ(run(headless("expect-scene TitleScene\n")), 1);
    EXPECT_EQ(run(headless("wait 1\n"), false), 1);
    // A script that cannot be read or parsed stops everything before the game starts.
    g_seen.launched = false;
    EXPECT_EQ(run({"--headless", "--script", (m_dir / "missing.qms").string()}), 1);
    EXPECT_EQ(run(headless("bogus\n")), 1);
    EXPECT_FALSE(g_seen.launched);
    EXPECT_EQ(run({"--no-such-option"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_FALSE(g_seen.quitSaved);
}

TEST_F(DesktopProgramTest, SeamsAndOptionsReachTheGameBeforeLaunch) {
    auto args = headless("quit\n");
    for (const char* extra :
         {"--seed", "7", "--clock", "1800000000", "--info-url", "http://127.0.0.1:9", "--no-video"}) {
        args.emplace_back(extra);
    }
    EXPECT_EQ(run(args), 0);
    ASSERT_TRUE(g_seen.launched);
    EXPECT_EQ(g_seen.clock, 1800000000);
    EXPECT_TRUE(g_seen.quitSaved);
    EXPECT_TRUE(g_seen.options.headless);
    EXPECT_TRUE(g_seen.options.scripted);
    EXPECT_TRUE(g_seen.options.noVideo);
    EXPECT_EQ(g_seen.options.infoUrl, "http://127.0.0.1:9");
    EXPECT_EQ(g_seen.writable, (m_dir / "data").string() + "/");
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
    g_fetchUrl = server.url("/quillmoor/info.php");
    EXPECT_EQ(run(headless("settle\n")), 0);
    EXPECT_EQ(g_seen.bodies, (std::vector<std::string>{"{}", "{}"}));
    EXPECT_EQ(server.hits(), 2);
}

}  // namespace
