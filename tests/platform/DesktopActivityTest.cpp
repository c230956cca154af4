/*
 * Calls the desktop replacement for the phone's activity through ActivityBridge, by class, name
 * and signature, and reads back what it did. SetUp installs the activity's handlers on the bridge,
 * collects opened links in m_opened and native entry points in m_entries, and pins the clock. Time
 * moves in two separate ways: Clock gives the wall time from which notifications are dated, while
 * stepped director frames carry a playing video to its end. Director, bridge and activity are
 * singletons, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "engine/core/Director.h"
#include "engine/media/Application.h"
#include "engine/media/UrlEncoding.h"
#include "platform/Clock.h"
#include "platform/DesktopActivity.h"
#include "platform/JavaClasses.h"

using platform::ActivityBridge;
using platform::DesktopActivity;
using platform::JavaClasses;
using platform::JniValue;

namespace {

class DesktopActivityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        // runSeconds() counts on this interval: it steps 30 frames for each second, so the two
        // numbers must change together.
        engine::Director::getInstance()->setAnimationInterval(1.0 / 30);
        bridge().reset();
        activity().reset();
        // Takes the place of starting a real program. The link is expected as the second element
        // of argv; at() throws if it is missing.
        activity().setUrlSpawner([this](const std::vector<std::string>& argv) {
            m_opened.push_back(argv.at(1));
            return true;
        });
        activity().install(bridge());
        for (const char* entry : {"updateExpNum", "updateMoneyNum", "addKeyNum"}) {
            // entry is captured by value because the loop variable is gone when the method runs;
            // the string literal it points to lives on.
            bridge().registerNativeMethod(entry, [this, entry] { m_entries.push_back(entry); });
        }
        // A pinned time lets the tests compare due times exactly.
        platform::Clock::set(1800000000);
    }

    void TearDown() override {
        activity().reset();
        bridge().reset();
        // Without this the pinned time would carry over into later tests in the same process.
        platform::Clock::useSystem();
        engine::Director::getInstance()->reset();
    }

    static ActivityBridge& bridge() { return ActivityBridge::getInstance(); }
    static DesktopActivity& activity() { return DesktopActivity::getInstance(); }

    static void call(const char* method, const char* signature, const std::vector<JniValue>& args = {}) {
        bridge().callStaticVoidMethod(JavaClasses::kActivity, method, signature, args);
    }
    static bool ask(const char* method, const char* signature, const std::vector<JniValue>& args = {}) {
        return bridge().callStaticBooleanMethod(JavaClasses::kActivity, method, signature, args);
    }
    // Adding 0.5 before the cut rounds to the nearest frame, so a product just under a whole
    // number does not lose one. For 2.5 seconds, 75.5 is cut to 75 frames; for 0.5 seconds, 15.5
    // is cut to 15; together they make the 90 frames of 3 seconds.
    static void runSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 30 + 0.5);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame();
    }

    std::vector<std::string> m_opened;
    std::vector<std::string> m_entries;
};

}  // namespace

TEST_F(DesktopActivityTest, RegistersEveryMethodWithItsSignature) {
    // The signatures are spelled out here instead of being read from BridgeTable, so a change made
    // to both the table and the activity still fails this test.
    const std::vector<std::pair<const char*, const char*>> methods = {
        {"setLocalNotification", "(Ljava/lang/String;II)V"},
        {"cancelLocalNotification", "(I)V"},
        {"openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"openFacebookDialog", "(Ljava/lang/String;)V"},
        {"openLineDialog", "(Ljava/lang/String;)V"},
        {"openReview", "(Ljava/lang/String;)V"},
        {"isInstalled", "(Ljava/lang/String;)Z"},
        {"openUrl", "(Ljava/lang/String;)V"},
        {"sendView", "(Ljava/lang/String;)V"},
        {"initBannerAdMob", "()V"},
        {"showBannerAdMob", "()V"},
        {"showInterstitialAdMob", "()V"},
        {"isUnityAds", "()Z"},
        {"showUnityAds", "(Ljava/lang/String;)V"},
        {"isAdfurikun", "()Z"},
        {"showAdfurikun", "()V"},
        {"showGoodAd", "()V"},
        {"showGoodAdBackground", "()V"},
        {"showNendIcon", "()V"},
        {"hideNendIcon", "()V"},
    };
    for (const auto& [method, signature] : methods) {
        EXPECT_TRUE(bridge().hasStaticMethod(JavaClasses::kActivity, method, signature)) << method;
    }
    EXPECT_TRUE(bridge().hasStaticMethod(JavaClasses::kImobileModule, "getDeviceDensity", "()F"));
}

TEST_F(DesktopActivityTest, KeepsOnePendingNotificationPerId) {
    call("setLocalNotification", "(Ljava/lang/String;II)V", {std::string("first"), 60, 1});
    // Moves time on so that the due time shows which moment it is counted from: the second
    // notification is set at 1800000100, and 43200 seconds later is 1800043300.
    platform::Clock::advance(100);
    call("cancelLocalNotification", "(I)V", {1});
    call("setLocalNotification", "(Ljava/lang/String;II)V", {std::string("second"), 43200, 1});
    call("setLocalNotification", "(Ljava/lang/String;II)V", {std::string("other"), 5, 2});
    const auto& pending = activity().pendingNotifications();
    ASSERT_EQ(pending.size(), 2u);
    // at(1) looks up by notification id, not by position; the entry set last, under id 2, is
    // "other".
    EXPECT_EQ(pending.at(1).text, "second");
    EXPECT_EQ(pending.at(1).dueAt, 1800000100 + 43200);
    call("cancelLocalNotification", "(I)V", {2});
    // No notification has id 7, so this cancels nothing and the one under id 1 remains.
    call("cancelLocalNotification", "(I)V", {7});
    EXPECT_EQ(activity().pendingNotifications().size(), 1u);
}

TEST_F(DesktopActivityTest, ReportsOnlyTheInstalledPackagesItWasGiven) {
    EXPECT_FALSE(ask("isInstalled", "(Ljava/lang/String;)Z", {std::string("com.example.other")}));
    activity().setInstalledPackages({"com.example.other"});
    EXPECT_TRUE(ask("isInstalled", "(Ljava/lang/String;)Z", {std::string("com.example.other")}));
    EXPECT_FALSE(ask("isInstalled", "(Ljava/lang/String;)Z", {std::string("com.example.third")}));
}

TEST_F(DesktopActivityTest, LinksGoToTheDesktopOpenerAsWebPages) {
    const std::string store = build_settings::kStoreWebUrl;
    // Five calls lead to three opened links. The market link becomes kStoreWebUrl with the id
    // joined straight on, and the https link passes unchanged. The file link is dropped, and so is
    // the package id containing an ampersand, which would otherwise start a new query parameter in
    // the store address.
    call("openUrl", "(Ljava/lang/String;)V", {std::string("market://details?id=com.example.other")});
    call("openUrl", "(Ljava/lang/String;)V", {std::string("https://example.com/")});
    call("openUrl", "(Ljava/lang/String;)V", {std::string("file:///etc/passwd")});
    call("openReview", "(Ljava/lang/String;)V", {std::string(build_settings::kPackageId)});
    call("openReview", "(Ljava/lang/String;)V", {std::string("x&y")});
    EXPECT_EQ(m_opened, (std::vector<std::string>{store + "com.example.other", "https://example.com/",
                                                  store + build_settings::kPackageId}));
}

TEST_F(DesktopActivityTest, ARewardedVideoPlaysForSomeSecondsThenRewards) {
    struct Case {
        const char* method;
        const char* signature;
        std::vector<JniValue> args;
        const char* entry;
    };
    const std::vector<Case> cases = {
        {"showUnityAds", "(Ljava/lang/String;)V", {std::string("expBoost")}, "updateExpNum"},
        {"showUnityAds", "(Ljava/lang/String;)V", {std::string("moneyBoost")}, "updateMoneyNum"},
        {"showAdfurikun", "()V", {}, "addKeyNum"},
    };
    for (const Case& c : cases) {
        m_entries.clear();
        // From the second round on, this also shows that the video before has ended and freed the
        // single slot, which both networks share.
        ASSERT_TRUE(ask("isUnityAds", "()Z")) << c.entry;
        call(c.method, c.signature, c.args);
        EXPECT_FALSE(activity().playingVideo().empty()) << c.entry;
        EXPECT_FALSE(ask("isUnityAds", "()Z")) << "one video at a time";
        EXPECT_FALSE(ask("isAdfurikun", "()Z"));
        // Stops half a second short, where a reward given at the start or too early would already
        // show. The next half second completes the video.
        runSeconds(DesktopActivity::kDefaultVideoSeconds - 0.5);
        EXPECT_TRUE(m_entries.empty()) << "skippable only by waiting: " << c.entry;
        runSeconds(0.5);
        EXPECT_EQ(m_entries, std::vector<std::string>{c.entry});
        EXPECT_TRUE(activity().playingVideo().empty());
        // Runs on for twice the video's length, so a reward that repeats would be counted.
        runSeconds(DesktopActivity::kDefaultVideoSeconds * 2);
        EXPECT_EQ(m_entries.size(), 1u) << "rewarded once: " << c.entry;
    }
}

TEST_F(DesktopActivityTest, WithoutVideosNothingPlaysAndNothingIsRewarded) {
    activity().setVideosAvailable(false);
    EXPECT_FALSE(ask("isUnityAds", "()Z"));
    EXPECT_FALSE(ask("isAdfurikun", "()Z"));
    // The show calls are made although both queries said no, so refusing has to happen in the show
    // call too and not just in the answer.
    call("showUnityAds", "(Ljava/lang/String;)V", {std::string("expBoost")});
    call("showAdfurikun", "()V");
    runSeconds(10);
    EXPECT_TRUE(m_entries.empty());
}

TEST_F(DesktopActivityTest, AnUnknownPlacementPlaysNothing) {
    // A placement with no reward tied to it is refused at once; it does not play and then end
    // unrewarded.
    call("showUnityAds", "(Ljava/lang/String;)V", {std::string("goldRain")});
    EXPECT_TRUE(activity().playingVideo().empty());
    runSeconds(10);
    EXPECT_TRUE(m_entries.empty());
}

TEST_F(DesktopActivityTest, ThePresenterShowsTheVideoWhileItPlays) {
    std::vector<std::string> shown;
    // Both callbacks refer to the local list, so the video has to reach its end inside this test.
    // The cast cuts the length to whole seconds, which gives the 3 in the expected line.
    activity().setVideoPresenter({[&](const std::string& network, float seconds) {
                                      shown.push_back("begin " + network + " " +
                                                      std::to_string(int(seconds)));
                                  },
                                  [&] { shown.push_back("end"); }});
    call("showAdfurikun", "()V");
    runSeconds(DesktopActivity::kDefaultVideoSeconds);
    EXPECT_EQ(shown, (std::vector<std::string>{"begin Adfurikun 3", "end"}));
}

TEST_F(DesktopActivityTest, StandsInForBannersAndInterstitials) {
    call("initBannerAdMob", "()V");
    call("showBannerAdMob", "()V");
    call("showInterstitialAdMob", "()V");
    // Interstitials are counted and not kept as a shown or hidden state, so a second call in a row
    // raises the count to 2.
    call("showInterstitialAdMob", "()V");
    call("showNendIcon", "()V");
    EXPECT_TRUE(activity().isBannerPrepared());
    EXPECT_TRUE(activity().isBannerShown());
    EXPECT_EQ(activity().interstitialCount(), 2);
    EXPECT_TRUE(activity().isNendIconShown());
    call("hideNendIcon", "()V");
    EXPECT_FALSE(activity().isNendIconShown());
}

TEST_F(DesktopActivityTest, CallLinesAreThoseSinceTheLastQuery) {
    call("sendView", "(Ljava/lang/String;)V", {std::string("TitleScene")});
    call("cancelLocalNotification", "(I)V", {1});
    // Taking the lines also empties the record, which is why the second query finds none.
    EXPECT_EQ(activity().takeCallLines(),
              (std::vector<std::string>{"sendView (Ljava/lang/String;)V \"TitleScene\"",
                                        "cancelLocalNotification (I)V 1"}));
    EXPECT_TRUE(activity().takeCallLines().empty());
}

TEST_F(DesktopActivityTest, AnswersTheDeviceDensity) {
    activity().setDeviceDensity(2.5f);
    EXPECT_FLOAT_EQ(bridge().callStaticFloatMethod(JavaClasses::kImobileModule, "getDeviceDensity", "()F"),
                    2.5f);
}

namespace {

// Has no behaviour of its own. It exists to carry the launch options, which reach the activity
// without being passed to install().
class LaunchedApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

TEST_F(DesktopActivityTest, FollowsTheLaunchOptions) {
    struct Case {
        bool noVideo;
        bool headless;
        bool videos;
        bool opened;
    };
    // The four cases cover each combination of the two flags and show that they act apart: noVideo
    // decides about videos alone, headless about the opener alone.
    for (const Case& c : {Case{false, false, true, true}, Case{true, false, false, true},
                          Case{false, true, true, false}, Case{true, true, false, false}}) {
        activity().reset();
        m_opened.clear();
        activity().setUrlSpawner([this](const std::vector<std::string>& argv) {
            m_opened.push_back(argv.at(1));
            return true;
        });
        LaunchedApplication application;
        engine::ApplicationOptions options;
        options.noVideo = c.noVideo;
        options.headless = c.headless;
        // The options are in place before install() and before the first question, so the answers
        // below cannot come from the defaults.
        application.setOptions(options);
        activity().install(bridge());
        EXPECT_EQ(ask("isUnityAds", "()Z"), c.videos) << c.noVideo << c.headless;
        call("openUrl", "(Ljava/lang/String;)V", {std::string("https://example.com/")});
        EXPECT_EQ(m_opened.size(), c.opened ? 1u : 0u) << "a headless run never starts the opener";
        EXPECT_EQ(activity().openedUrls(), std::vector<std::string>{"https://example.com/"})
            << "but records the link";
    }
}

TEST_F(DesktopActivityTest, AnswersTheScriptCommandsOfThePhone) {
    engine::ApplicationHooks hooks;
    activity().fillScriptHooks(hooks);
    // The hook runs a native entry point by name, so the call lands in m_entries, and its result
    // tells whether that name was registered.
    EXPECT_TRUE(hooks.activity("addKeyNum"));
    EXPECT_FALSE(hooks.activity("noSuchEntry"));
    EXPECT_EQ(m_entries, std::vector<std::string>{"addKeyNum"});
    call("showGoodAd", "()V");
    EXPECT_EQ(hooks.calls(), std::vector<std::string>{"showGoodAd ()V"});
    EXPECT_FALSE(hooks.pending());
}

// On the desktop the share buttons open each service's own share page with the text, and the review
// button the game's page that the build names.
TEST_F(DesktopActivityTest, SharingOpensEachServicesSharePageWithTheText) {
    // The text is percent-encoded as UTF-8 bytes: 借 becomes %E5%80%9F, a space %20 and not a plus
    // sign, and the ampersand %26, so it cannot end the text parameter. The image path in the
    // second argument does not appear in the link.
    call("openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("借金 1億G & more"), std::string("/tmp/shot.png")});
    // The market link is first turned into its web page and then encoded as a whole, so that its
    // own query characters are not read as part of the share page's query.
    call("openFacebookDialog", "(Ljava/lang/String;)V",
         {std::string("market://details?id=com.example.game")});
    call("openFacebookDialog", "(Ljava/lang/String;)V", {std::string("file:///etc/passwd")});
    call("openLineDialog", "(Ljava/lang/String;)V", {std::string("a b/c?d")});
    // This same call is expected elsewhere to open kStoreWebUrl followed by kPackageId, so those
    // two build settings and kReviewUrl have to agree.
    call("openReview", "(Ljava/lang/String;)V", {std::string(build_settings::kPackageId)});
    const std::string store = build_settings::kStoreWebUrl;
    EXPECT_EQ(m_opened,
              (std::vector<std::string>{
                  "https://twitter.com/intent/tweet?text=%E5%80%9F%E9%87%91%201%E5%84%84G%20%26%20more",
                  "https://www.facebook.com/sharer/sharer.php?u=" +
                      engine::UrlEncoding::component(store + "com.example.game"),
                  "https://line.me/R/share?text=a%20b%2Fc%3Fd", build_settings::kReviewUrl}))
        << "the file link is not shared; the store link is shared as its web page";
}
