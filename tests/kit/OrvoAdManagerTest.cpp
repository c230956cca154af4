/*
 * Runs the ad manager against a local HTTP server and a scratch directory, from the information
 * request to the pictures in its cache. A test sets the JSON with answer(), calls requestInfo()
 * and settles: the response fills the lists of ads, banners and notices, its pictures are
 * downloaded, and large ones are decoded off the game loop before they are stored. Results are
 * read from the manager's lists, the files under m_root, the captured log and the calls the
 * activity recorded. Resetting the manager stands for a new launch, since the files stay, and the
 * server's address must then be set again.
 */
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
#include "engine/core/Director.h"
#include "engine/media/HttpClient.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "phone/OrvoAdManager.h"
#include "phone/PictureCache.h"
#include "platform/ActivityBridge.h"
#include "platform/DesktopActivity.h"
#include "platform/Random.h"
#include "platform/ScriptedRandom.h"
#include "state/DataManager.h"
#include "tests/engine_media/HostilePictures.h"
#include "tests/engine_media/HttpTestServer.h"

using platform::ActivityBridge;
using platform::DesktopActivity;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Four RGBA pixels take 2 x 2 x 4 = 16 bytes, hence the 16 values. The picture goes through a file
// because saveFile() writes to a path, and that file is removed so that filesOnDisk() does not
// count it later.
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

using hostile_pictures::blackPng;
using hostile_pictures::forgedJpeg;
using hostile_pictures::progressiveJpeg;

// What the information endpoint answers; a test sets it before asking.
struct InfoAnswer {
    // Guards the fields below, which the test sets on its own thread while the server's handler
    // reads them on another.
    std::mutex mutex;
    std::string body;
    int status = 200;
    // While true, a request waits in the handler until the test calls m_server.release().
    bool hold = false;
    // One entry for each request received, so its size also tells how often the endpoint was
    // asked.
    std::vector<std::string> contentTypes;
};

