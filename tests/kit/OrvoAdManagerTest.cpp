#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/HttpClient.h"
#include "engine/media/Image.h"
#include "kit/OrvoAdManager.h"
#include "platform/ActivityBridge.h"
#include "platform/DesktopActivity.h"
#include "platform/Random.h"
#include "platform/ScriptedRandom.h"
#include "state/DataManager.h"
#include "tests/engine_media/HttpTestServer.h"

using platform::ActivityBridge;
using platform::DesktopActivity;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::string pngBytes(const fs::path& scratch) {
    engine::RgbaImage image{2, 2, std::vector<std::uint8_t>(16, 200)};
    const fs::path file = scratch / "made.png";
    EXPECT_TRUE(engine::Image::saveFile(image, file.string()));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::remove(file);
    return bytes.str();
}

// What the information endpoint answers; a test sets it before asking.
struct InfoAnswer {
    std::mutex mutex;
    std::string body;
    int status = 200;
    bool hold = false;
    std::vector<std::string> contentTypes;
};

class OrvoAdManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("quillmoor-orvoad-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        m_dir = m_root / "data";
        fs::create_directories(m_dir);
        engine::FileUtils::getInstance().setWritablePath(m_dir.string());
        m_png = pngBytes(m_root);
        engine::setLogSink(
            [](std::string_view line, void* self) {
                static_cast<OrvoAdManagerTest*>(self)->m_log.emplace_back(line);
            },
            this);
        ActivityBridge::getInstance().reset();
        DesktopActivity::getInstance().reset();
        DesktopActivity::getInstance().setUrlSpawner([](const std::vector<std::string>&) { return true; });
        DesktopActivity::getInstance().install();
        DataManager::resetInstance();
        OrvoAdManager::resetInstance();
        manager()->setInfoUrl(m_server.base());
    }

    void TearDown() override {
        settle();
        OrvoAdManager::resetInstance();
        DataManager::resetInstance();
        DesktopActivity::getInstance().reset();
        ActivityBridge::getInstance().reset();
        platform::Random::setSource(nullptr);
        engine::setLogSink(nullptr, nullptr);
        fs::remove_all(m_root);
    }

    static OrvoAdManager* manager() { return OrvoAdManager::getInstance(); }

    // What the script runner's `settle` does: run frames until every transfer and its follow-ups are done.
    static void settle() {
        auto& client = engine::HttpClient::getInstance();
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (client.hasPending() && std::chrono::steady_clock::now() < deadline) {
            client.waitForResult(50ms);
            client.drain();
        }
    }

    void answer(const std::string& body, int status = 200) {
        std::lock_guard lock(m_answer.mutex);
        m_answer.body = body;
        m_answer.status = status;
    }

    void requestAndSettle(const std::string& body) {
        answer(body);
        manager()->requestInfo();
        settle();
    }

    std::string image(const std::string& name) const { return m_server.url("/img/" + name); }

    std::vector<std::string> activityCalls() const {
        std::vector<std::string> lines;
        for (const auto& line : DesktopActivity::getInstance().takeCallLines()) {
            if (line.rfind("isInstalled", 0) != 0) lines.push_back(line);
        }
        return lines;
    }

    bool logged(const std::string& text) const {
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // Everything that exists under the scratch root, relative to it.
    std::set<std::string> filesOnDisk() const {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
            if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), m_root).string());
        }
        return files;
    }

    fs::path m_root;
    fs::path m_dir;
    std::string m_png;
    std::vector<std::string> m_log;
    InfoAnswer m_answer;
    HttpTestServer m_server{[this](httplib::Server& server, HttpTestServer& self) {
        server.Get("/quillmoor/info.php",
                   [this, &self](const httplib::Request& request, httplib::Response& response) {
                       bool hold;
                       {
                           std::lock_guard lock(m_answer.mutex);
                           m_answer.contentTypes.push_back(request.get_header_value("Content-Type"));
                           hold = m_answer.hold;
                       }
                       if (hold) self.holdUntilReleased();
                       std::lock_guard lock(m_answer.mutex);
                       response.status = m_answer.status;
                       response.set_content(m_answer.body, "application/json");
                   });
        server.Get(R"(/img/([^/]*))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            if (name.find("notpicture") != std::string::npos) {
                response.set_content("<html>not a picture</html>", "text/html");
            } else if (name.find("huge") != std::string::npos) {
                response.set_content(std::string(3 * 1024 * 1024, 'x'), "image/png");
            } else if (name.find("missing") != std::string::npos) {
                response.status = 404;
            } else {
                response.set_content(m_png, "image/png");
            }
        });
        // "/img/.." arrives here once the client has resolved the dot segment.
        server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(m_png, "image/png");
        });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
    }};
};