class OrvoAdManagerTest : public ::testing::Test {
  protected:
    // The directory and the log sink are in place before the singletons are reset, so that
    // whatever the new manager writes or logs is already caught by this test. The server needs no
    // start here: it is a member and exists before SetUp() runs.
    void SetUp() override {
        // The process id keeps test programs running side by side apart. An earlier run that died
        // may have left a directory with the same id, so it is emptied first.
        m_root = fs::temp_directory_path() / ("quillmoor-orvoad-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        // The writable directory is one level below the root, so that a file written beside it by
        // mistake still shows up in filesOnDisk().
        m_dir = m_root / "data";
        fs::create_directories(m_dir);
        engine::FileUtils::getInstance().setWritablePath(m_dir.string());
        m_png = pngBytes(m_root);
        // The lambda captures nothing and gets the fixture through the second argument. The sink
        // therefore holds a raw pointer to this object, and TearDown() has to unhook it before the
        // fixture is destroyed.
        engine::setLogSink(
            [](std::string_view line, void* self) {
                static_cast<OrvoAdManagerTest*>(self)->m_log.emplace_back(line);
            },
            this);
        ActivityBridge::getInstance().reset();
        DesktopActivity::getInstance().reset();
        // Reports success without starting anything, so that no test opens a browser.
        DesktopActivity::getInstance().setUrlSpawner([](const std::vector<std::string>&) { return true; });
        DesktopActivity::getInstance().install();
        DataManager::resetInstance();
        OrvoAdManager::resetInstance();
        manager()->setInfoUrl(m_server.base());
    }

    void TearDown() override {
        // Comes first: a transfer or a decoding still under way would otherwise finish into a
        // manager that has been reset and a directory that has been removed.
        settle();
        // Large pictures are kept decoded under their path, which the next test uses again.
        engine::TextureCache::getInstance().removeAllTextures();
        OrvoAdManager::resetInstance();
        DataManager::resetInstance();
        DesktopActivity::getInstance().reset();
        ActivityBridge::getInstance().reset();
        // Takes out the scripted source that the shuffle test installs, so that it does not reach
        // the next test.
        platform::Random::setSource(nullptr);
        engine::setLogSink(nullptr, nullptr);
        fs::remove_all(m_root);
    }

    static OrvoAdManager* manager() { return OrvoAdManager::getInstance(); }

    // What the script runner's `settle` does: run frames until every transfer and its follow-ups are done.
    static void settleTransfers() {
        auto& client = engine::HttpClient::getInstance();
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        // Draining a result can start more transfers, as the information response does with its
        // pictures, so the question is asked again after each round. The deadline only ends the
        // wait after 15 seconds. It fails nothing itself, and the expectations that follow have to
        // notice.
        while (client.hasPending() && std::chrono::steady_clock::now() < deadline) {
            client.waitForResult(50ms);
            client.drain();
        }
    }

    // settleTransfers(), then the decoding of large pictures off the game loop too.
    static void settle() {
        settleTransfers();
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        // Decoding goes on elsewhere, but its result counts only once storeCheckedImages() has
        // taken it in, so the loop has to call that itself as no frames run here. It gets 15
        // seconds of its own, apart from those of the transfers.
        while (manager()->isCheckingImages() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
            manager()->storeCheckedImages();
        }
    }

    void answer(const std::string& body, int status = 200) {
        std::lock_guard lock(m_answer.mutex);
        m_answer.body = body;
        m_answer.status = status;
    }

    // The answer is in place before the request leaves, and on return the response, its downloads
    // and their decoding are finished, unless a deadline ran out.
    void requestAndSettle(const std::string& body) {
        answer(body);
        manager()->requestInfo();
        settle();
    }

    std::string image(const std::string& name) const { return m_server.url("/img/" + name); }

    // The package ids the activity was asked about.
    std::vector<std::string> installedChecks() const {
        // Taking the lines also empties the activity's record. The two helpers share that record,
        // so calling one discards what the other would have returned, and a test uses one of them
        // for each stretch it looks at.
        std::vector<std::string> lines;
        for (const auto& line : DesktopActivity::getInstance().takeCallLines()) {
            // rfind() with position 0 can match at the very start only, which makes it a test for
            // a prefix.
            if (line.rfind("isInstalled", 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    std::vector<std::string> activityCalls() const {
        std::vector<std::string> lines;
        for (const auto& line : DesktopActivity::getInstance().takeCallLines()) {
            if (line.rfind("isInstalled", 0) != 0) lines.push_back(line);
        }
        return lines;
    }

    // Looks for the text anywhere in a line. The log grows for the whole test, so a check that a
    // line is absent covers everything since SetUp() or the last m_log.clear().
    bool logged(const std::string& text) const {
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // Everything that exists under the scratch root, relative to it.
    std::set<std::string> filesOnDisk() const {
        std::set<std::string> files;
        // Walks the whole root, not just the writable directory, so that stray files are seen too.
        // Directories are left out, which is why an empty set means that nothing was stored
        // although "data" exists.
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
    // Declared last on purpose: members are built in order and destroyed in reverse, so the
    // picture, the answer and its mutex exist before the server can take a request and outlive it.
    HttpTestServer m_server{[this](httplib::Server& server, HttpTestServer& self) {
        server.Get("/quillmoor/info.php",
                   [this, &self](const httplib::Request& request, httplib::Response& response) {
                       bool hold;
                       {
                           // The lock ends with this block, before the wait. Held during
                           // holdUntilReleased(), it would block answer() on the test's thread.
                           std::lock_guard lock(m_answer.mutex);
                           m_answer.contentTypes.push_back(request.get_header_value("Content-Type"));
                           hold = m_answer.hold;
                       }
                       if (hold) self.holdUntilReleased();
                       // Locked again after the wait, so a held request is answered with the body
                       // and status that are set at the time of its release.
                       std::lock_guard lock(m_answer.mutex);
                       response.status = m_answer.status;
                       response.set_content(m_answer.body, "application/json");
                   });
        // The picture served depends on a word inside the name, so "edge7.png" and "edge.png" get
        // the same bytes. The first matching word wins, and a name with none of them gets the 2 x
        // 2 picture.
        server.Get(R"(/img/([^/]*))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            if (name.find("notpicture") != std::string::npos) {
                response.set_content("<html>not a picture</html>", "text/html");
            } else if (name.find("huge") != std::string::npos) {
                response.set_content(std::string(3 * 1024 * 1024, 'x'), "image/png");
            } else if (name.find("missing") != std::string::npos) {
                response.status = 404;
            } else if (name.find("bomb") != std::string::npos) {
                // Static, so that the large picture is made once and not for each request.
                static const std::string bomb = blackPng(20000, 20000);
                response.set_content(bomb, "image/png");
            } else if (name.find("forged") != std::string::npos) {
                response.set_content(forgedJpeg(20000, 20000), "image/jpeg");
            } else if (name.find("wide") != std::string::npos) {
                response.set_content(blackPng(2049, 1), "image/png");
            } else if (name.find("edge") != std::string::npos) {
                static const std::string edge = blackPng(2048, 2048);
                response.set_content(edge, "image/png");
            } else if (name.find("scans") != std::string::npos) {
                // Its width and height are within the limit. Only the 100,000 scans make it costly
                // to decode.
                static const std::string scans = progressiveJpeg(2048, 2048, 100000);
                response.set_content(scans, "image/jpeg");
            } else if (name.find("cutoff") != std::string::npos) {
                // A PNG starts with 8 bytes of signature and a 25 byte header chunk, 33 in all.
                // The first 40 bytes therefore still declare 64 x 64, which passes the size check,
                // and the decoding has to fail on the rest.
                response.set_content(blackPng(64, 64).substr(0, 40) + std::string(200, 'x'), "image/png");
            } else {
                response.set_content(m_png, "image/png");
            }
        });
        // "/img/.." arrives here once the client has resolved the dot segment.
        server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(m_png, "image/png");
        });
        // An ordinary http address whose redirect points to a local file, for checking that the
        // scheme is also judged after the first step.
        server.Get("/to-file.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
    }};
};

// Builds one record and uses the package id both as the end of the store address and as the
// scheme. Nothing is escaped here, so a caller who wants a quote in the id has to pass it already
// escaped for JSON.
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
    // A single entry also shows that the endpoint was asked once.
    EXPECT_EQ(m_answer.contentTypes, std::vector<std::string>{"application/json; charset=utf-8"});

    ASSERT_EQ(manager()->ads().size(), 1u);
    EXPECT_EQ(manager()->ads()[0].iosUrl, "https://apps.example.com/com.example.one");
    EXPECT_FALSE(manager()->checkOrvoAd()) << "the settings windows need two ads";
    // Asked for more ads than there are, the manager returns none at all rather than the one it
    // has.
    EXPECT_TRUE(manager()->getOrvoAd(2).empty());
    EXPECT_EQ(manager()->getOrvoAd(1).size(), 1u);

    EXPECT_TRUE(manager()->checkOrvoAdBanner());
    const OrvoAdBanner banner = manager()->getOrvoAdBanner();
    // Either banner may be drawn, so the checks below follow the one that came back and work out
    // its file from the part of its address after the last slash.
    EXPECT_TRUE(banner.iosUrlSchemes == "com.example.two" || banner.iosUrlSchemes == "com.example.three");
    EXPECT_EQ(banner.imagePath, (m_dir / banner.imageUrl.substr(banner.imageUrl.rfind('/') + 1)).string());
    EXPECT_TRUE(engine::Image::loadFile(banner.imagePath)) << "the cached file is a real picture";
    EXPECT_TRUE(fs::exists(m_dir / "ad1.png"));

    EXPECT_EQ(activityCalls(), std::vector<std::string>{"initBannerAdMob ()V"}) << "the banner is set up";
    EXPECT_FALSE(DataManager::getInstance()->getIsAdMobBanner());
}

TEST_F(OrvoAdManagerTest, ANewLaunchFindsTheImagesCachedAndDoesNotFetchThemAgain) {
    const std::string body = R"({"orvoad":[)" + promotion("com.example.one", image("ad1.png")) + "," +
                             promotion("com.example.two", image("ad2.png")) + "]}";
    requestAndSettle(body);
    EXPECT_TRUE(manager()->checkOrvoAd());
    EXPECT_EQ(manager()->getOrvoAd(2).size(), 2u);
    // This line is logged when a picture is found in the cache. It must be absent after the first
    // request for its presence after the second to mean anything.
    EXPECT_FALSE(logged("fileあり"));

    // A new manager with the old directory: what it knew is gone and the files remain, as at the
    // next launch.
    OrvoAdManager::resetInstance();
    manager()->setInfoUrl(m_server.base());
    answer(body);
    manager()->requestInfo();
    settle();
    EXPECT_TRUE(logged("fileあり"));
    EXPECT_TRUE(manager()->checkOrvoAd());
}

TEST_F(OrvoAdManagerTest, ABannerForAnInstalledAppIsDroppedButItsAdStays) {
    // Has to be set before the request, because banners of installed apps are dropped while the
    // response is handled, before their pictures are fetched.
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
    // In the raw string the two backslashes reach the JSON as they stand, and JSON reads them as
    // one. The text then holds a backslash and the letter n, not a line break, which is what the
    // ordinary literal in the check below spells.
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
    // A number, whatever its value, sets the banner up, and the flag is true for 1 and for 1.9,
    // which counts as 1. A missing member, or a string, boolean or null, leaves the banner alone.
    // -1e300 is there because it is far outside the range of an int.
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
        // The flag lives in the data manager, so that is reset as well. Otherwise the true of one
        // case would still be there in the next.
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
    // Several bodies carry "admob_flg":0, which would leave the flag false if it were read. The
    // true expected below therefore shows that the response was rejected as a whole and not used
    // in part. The oversized one is a little over 70 KiB against a limit of 64 KiB.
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
        // A rejected response leaves all three lists empty, so the fallback to the other banner is
        // its only effect.
        EXPECT_TRUE(manager()->ads().empty() && manager()->banners().empty() && manager()->popUps().empty())
            << c.name;
    }
}

TEST_F(OrvoAdManagerTest, NestingUpToTheLimitIsStillRead) {
    std::string deep = R"({"orvoad":[)" + promotion("com.example.one", image("ad1.png")) + R"(],"x":)";
    // The outer object and 29 arrays inside it make 30 levels. The ad comes before them, so
    // finding it shows that the parser accepted the whole body.
    deep += std::string(29, '[') + std::string(29, ']') + "}";
    requestAndSettle(deep);
    EXPECT_EQ(manager()->ads().size(), 1u);
    // A failed response would have set this to true.
    EXPECT_FALSE(DataManager::getInstance()->getIsAdMobBanner());
}

TEST_F(OrvoAdManagerTest, NoEndpointCountsAsAFailedRequest) {
    manager()->setInfoUrl("");
    manager()->requestInfo();
    // The checks inside apply only if this setting leaves the manager with no endpoint at all. In
    // that case the failure is handled at once, with no transfer to wait for, so there is no
    // settle() here.
    if (manager()->infoEndpoint().empty()) {
        EXPECT_FALSE(engine::HttpClient::getInstance().hasPending());
        EXPECT_EQ(activityCalls(), std::vector<std::string>{"initBannerAdMob ()V"});
        EXPECT_TRUE(DataManager::getInstance()->getIsAdMobBanner());
    }
    manager()->setInfoUrl("ftp://example.com");
    EXPECT_EQ(manager()->infoEndpoint(), "");
    // The slash at the end of the address is not doubled when the path is added.
    manager()->setInfoUrl("http://127.0.0.1:8080/");
    EXPECT_EQ(manager()->infoEndpoint(), "http://127.0.0.1:8080/quillmoor/info.php");
}

TEST_F(OrvoAdManagerTest, AnUnreachableServerCountsAsAFailedRequest) {
    // Nothing is expected to listen on port 1, so the connection is refused. Unlike a missing
    // endpoint, this failure comes back as the result of a transfer, and settle() is needed to
    // receive it.
    manager()->setInfoUrl("http://127.0.0.1:1");
    manager()->requestInfo();
    settle();
    EXPECT_EQ(activityCalls(), std::vector<std::string>{"initBannerAdMob ()V"});
    EXPECT_TRUE(DataManager::getInstance()->getIsAdMobBanner());
}

TEST_F(OrvoAdManagerTest, EntriesOfTheWrongTypeAreSkipped) {
    // Each list goes wrong in its own way. An object in place of the ad array gives no ads, and a
    // string in place of the notices gives none. Among the banners the number, the string, the
    // null and the empty array are passed over and the two objects stay, with members of the wrong
    // type read as empty.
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
    // The first banner has a good picture, so one banner without a picture is enough to hold the
    // whole check back.
    EXPECT_FALSE(manager()->checkOrvoAdBanner()) << "a banner without an image is never ready";
}

TEST_F(OrvoAdManagerTest, RecordsWithoutARealPackageIdAreKeptButNeverCheckedAsInstalled) {
    DesktopActivity::getInstance().setInstalledPackages({"com.example.installed", ""});
    // The quote in the second id is escaped twice, for C++ and for JSON, and arrives as x"
    // onclick. The last literal uses the delimiter json because its text contains a parenthesis
    // followed by a quote, which would end a plain raw string too early.
    requestAndSettle(R"({"orvoad":[)" + promotion("com.example.one", image("a.png")) + "," +
                     promotion("x\\\" onclick", image("b.png")) + "," + promotion("", image("c.png")) +
                     R"(],"orvoadbanner":[)" + promotion("com.example.installed", image("b1.png")) + "," +
                     promotion("javascript:alert(1)", image("b2.png")) + "," +
                     promotion("", image("b3.png")) +
                     R"json(],"popup":[{"text":"新作です","version":3},
                                      {"urlschemes":"javascript:alert(1)","text":"t","version":4}]})json");
    ASSERT_EQ(manager()->ads().size(), 3u);
    EXPECT_EQ(manager()->ads()[1].iosUrlSchemes, "x\" onclick");
    EXPECT_TRUE(manager()->checkOrvoAd()) << "their images are cached like any other";