std::string promotion(const std::string& package, const std::string& imageUrl) {
    return R"({"imageurl":")" + imageUrl + R"(","iosurl":"https://apps.example.com/)" + package +
           R"(","iosurlschemes":")" + package + R"("})";
}

}  // namespace

TEST_F(OrvoAdManagerTest, OneAdAndTwoBannersGiveNoAdPairAndACachedBanner) {
    EXPECT_FALSE(manager()->checkOrvoAdBanner()) << "nothing before the response";
    requestAndSettle(R"({"admob_flg":0,"orvoad":[)" + promotion("com.example.one", image("ad1.png")) +
                     R"(],"orvoadbanner":[)" + promotion("com.example.two", image("banner2.png")) + "," +
                     promotion("com.example.three", image("banner3.png")) + "]}");
    EXPECT_EQ(m_answer.contentTypes, std::vector<std::string>{"application/json; charset=utf-8"});

    ASSERT_EQ(manager()->ads().size(), 1u);
    EXPECT_EQ(manager()->ads()[0].iosUrl, "https://apps.example.com/com.example.one");
    EXPECT_FALSE(manager()->checkOrvoAd()) << "the settings windows need two ads";
    EXPECT_TRUE(manager()->getOrvoAd(2).empty());
    EXPECT_EQ(manager()->getOrvoAd(1).size(), 1u);

    EXPECT_TRUE(manager()->checkOrvoAdBanner());
    const OrvoAdBanner banner = manager()->getOrvoAdBanner();
    EXPECT_TRUE(banner.iosUrlSchemes == "com.example.two" || banner.iosUrlSchemes == "com.example.three");
    EXPECT_EQ(banner.imagePath, (m_dir / banner.imageUrl.substr(banner.imageUrl.rfind('/') + 1)).string());
    EXPECT_TRUE(engine::Image::loadFile(banner.imagePath)) << "the cached file is a real picture";
    EXPECT_TRUE(fs::exists(m_dir / "ad1.png"));

    EXPECT_EQ(activityCalls(), std::vector<std::string>{"initBannerAdMob ()V"})
        << "init8Ball sets the banner up";
    EXPECT_FALSE(DataManager::getInstance()->getIsAdMobBanner());
}

TEST_F(OrvoAdManagerTest, ANewLaunchFindsTheImagesCachedAndDoesNotFetchThemAgain) {
    const std::string body = R"({"orvoad":[)" + promotion("com.example.one", image("ad1.png")) + "," +
                             promotion("com.example.two", image("ad2.png")) + "]}";
    requestAndSettle(body);
    EXPECT_TRUE(manager()->checkOrvoAd());
    EXPECT_EQ(manager()->getOrvoAd(2).size(), 2u);
    EXPECT_FALSE(logged("fileあり"));

    OrvoAdManager::resetInstance();
    manager()->setInfoUrl(m_server.base());
    answer(body);
    manager()->requestInfo();
    settle();
    EXPECT_TRUE(logged("fileあり"));
    EXPECT_TRUE(manager()->checkOrvoAd());
}

TEST_F(OrvoAdManagerTest, ABannerForAnInstalledAppIsDroppedButItsAdStays) {
    DesktopActivity::getInstance().setInstalledPackages({"com.example.installed"});
    requestAndSettle(R"({"orvoad":[)" + promotion("com.example.installed", image("ad1.png")) + "," +
                     promotion("com.example.other", image("ad2.png")) + R"(],"orvoadbanner":[)" +
                     promotion("com.example.other", image("b1.png")) + "," +
                     promotion("com.example.installed", image("b2.png")) + "," +
                     promotion("com.example.third", image("b3.png")) + "]}");
    ASSERT_EQ(manager()->banners().size(), 2u);
    EXPECT_EQ(manager()->banners()[0].iosUrlSchemes, "com.example.other");
    EXPECT_EQ(manager()->banners()[1].iosUrlSchemes, "com.example.third");
    EXPECT_EQ(manager()->ads().size(), 2u);
    EXPECT_FALSE(fs::exists(m_dir / "b2.png")) << "a removed banner's image is never fetched";
}

TEST_F(OrvoAdManagerTest, NoticesAreReadWithVersionZeroWhenItIsMissing) {
    requestAndSettle(R"({"popup":[{"urlschemes":"com.example.one","iosurl":"u","text":"新作\\nです"},
                                  {"urlschemes":"com.example.two","text":"二","version":7}]})");
    ASSERT_TRUE(manager()->checkOrvoAdPopUp());
    const PopUp first = manager()->getPopUp();
    EXPECT_EQ(first.version, 0);
    EXPECT_EQ(first.text, "新作\\nです") << "the backslash-n stays for the window to break on";
    EXPECT_EQ(first.iosUrl, "u");
    ASSERT_EQ(manager()->popUps().size(), 2u);
    EXPECT_EQ(manager()->popUps()[1].version, 7);
    EXPECT_EQ(manager()->popUps()[1].iosUrl, "");
}

TEST_F(OrvoAdManagerTest, TheAdMobFlagDecidesTheBanner) {
    struct Case {
        std::string body;
        std::vector<std::string> calls;
        bool flag;
    };
    const std::vector<Case> cases = {
        {R"({"admob_flg":1})", {"initBannerAdMob ()V"}, true},
        {R"({"admob_flg":1.9})", {"initBannerAdMob ()V"}, true},
        {R"({"admob_flg":0})", {"initBannerAdMob ()V"}, false},
        {R"({"admob_flg":2})", {"initBannerAdMob ()V"}, false},
        {R"({"admob_flg":-1e300})", {"initBannerAdMob ()V"}, false},
        {R"({})", {}, false},
        {R"({"admob_flg":"1"})", {}, false},
        {R"({"admob_flg":true})", {}, false},
        {R"({"admob_flg":null})", {}, false},
    };
    for (const Case& c : cases) {
        DataManager::resetInstance();
        OrvoAdManager::resetInstance();
        manager()->setInfoUrl(m_server.base());
        requestAndSettle(c.body);
        EXPECT_EQ(activityCalls(), c.calls) << c.body;
        EXPECT_EQ(DataManager::getInstance()->getIsAdMobBanner(), c.flag) << c.body;
    }
}

TEST_F(OrvoAdManagerTest, AFailedOrUnreadableResponseSetsTheAdMobBannerUp) {
    const std::string nested = std::string(10000, '{') + std::string(10000, '}');
    const std::string deepArrays = std::string(10000, '[') + std::string(10000, ']');
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    const std::vector<Case> cases = {
        {"a server error", R"({"admob_flg":0})", 500},
        {"a body that is not JSON", "<html>maintenance</html>", 200},
        {"an empty body", "", 200},
        {"a JSON array", R"([{"admob_flg":0}])", 200},
        {"a number out of range", "[1e999]", 200},
        {"a number out of range in a member", R"({"admob_flg":1e999})", 200},
        {"objects nested 10,000 deep", nested, 200},
        {"arrays nested 10,000 deep", deepArrays, 200},
        {"a body over 64 KiB", R"({"admob_flg":0,"pad":")" + std::string(70 * 1024, 'x') + "\"}", 200},
        {"trailing garbage", R"({"admob_flg":0} x)", 200},
    };
    for (const Case& c : cases) {
        DataManager::resetInstance();
        OrvoAdManager::resetInstance();
        manager()->setInfoUrl(m_server.base());
        answer(c.body, c.status);
        manager()->requestInfo();
        settle();
        EXPECT_EQ(activityCalls(), std::vector<std::string>{"initBannerAdMob ()V"}) << c.name;
        EXPECT_TRUE(DataManager::getInstance()->getIsAdMobBanner()) << c.name;
        EXPECT_TRUE(manager()->ads().empty() && manager()->banners().empty() && manager()->popUps().empty())
            << c.name;
    }
}

TEST_F(OrvoAdManagerTest, NestingUpToTheLimitIsStillRead) {
    std::string deep = R"({"orvoad":[)" + promotion("com.example.one", image("ad1.png")) + R"(],"x":)";
    deep += std::string(29, '[') + std::string(29, ']') + "}";
    requestAndSettle(deep);
    EXPECT_EQ(manager()->ads().size(), 1u);
    EXPECT_FALSE(DataManager::getInstance()->getIsAdMobBanner());
}