    ASSERT_EQ(manager()->popUps().size(), 2u) << "a notice without \"urlschemes\" still shows";
    const PopUp notice = manager()->getPopUp();
    EXPECT_EQ(notice.urlSchemes, "");
    EXPECT_EQ(notice.text, "新作です");
    EXPECT_EQ(notice.version, 3);

    ASSERT_EQ(manager()->banners().size(), 2u) << "only the installed app's banner goes";
    EXPECT_EQ(manager()->banners()[0].iosUrlSchemes, "javascript:alert(1)");
    EXPECT_EQ(manager()->banners()[1].iosUrlSchemes, "");
    // This takes the record of questions and leaves it empty, so the second call below sees only
    // what isInstalled() adds for the blank banner, which is nothing.
    const std::vector<std::string> asked = installedChecks();
    ASSERT_EQ(asked.size(), 1u) << "the activity is never asked about an id that is not one";
    EXPECT_NE(asked[0].find("com.example.installed"), std::string::npos) << asked[0];
    EXPECT_FALSE(manager()->isInstalled(OrvoAdBanner{}));
    EXPECT_TRUE(installedChecks().empty());
    EXPECT_TRUE(logged("not a package id"));
}

TEST_F(OrvoAdManagerTest, PicturesOverTheSizeLimitAreRefusedByTheirHeaderBeforeDecoding) {
    struct Case {
        const char* picture;
        const char* logLine;
    };
    // The forged file claims its size in the header alone. 2049 x 1 is a tiny picture one pixel
    // over the limit, so each side is judged and not the area. The last file passes the size check
    // with 64 x 64 and is refused when it is decoded.
    const Case cases[] = {
        {"bomb.png", "20000 x 20000 is over the 2048 x 2048 limit"},
        {"forged.jpg", "20000 x 20000 is over the 2048 x 2048 limit"},
        {"wide.png", "2049 x 1 is over the 2048 x 2048 limit"},
        {"cutoff.png", "image dropped, not a picture"},
    };
    for (const Case& c : cases) {
        // The first two cases expect the same line, so without clearing the log the second would
        // pass on what the first one wrote.
        m_log.clear();
        OrvoAdManager::resetInstance();
        manager()->setInfoUrl(m_server.base());
        requestAndSettle(R"({"orvoadbanner":[)" + promotion("com.example.one", image(c.picture)) + "]}");
        EXPECT_FALSE(manager()->checkOrvoAdBanner()) << c.picture;
        EXPECT_TRUE(logged(c.logLine)) << c.picture;
        EXPECT_EQ(filesOnDisk(), std::set<std::string>{}) << c.picture << ": counts as not downloaded";
    }
}