TEST_F(OrvoAdManagerTest, NoEndpointCountsAsAFailedRequest) {
    manager()->setInfoUrl("");
    manager()->requestInfo();
    if (manager()->infoEndpoint().empty()) {
        EXPECT_FALSE(engine::HttpClient::getInstance().hasPending());
        EXPECT_EQ(activityCalls(), std::vector<std::string>{"initBannerAdMob ()V"});
        EXPECT_TRUE(DataManager::getInstance()->getIsAdMobBanner());
    }
    manager()->setInfoUrl("ftp://example.com");
    EXPECT_EQ(manager()->infoEndpoint(), "");
    manager()->setInfoUrl("http://127.0.0.1:8080/");
    EXPECT_EQ(manager()->infoEndpoint(), "http://127.0.0.1:8080/quillmoor/info.php");
}

TEST_F(OrvoAdManagerTest, AnUnreachableServerCountsAsAFailedRequest) {
    manager()->setInfoUrl("http://127.0.0.1:1");
    manager()->requestInfo();
    settle();
    EXPECT_EQ(activityCalls(), std::vector<std::string>{"initBannerAdMob ()V"});
    EXPECT_TRUE(DataManager::getInstance()->getIsAdMobBanner());
}

TEST_F(OrvoAdManagerTest, EntriesOfTheWrongTypeAreSkipped) {
    requestAndSettle(R"({"orvoad":{"imageurl":"x"},
                         "orvoadbanner":[1,"text",null,[],)" +
                     promotion("com.example.one", image("b1.png")) +
                     R"(,{"imageurl":5,"iosurl":["a"],"iosurlschemes":"com.example.two"}],
                         "popup":"none"})");
    EXPECT_TRUE(manager()->ads().empty());
    ASSERT_EQ(manager()->banners().size(), 2u);
    EXPECT_EQ(manager()->banners()[1].imageUrl, "");
    EXPECT_EQ(manager()->banners()[1].iosUrl, "");
    EXPECT_TRUE(manager()->popUps().empty());
    EXPECT_FALSE(manager()->checkOrvoAdBanner()) << "a banner without an image is never ready";
}

TEST_F(OrvoAdManagerTest, EntriesWithoutARealPackageIdAreSkippedWithALogLine) {
    requestAndSettle(R"({"orvoad":[)" + promotion("com.example.one", image("a.png")) + "," +
                     promotion("x\\\" onclick", image("b.png")) + "," + promotion("", image("c.png")) +
                     R"json(],"popup":[{"urlschemes":"javascript:alert(1)","text":"t","version":3}]})json");
    ASSERT_EQ(manager()->ads().size(), 1u);
    EXPECT_EQ(manager()->ads()[0].iosUrlSchemes, "com.example.one");
    EXPECT_TRUE(manager()->popUps().empty());
    EXPECT_TRUE(logged("not a package id"));
}

TEST_F(OrvoAdManagerTest, ImageNamesFromOutsideNeverLeaveTheWritableDirectory) {
    requestAndSettle(R"({"orvoadbanner":[)" + promotion("com.example.one", m_server.url("/img/..")) + "," +
                     promotion("com.example.two", m_server.url("/img/a%20b.png")) + "," +
                     promotion("com.example.three", m_server.url("/img/")) + "]}");
    ASSERT_EQ(manager()->banners().size(), 3u);
    for (const auto& banner : manager()->banners()) {
        const fs::path path(banner.imagePath);
        EXPECT_EQ(path.parent_path(), m_dir) << banner.imageUrl;
        EXPECT_NE(path.filename(), "..") << banner.imageUrl;
        EXPECT_EQ(path.filename().string().rfind("orvo-", 0), 0u) << banner.imageUrl;
    }
    for (const auto& file : filesOnDisk()) EXPECT_EQ(file.rfind("data/", 0), 0u) << file;
    EXPECT_TRUE(manager()->checkOrvoAdBanner()) << "the hashed names are still cached and found";
}

TEST_F(OrvoAdManagerTest, OnlyHttpImagesAreFetched) {
    requestAndSettle(R"({"orvoadbanner":[)" + promotion("com.example.one", "file:///etc/hostname") + "," +
                     promotion("com.example.two", m_server.url("/to-file")) + "]}");
    ASSERT_EQ(manager()->banners().size(), 2u);
    EXPECT_FALSE(manager()->checkOrvoAdBanner());
    EXPECT_FALSE(fs::exists(m_dir / "hostname"));
    EXPECT_FALSE(fs::exists(m_dir / "to-file"));
    EXPECT_TRUE(logged("not an http or https URL"));
}