TEST_F(OrvoAdManagerTest, ALargePictureIsDecodedOffTheLoopAndStoredAtTheStartOfAFrame) {
    answer(R"({"orvoadbanner":[)" + promotion("com.example.one", image("edge.png")) + "]}");
    manager()->requestInfo();
    // Only the transfers are settled, not the decoding, so that the state in between can be looked
    // at.
    settleTransfers();
    EXPECT_TRUE(manager()->isCheckingImages());
    EXPECT_FALSE(fs::exists(m_dir / "edge.png")) << "nothing is stored before the picture has decoded";
    EXPECT_FALSE(manager()->checkOrvoAdBanner());

    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (manager()->isCheckingImages() && std::chrono::steady_clock::now() < deadline) {
        // Runs real frames instead of calling storeCheckedImages() as settle() does, which shows
        // that the game's own loop picks the finished picture up.
        engine::Director::getInstance()->stepFrame();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(manager()->isCheckingImages());
    EXPECT_TRUE(manager()->checkOrvoAdBanner());
    const auto header = engine::Image::readFileHeader((m_dir / "edge.png").string());
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->width, 2048u);
    std::ifstream stored(m_dir / "edge.png", std::ios::binary);
    std::stringstream bytes;
    bytes << stored.rdbuf();
    EXPECT_EQ(bytes.str(), blackPng(2048, 2048)) << "kept as served, not encoded again";
}

TEST_F(OrvoAdManagerTest, ACachedPictureOverTheLimitOrDamagedIsFetchedAgain) {
    {
        // Each temporary stream is closed at the end of its statement, so both files are complete
        // before the request looks at them.
        std::ofstream(m_dir / "stale.png", std::ios::binary) << blackPng(20000, 20000);
        std::ofstream(m_dir / "junk.png", std::ios::binary) << "not a picture";
    }
    requestAndSettle(R"({"orvoadbanner":[)" + promotion("com.example.one", image("stale.png")) + "," +
                     promotion("com.example.two", image("junk.png")) + "]}");
    EXPECT_TRUE(logged("cached image removed and fetched again"));
    // Neither file may be taken as a cache hit, though both exist under the right name.
    EXPECT_FALSE(logged("fileあり"));
    EXPECT_TRUE(manager()->checkOrvoAdBanner());
    for (const char* name : {"stale.png", "junk.png"}) {
        const auto header = engine::Image::readFileHeader((m_dir / name).string());
        ASSERT_TRUE(header.has_value()) << name;
        // The server sends its 2 x 2 picture for these names, while the old stale.png was 20,000
        // wide, so a width of 2 proves the replacement.
        EXPECT_EQ(header->width, 2u) << name << " holds the picture the server gives now";
    }
}

TEST_F(OrvoAdManagerTest, AnImageNamedLikeASaveOrSettingsFileCountsAsNotDownloaded) {
    const std::string save = "<plist><dict><key>lv</key><integer>7</integer></dict></plist>";
    // This one exists on disk beforehand. The manager must neither count it as a cached picture
    // nor write over it.
    std::ofstream(m_dir / "data.plist") << save;
    const std::vector<std::string> names = {"data.plist",
                                            "equip.plist",
                                            "DungeonData.plist",
                                            "MonsterData.plist",
                                            "UserDefault.plist",
                                            "data.plist.bak",
                                            "MonsterData.plist.corrupt",
                                            "equip.plist.tmp-AbC123",
                                            "SaveCommit.plist",
                                            "DATA.PLIST",
                                            "save.manifest"};
    // Half as ads, half as banners: each list is taken up to its limit.
    std::string ads;
    std::string banners;
    // Eleven names give six ads and five banners, both below the eight records taken from a list.
    // In one list the last three would be cut off and never tested.
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string& list = i % 2 == 0 ? ads : banners;
        list += (list.empty() ? "" : ",") + promotion("com.example.one", image(names[i]));
    }
    requestAndSettle(R"({"orvoad":[)" + ads + R"(],"orvoadbanner":[)" + banners + "]}");
    ASSERT_EQ(manager()->ads().size() + manager()->banners().size(), names.size());
    for (const auto& ad : manager()->ads()) EXPECT_EQ(ad.imagePath, "") << ad.imageUrl;
    for (const auto& banner : manager()->banners()) EXPECT_EQ(banner.imagePath, "") << banner.imageUrl;
    EXPECT_FALSE(manager()->checkOrvoAd()) << "the existing save is not taken for a cached image";
    EXPECT_FALSE(manager()->checkOrvoAdBanner());
    EXPECT_FALSE(logged("fileあり"));
    EXPECT_TRUE(logged("is a save or settings file"));
    // The server would send a good picture for each of these names, so an unchanged directory
    // means that the manager itself turned them down.
    EXPECT_EQ(filesOnDisk(), std::set<std::string>{"data/data.plist"}) << "nothing fetched or written";
    std::ifstream kept(m_dir / "data.plist");
    std::stringstream content;
    content << kept.rdbuf();
    EXPECT_EQ(content.str(), save);
}