TEST_F(OrvoAdManagerTest, ImagesThatAreNotPicturesOrTooLargeAreDropped) {
    requestAndSettle(R"({"orvoadbanner":[)" + promotion("com.example.one", image("notpicture.png")) + "," +
                     promotion("com.example.two", image("huge.png")) + "," +
                     promotion("com.example.three", image("missing.png")) + "]}");
    EXPECT_FALSE(manager()->checkOrvoAdBanner());
    EXPECT_EQ(filesOnDisk(), std::set<std::string>{}) << "nothing half-written is left";
}

TEST_F(OrvoAdManagerTest, ASlowServerDoesNotHoldTheGame) {
    {
        std::lock_guard lock(m_answer.mutex);
        m_answer.hold = true;
    }
    answer(R"({"admob_flg":1,"popup":[{"urlschemes":"com.example.one","text":"t","version":2}]})");
    manager()->requestInfo();
    auto& client = engine::HttpClient::getInstance();
    for (int frame = 0; frame < 10; ++frame) {
        client.drain();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(manager()->checkOrvoAdPopUp()) << "screens opened meanwhile find nothing ready";
    EXPECT_TRUE(client.hasPending());
    m_server.release();
    settle();
    EXPECT_TRUE(manager()->checkOrvoAdPopUp());
    EXPECT_TRUE(DataManager::getInstance()->getIsAdMobBanner());
}

TEST_F(OrvoAdManagerTest, EachCheckShufflesWithAFreshGeneratorFromTheRandomDevice) {
    requestAndSettle(R"({"orvoad":[)" + promotion("com.example.a", image("a.png")) + "," +
                     promotion("com.example.b", image("b.png")) + "," +
                     promotion("com.example.c", image("c.png")) + "," +
                     promotion("com.example.d", image("d.png")) + "]}");
    auto scripted = std::make_shared<platform::ScriptedRandom>();
    platform::Random::setSource(scripted);
    const auto orderFor = [&](std::uint32_t seed) {
        scripted->pushSeed(seed);
        EXPECT_TRUE(manager()->checkOrvoAd());
        std::string order;
        for (const auto& ad : manager()->getOrvoAd(4)) order += ad.iosUrlSchemes.back();
        return order;
    };
    std::set<std::string> orders;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) orders.insert(orderFor(seed));
    EXPECT_GT(orders.size(), 1u) << "the order changes from call to call";
}

TEST(OrvoAdFileName, IsTheLastPathSegment) {
    struct Case {
        const char* url;
        const char* name;
    };
    for (const Case& c :
         {Case{"http://host/a/b/c/banner.png", "banner.png"}, Case{"banner.png", "banner.png"},
          Case{"http://host/dir/", ""}, Case{"", ""}, Case{"http://host/x.jpg?v=2", "x.jpg?v=2"}}) {
        EXPECT_EQ(OrvoAdManager::getFileName(c.url), c.name) << c.url;
    }
}

TEST(OrvoAdFileName, UnsafeNamesAreReplacedByAHashWithASafeExtension) {
    struct Case {
        std::string url;
        bool kept;
        std::string extension;
    };
    const std::vector<Case> cases = {
        {"http://h/banner_01-a.png", true, ".png"},
        {"http://h/" + std::string(128, 'a'), true, ""},
        {"http://h/" + std::string(129, 'a') + ".png", false, ".png"},
        {"http://h/..", false, ".png"},
        {"http://h/.", false, ".png"},
        {"http://h/", false, ".png"},
        {"http://h/x.jpg?v=2", false, ".jpg"},
        {"http://h/a b.JPG", false, ".jpg"},
        {"http://h/a\\..\\b.png", false, ".png"},
        {"http://h/name.p;ng", false, ".png"},
        {"http://h/日本.png", false, ".png"},
    };
    for (const Case& c : cases) {
        const std::string name = OrvoAdManager::cacheFileName(c.url);
        if (c.kept) {
            EXPECT_EQ(name, OrvoAdManager::getFileName(c.url)) << c.url;
            continue;
        }
        EXPECT_EQ(name.rfind("orvo-", 0), 0u) << c.url;
        EXPECT_EQ(name.substr(name.size() - c.extension.size()), c.extension) << c.url;
        EXPECT_EQ(name.find('/'), std::string::npos) << c.url;
        EXPECT_LE(name.size(), OrvoAdManager::kMaxCacheNameLength) << c.url;
    }
    EXPECT_NE(OrvoAdManager::cacheFileName("http://h/.."), OrvoAdManager::cacheFileName("http://g/.."))
        << "different URLs get different names";
}