TEST_F(OrvoAdManagerTest, ANameWithoutAPictureExtensionIsNeverTakenForACachedImage) {
    // Present beforehand, so that an existence check alone would take it for a cached picture.
    std::ofstream(m_dir / "notes") << "not a picture";
    requestAndSettle(R"({"orvoadbanner":[)" + promotion("com.example.one", image("notes")) + "]}");
    ASSERT_EQ(manager()->banners().size(), 1u);
    EXPECT_EQ(manager()->banners()[0].imagePath, "");
    EXPECT_FALSE(manager()->checkOrvoAdBanner());
    EXPECT_TRUE(logged("is not a .png or .jpg name"));
    EXPECT_EQ(filesOnDisk(), std::set<std::string>{"data/notes"});
}

TEST(OrvoAdCacheName, SaveAndSettingsNamesAreRecognisedInAnyCase) {
    for (const char* name :
         {"data.plist", "Equip.plist.bak", "dungeondata.plist.corrupt", "UserDefault.plist",
          "MonsterData.plist.tmp-x1Y2z3", "SaveCommit.plist", "commit.MANIFEST"}) {
        EXPECT_TRUE(OrvoAdManager::isSaveOrSettingsFileName(name)) << name;
    }
    // These contain "plist", "data" or a name the cache makes itself, yet are ordinary pictures.
    // The test must look at the form of the whole name and not for a word in it.
    for (const char* name : {"banner.png", "plist.png", "orvo-0123456789abcdef.jpg", "data.png"}) {
        EXPECT_FALSE(OrvoAdManager::isSaveOrSettingsFileName(name)) << name;
    }
}

TEST_F(OrvoAdManagerTest, ImageNamesFromOutsideNeverLeaveTheWritableDirectory) {
    // Three awkward endings: a parent directory, an escaped space and no name at all. Each is
    // stored under a made-up name that starts with "orvo-" instead of the one in the address.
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
    // The first address ends in .png, so its name is acceptable and only the scheme can be the
    // reason to refuse it. The second starts as http and turns into a file address through the
    // redirect.
    requestAndSettle(R"({"orvoadbanner":[)" + promotion("com.example.one", "file:///etc/hostname.png") + "," +
                     promotion("com.example.two", m_server.url("/to-file.png")) + "]}");
    ASSERT_EQ(manager()->banners().size(), 2u);
    EXPECT_FALSE(manager()->checkOrvoAdBanner());
    EXPECT_FALSE(fs::exists(m_dir / "hostname.png"));
    EXPECT_FALSE(fs::exists(m_dir / "to-file.png"));
    EXPECT_TRUE(logged("not an http or https URL"));
}

TEST_F(OrvoAdManagerTest, ImagesThatAreNotPicturesOrTooLargeAreDropped) {
    // A page in place of a picture, a body of 3 MiB and a 404 all have to end the same way, with
    // no file and no banner ready.
    requestAndSettle(R"({"orvoadbanner":[)" + promotion("com.example.one", image("notpicture.png")) + "," +
                     promotion("com.example.two", image("huge.png")) + "," +
                     promotion("com.example.three", image("missing.png")) + "]}");
    EXPECT_FALSE(manager()->checkOrvoAdBanner());
    EXPECT_EQ(filesOnDisk(), std::set<std::string>{}) << "nothing half-written is left";
}

TEST_F(OrvoAdManagerTest, ASlowServerDoesNotHoldTheGame) {
    {
        // The lock sits in its own block because answer() locks the same mutex, which is not
        // recursive. Still held there, it would hang the test.
        std::lock_guard lock(m_answer.mutex);
        m_answer.hold = true;
    }
    answer(R"({"admob_flg":1,"popup":[{"urlschemes":"com.example.one","text":"t","version":2}]})");
    manager()->requestInfo();
    auto& client = engine::HttpClient::getInstance();
    // Ten rounds of 10 ms act as frames. drain() has to come back each time although the request
    // is still open.
    for (int frame = 0; frame < 10; ++frame) {
        client.drain();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(manager()->checkOrvoAdPopUp()) << "screens opened meanwhile find nothing ready";
    EXPECT_TRUE(client.hasPending());
    // Must come before settle(), which would otherwise wait out its 15 seconds for a response that
    // is being held.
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
    // Installed only after the request has settled, so the seeds pushed below are used by the
    // checks and by nothing before them.
    platform::Random::setSource(scripted);
    // One seed is pushed for each check because each check draws a new one. The order is spelled
    // with the last letters of the ids, for example "cabd".
    const auto orderFor = [&](std::uint32_t seed) {
        scripted->pushSeed(seed);
        EXPECT_TRUE(manager()->checkOrvoAd());
        std::string order;
        for (const auto& ad : manager()->getOrvoAd(4)) order += ad.iosUrlSchemes.back();
        return order;
    };
    std::set<std::string> orders;
    // Only a difference between the eight orders is asked for, not a particular order, so the test
    // does not depend on how the shuffle uses its numbers.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) orders.insert(orderFor(seed));
    EXPECT_GT(orders.size(), 1u) << "the order changes from call to call";
}

TEST(OrvoAdFileName, IsTheLastPathSegment) {
    struct Case {
        const char* url;
        const char* name;
    };
    // The function just cuts at the last slash. Without a slash the whole text is the name, after
    // a final slash nothing is left, and a query stays on. Making the name fit for a file is left
    // to cacheFileName().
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
    // A name of 128 characters is kept, even without an extension, and one of 133 is replaced. A
    // replaced name keeps its kind of picture in lower case, so "a b.JPG" ends in .jpg, and
    // "x.jpg?v=2" loses its query. With no extension to go by it ends in .png.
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
    // Both addresses end in the same "..", so the hash has to cover the whole address and not only
    // its last part.
    EXPECT_NE(OrvoAdManager::cacheFileName("http://h/.."), OrvoAdManager::cacheFileName("http://g/.."))
        << "different URLs get different names";
}

// 400 pictures of 12 KB each declaring 2048 x 2048 took 957 MB: each was decoded at once, side by side.
TEST_F(OrvoAdManagerTest, AResponseOfManyLargePicturesIsTakenUpToItsLimits) {
    std::string ads;
    // Each name contains "edge", so the server sends 2048 x 2048 for all of them, but each is a
    // picture of its own to the manager.
    for (int i = 0; i < 400; ++i)
        ads += (ads.empty() ? "" : ",") +
               promotion("com.example.a" + std::to_string(i), image("edge" + std::to_string(i) + ".png"));
    answer(R"({"orvoad":[)" + ads + "]}");
    manager()->requestInfo();
    settleTransfers();
    EXPECT_TRUE(logged("\"orvoad\" has 400 entries; the first 8 are used"));
    ASSERT_EQ(manager()->ads().size(), OrvoAdManager::kMaxRecordsPerList);
    settle();
    // 16 MiB each decoded: two fit the response's 32 MiB.
    int stored = 0;
    // The eight ads would need 8 x 16 = 128 MiB. Two are stored and the other six are refused,
    // whichever downloads finish first.
    for (const auto& ad : manager()->ads()) stored += manager()->isImageReady(ad.imagePath) ? 1 : 0;
    EXPECT_EQ(stored, 2);
    EXPECT_TRUE(logged("the response's pictures would decode to more than 32 MiB"));
}

TEST_F(OrvoAdManagerTest, AJpegOfEndlessScansIsDroppedAndNeverCached) {
    // The header declares an accepted size, so the size check lets this one through and the count
    // of scans has to stop it.
    requestAndSettle(R"({"orvoadbanner":[)" + promotion("com.example.one", image("scans.jpg")) + "]}");
    EXPECT_TRUE(logged("image dropped, not a picture"));
    EXPECT_TRUE(logged("JPEG of more than 100 scans"));
    EXPECT_FALSE(manager()->checkOrvoAdBanner());
    EXPECT_EQ(filesOnDisk(), std::set<std::string>{});
}

// Cached at an earlier launch, a large picture used to be decoded on the game loop by the first screen that
// showed it; the cached scan bomb kept every start from reaching the title.
TEST_F(OrvoAdManagerTest, ACachedLargePictureIsDecodedOffTheLoopBeforeItCountsAsReady) {
    {
        std::ofstream(m_dir / "edge.png", std::ios::binary) << blackPng(2048, 2048);
        std::ofstream(m_dir / "scans.jpg", std::ios::binary) << progressiveJpeg(2048, 2048, 100000);
    }
    // The banner's picture and one ad's picture are already cached, one good and one with far too
    // many scans. The other ad is an ordinary download.
    answer(R"({"orvoadbanner":[)" + promotion("com.example.one", image("edge.png")) + "]," + R"("orvoad":[)" +
           promotion("com.example.two", image("scans.jpg")) + "," +
           promotion("com.example.three", image("ad.png")) + "]}");
    manager()->requestInfo();
    // The decoding is left out here, so the cached file has been found but does not count as ready
    // yet.
    settleTransfers();
    EXPECT_TRUE(logged("fileあり"));
    EXPECT_TRUE(manager()->isCheckingImages());
    EXPECT_FALSE(manager()->checkOrvoAdBanner()) << "not ready while it decodes";
    settle();
    EXPECT_TRUE(manager()->checkOrvoAdBanner());
    const std::string edge = (m_dir / "edge.png").string();
    // The texture is kept under the full path of the file, so a screen that loads that path gets
    // it without decoding it again.
    const engine::Texture* texture = engine::TextureCache::getInstance().getTextureForKey(edge);
    ASSERT_NE(texture, nullptr) << "the screens find it decoded";
    EXPECT_EQ(texture->getContentSize().width, 2048.0f);
    EXPECT_TRUE(logged("cached image removed, not a picture"));
    EXPECT_FALSE(fs::exists(m_dir / "scans.jpg"));
    // With scans.jpg gone a single usable ad is left, and this check needs two.
    EXPECT_FALSE(manager()->checkOrvoAd());
}

TEST_F(OrvoAdManagerTest, LeftOverDownloadsAreSweptAtStartUpAndTheSaveIsLeftAlone) {
    // A file is swept if its name is a picture name, in either case, followed by ".tmp-" and an
    // ending. Those kept each miss one part: the first three have no picture name before it, and
    // banner.png has no such ending.
    const std::vector<std::string> swept = {"orvo-0123456789abcdef.png.tmp-AbC123", "banner.JPG.tmp-x1y2z3"};
    const std::vector<std::string> kept = {"data.plist.tmp-AbC123", "UserDefault.plist.tmp-q1w2e3",
                                           "notes.tmp-1", "banner.png"};
    for (const auto& name : swept) std::ofstream(m_dir / name) << "partial";
    for (const auto& name : kept) std::ofstream(m_dir / name) << "kept";
    fs::create_directory(m_dir / "folder.png.tmp-abcdef");
    // SetUp() has already created the manager, before these files were written, so it is the
    // request that sweeps them and not the constructor.
    requestAndSettle(R"({"admob_flg":1})");
    for (const auto& name : swept) EXPECT_FALSE(fs::exists(m_dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(m_dir / name)) << name;
    EXPECT_TRUE(fs::is_directory(m_dir / "folder.png.tmp-abcdef")) << "only files of the cache go";
    EXPECT_TRUE(logged("left-over download removed: banner.JPG.tmp-x1y2z3"));
}

// 25 large and 400 small pictures filled a 40 MiB data directory, and the next save failed.
TEST_F(OrvoAdManagerTest, TheCacheKeepsItsCountAndSizeByDroppingTheLeastRecentlyUsed) {
    const auto writeAged = [this](const std::string& name, std::size_t bytes, int hoursAgo) {
        std::ofstream(m_dir / name, std::ios::binary) << std::string(bytes, 'p');
        // The file's time stands for its last use. It is set after the stream has closed, because
        // writing would set it to now.
        fs::last_write_time(m_dir / name, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    };
    // The ages run from 100 hours for old0 down to 71 for old29. Both large files are younger than
    // that, and ad1.png, at 200 hours, is the oldest of all.
    for (int i = 0; i < 30; ++i) writeAged("old" + std::to_string(i) + ".png", 1000, 100 - i);
    writeAged("big0.jpg", 3 * 1024 * 1024, 50);
    writeAged("big1.jpg", 3 * 1024 * 1024, 40);
    writeAged("ad1.png", 1000, 200);
    std::ofstream(m_dir / "data.plist") << "the save";
    requestAndSettle(R"({"orvoad":[)" + promotion("com.example.one", image("ad1.png")) + "," +
                     promotion("com.example.two", image("ad2.png")) + "]}");

    const auto entries = PictureCache::entries();
    std::uint64_t bytes = 0;
    std::set<std::string> names;
    // The sizes are added up from the cache's own list, so both limits are checked on the same
    // entries that the cache counts.
    for (const auto& entry : entries) {
        bytes += entry.bytes;
        names.insert(entry.name);
    }
    EXPECT_LE(entries.size(), PictureCache::kMaxPictures);
    EXPECT_LE(bytes, PictureCache::kMaxBytes);
    // By its age alone this would be the first to go. Its place in the response counts as a use
    // and has to be noted before room is made.
    EXPECT_TRUE(names.count("ad1.png")) << "used by this response, so kept though the oldest";
    EXPECT_TRUE(names.count("ad2.png")) << "just downloaded";
    EXPECT_TRUE(names.count("big1.jpg"));
    EXPECT_FALSE(names.count("old0.png")) << "the least recently used goes first";
    EXPECT_TRUE(names.count("old29.png"));
    EXPECT_TRUE(manager()->checkOrvoAd());
    EXPECT_TRUE(fs::exists(m_dir / "data.plist"));
    EXPECT_TRUE(logged("cached image removed, least recently used: old0.png"));
}

// Listed twice, a picture is decoded and counted once; refused once, it stays refused.
TEST_F(OrvoAdManagerTest, APictureListedTwiceCountsOnceAgainstTheDecodingBudget) {
    // edge1 appears twice in one list and edge3 once in each, which covers repeats within a list
    // and across lists. Three different pictures of 16 MiB need 48 against a budget of 32.
    answer(R"({"orvoad":[)" + promotion("com.example.a", image("edge1.png")) + "," +
           promotion("com.example.b", image("edge1.png")) + "," +
           promotion("com.example.c", image("edge2.png")) + "," +
           promotion("com.example.d", image("edge3.png")) + R"(],"orvoadbanner":[)" +
           promotion("com.example.e", image("edge3.png")) + "]}");
    manager()->requestInfo();
    settle();
    // The budget takes two of the three pictures; which two depends on the order their downloads end in.
    // A picture counted twice would leave room for it alone, and the third must stay refused however
    // often it is listed.
    std::vector<std::string> kept;
    std::vector<std::string> refused;
    // The conditional picks one of the two vectors itself, not a copy, so push_back() adds the
    // name to the right one.
    for (const char* name : {"edge1.png", "edge2.png", "edge3.png"})
        (manager()->isImageReady((m_dir / name).string()) ? kept : refused).push_back(name);
    EXPECT_EQ(kept.size(), 2u) << "a picture listed twice counts once";
    ASSERT_EQ(refused.size(), 1u);
    // The refused picture may be edge3, which is listed again as a banner. The second mention must
    // not bring its file back.
    EXPECT_FALSE(fs::exists(m_dir / refused.front())) << "over the budget once, and so the second time";
}
