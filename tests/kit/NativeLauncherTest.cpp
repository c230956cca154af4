#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Label.h"
#include "engine/media/Menu.h"
#include "engine/media/MenuItem.h"
#include "kit/AudioManager.h"
#include "phone/NativeBoostTarget.h"
#include "phone/NativeKeyTarget.h"
#include "phone/NativeLauncher.h"
#include "phone/PromotionButton.h"
#include "platform/ActivityBridge.h"
#include "platform/BridgeTable.h"
#include "platform/Clock.h"
#include "platform/DesktopActivity.h"
#include "platform/ImobileKit.h"
#include "platform/JavaClasses.h"
#include "state/DataManager.h"
#include "state/DungeonManager.h"

using platform::ActivityBridge;
using platform::JavaClasses;
using platform::JniValue;
namespace fs = std::filesystem;

namespace {

// Every activity method, answering true to the queries; the bridge records what reaches it.
void registerRecordingActivity() {
    const std::vector<std::pair<const char*, const char*>> methods = {
        {"setLocalNotification", "(Ljava/lang/String;II)V"},
        {"cancelLocalNotification", "(I)V"},
        {"openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"openFacebookDialog", "(Ljava/lang/String;)V"},
        {"openLineDialog", "(Ljava/lang/String;)V"},
        {"openReview", "(Ljava/lang/String;)V"},
        {"openUrl", "(Ljava/lang/String;)V"},
        {"sendView", "(Ljava/lang/String;)V"},
        {"initBannerAdMob", "()V"},
        {"showBannerAdMob", "()V"},
        {"showInterstitialAdMob", "()V"},
        {"showUnityAds", "(Ljava/lang/String;)V"},
        {"showAdfurikun", "()V"},
        {"showGoodAd", "()V"},
        {"showGoodAdBackground", "()V"},
        {"showNendIcon", "()V"},
        {"hideNendIcon", "()V"},
    };
    // These return nothing, so they need no handler: a null one still lets the bridge record the
    // call.
    for (const auto& [method, signature] : methods) {
        ActivityBridge::getInstance().registerStaticMethod(JavaClasses::kActivity, method, signature,
                                                           nullptr);
    }
    // The three queries need a handler, because the launcher passes their answer on to the game.
    for (const auto& [method, signature] : std::vector<std::pair<const char*, const char*>>{
             {"isInstalled", "(Ljava/lang/String;)Z"}, {"isUnityAds", "()Z"}, {"isAdfurikun", "()Z"}}) {
        ActivityBridge::getInstance().registerStaticMethod(
            JavaClasses::kActivity, method, signature,
            [](const std::vector<JniValue>&) -> JniValue { return true; });
    }
}

// Taking the calls also empties the bridge's record, so each use gives the calls since the last
// one. A bare callLines() throws away what came before.
std::vector<std::string> callLines() {
    std::vector<std::string> lines;
    for (const auto& call : ActivityBridge::getInstance().takeCalls()) lines.push_back(call.toLine());
    return lines;
}

// The interstitials are neither counted nor shown during the tutorial, so tests that expect them
// step through it first.
void finishTutorial() {
    while (DataManager::getInstance()->isTutorial()) DataManager::getInstance()->addTutorial();
}

class NativeLauncherTest : public ::testing::Test {
  protected:
    // The new writable path is set before the managers are dropped, so whatever they load or save
    // afterwards lies in this test's empty directory.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("quillmoor-native-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        engine::FileUtils::getInstance().setWritablePath(m_dir.string());
        engine::UserDefault::getInstance().reload();
        engine::Director::getInstance()->reset();
        // As the sink is a plain function pointer, the fixture travels as its second argument.
        // TearDown takes the sink out before the fixture goes away.
        engine::setLogSink(
            [](std::string_view line, void* self) {
                static_cast<NativeLauncherTest*>(self)->m_log.emplace_back(line);
            },
            this);
        // A reset bridge knows no activity methods and no entry points, so a test that registers
        // nothing sees the game without its activity.
        ActivityBridge::getInstance().reset();
        platform::DesktopActivity::getInstance().reset();
        platform::ImobileKit::getInstance().reset();
        // The launcher keeps state between calls, such as a device density once it is known, which
        // would otherwise reach the next test.
        NativeLauncher::resetState();
        DataManager::resetInstance();
        DungeonManager::resetInstance();
        AudioManager::resetInstance();
        engine::AudioEngine::getInstance().reset();
        // A fixed time in seconds. It moves only when a test calls advance() or set(), so sums
        // such as 1800000000 + 43200 hold exactly.
        platform::Clock::set(1800000000);
    }

    void TearDown() override {
        // The running scene and its layers are released before the managers are dropped.
        engine::Director::getInstance()->reset();
        ActivityBridge::getInstance().reset();
        platform::DesktopActivity::getInstance().reset();
        platform::ImobileKit::getInstance().reset();
        NativeLauncher::resetState();
        DataManager::resetInstance();
        DungeonManager::resetInstance();
        AudioManager::resetInstance();
        engine::AudioEngine::getInstance().reset();
        engine::setLogSink(nullptr, nullptr);
        // The clock is shared by the whole process, so the fixed time must not stay for other
        // tests.
        platform::Clock::useSystem();
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
    std::vector<std::string> m_log;
};

// One launcher call and the exact bridge lines it must leave: method name, signature, then the
// arguments, with strings in quotes.
struct Operation {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> lines;
};

// The launcher's names and the activity's often differ: showReview() calls openReview,
// sendScreen() calls sendView and playBoostVideo() calls showUnityAds. The Facebook case passes
// two arguments that are both dropped, since the activity gets the store address instead. The
// lambdas of the three queries expect true, so they may run only with methods that answer true
// behind the bridge.
std::vector<Operation> everyOperation() {
    const std::string store = build_settings::kStoreUrl;
    return {
        {"setLocalNotification",
         [] { NativeLauncher::setLocalNotification("また来てね", 60, 2); },
         {"setLocalNotification (Ljava/lang/String;II)V \"また来てね\" 60 2"}},
        {"cancelLocalNotification",
         [] { NativeLauncher::cancelLocalNotification(2); },
         {"cancelLocalNotification (I)V 2"}},
        {"openTweetDialog",
         [] { NativeLauncher::openTweetDialog("tweet", "/tmp/shot.png"); },
         {"openTweetDialog (Ljava/lang/String;Ljava/lang/String;)V \"tweet\" \"/tmp/shot.png\""}},
        {"openFacebookDialog",
         [] { NativeLauncher::openFacebookDialog("ignored", "ignored too"); },
         {"openFacebookDialog (Ljava/lang/String;)V \"" + store + "\""}},
        {"openLineDialog",
         [] { NativeLauncher::openLineDialog("line"); },
         {"openLineDialog (Ljava/lang/String;)V \"line\""}},
        {"showReview",
         [] { NativeLauncher::showReview("com.example.game"); },
         {"openReview (Ljava/lang/String;)V \"com.example.game\""}},
        {"isInstalled",
         [] { EXPECT_TRUE(NativeLauncher::isInstalled("com.example.other")); },
         {"isInstalled (Ljava/lang/String;)Z \"com.example.other\""}},
        {"openUrl",
         [] { NativeLauncher::openUrl("market://details?id=com.example.other"); },
         {"openUrl (Ljava/lang/String;)V \"market://details?id=com.example.other\""}},
        {"sendScreen",
         [] { NativeLauncher::sendScreen("BattleScene"); },
         {"sendView (Ljava/lang/String;)V \"BattleScene\""}},
        {"initAdMobBanner", [] { NativeLauncher::initAdMobBanner(); }, {"initBannerAdMob ()V"}},
        {"showAdMobBanner", [] { NativeLauncher::showAdMobBanner(); }, {"showBannerAdMob ()V"}},
        {"isBoostVideoReady", [] { EXPECT_TRUE(NativeLauncher::isBoostVideoReady()); }, {"isUnityAds ()Z"}},
        {"playBoostVideo",
         [] { NativeLauncher::playBoostVideo("moneyBoost"); },
         {"showUnityAds (Ljava/lang/String;)V \"moneyBoost\""}},
        {"isKeyVideoReady", [] { EXPECT_TRUE(NativeLauncher::isKeyVideoReady()); }, {"isAdfurikun ()Z"}},
        {"playKeyVideo", [] { NativeLauncher::playKeyVideo(); }, {"showAdfurikun ()V"}},
        {"showGoodAd", [] { NativeLauncher::showGoodAd(); }, {"showGoodAd ()V"}},
        {"showGoodAdBackgroundForAndroid",
         [] { NativeLauncher::showGoodAdBackgroundForAndroid(); },
         {"showGoodAdBackground ()V"}},
        {"showNendIcon", [] { NativeLauncher::showNendIcon(); }, {"showNendIcon ()V"}},
        {"hideNendIcon", [] { NativeLauncher::hideNendIcon(); }, {"hideNendIcon ()V"}},
    };
}

// Stand-ins for the screens above this folder, recording what the reward routing asks of them.
class FakeBoostLayer : public engine::Layer, public NativeBoostTarget {
  public:
    static FakeBoostLayer* create() { return engine::createAndInit<FakeBoostLayer>(); }
    // Writes boost, stock and running state into one line, such as "exp 2" or "money 1 running",
    // so one comparison covers all three arguments.
    void refreshBoost(Boost boost, int count, bool running) override {
        asked.push_back(std::string(boost == Boost::Exp ? "exp " : "money ") + std::to_string(count) +
                        (running ? " running" : ""));
    }
    std::vector<std::string> asked;
};

// Both calls go into one list, so a test can check their order as well as their arguments.
class FakeKeyLayer : public engine::Layer, public NativeKeyTarget {
  public:
    static FakeKeyLayer* create() { return engine::createAndInit<FakeKeyLayer>(); }
    void removeMovieBtn() override { asked.push_back("removeMovieBtn"); }
    void addKeyNum(int n) override { asked.push_back("addKeyNum " + std::to_string(n)); }
    std::vector<std::string> asked;
};

// A running scene of an unnamed plain layer with the stand-in above it.
template <class Fake>
Fake* runSceneWith() {
    // The plain layer goes in first, so the reward routing has to look past a child that is no
    // target.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    Fake* layer = Fake::create();
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
    // One frame makes sure the scene is up before an entry point looks for its target. The layer
    // returned belongs to the scene and lives only as long as it does, so callers must not keep it
    // after starting another scene.
    engine::Director::getInstance()->stepFrame();
    return layer;
}

}  // namespace

TEST_F(NativeLauncherTest, EveryOperationCallsItsActivityMethod) {
    registerRecordingActivity();
    // The record is emptied after each operation, so an extra call or a wrong order shows up under
    // the name of the operation that caused it.
    for (const Operation& operation : everyOperation()) {
        operation.run();
        EXPECT_EQ(callLines(), operation.lines) << operation.name;
    }
}

// The Java side is resolved from the bridge table on a phone, so every call the game makes must be one of
// its methods with the same signature: only the table's methods are put behind the bridge here.
TEST_F(NativeLauncherTest, EveryOperationCallsAMethodOfTheBridgeTable) {
    for (const auto& method : platform::BridgeTable::methods()) {
        // The last character of a JNI signature is the return type, and Z means boolean. Those
        // methods answer true, as the query lambdas expect.
        const bool query = method.signature.back() == 'Z';
        // The flag is captured by value because the handler is called long after this turn of the
        // loop has ended.
        ActivityBridge::getInstance().registerStaticMethod(method.className, method.name, method.signature,
                                                           [query](const std::vector<JniValue>&) -> JniValue {
                                                               return query ? JniValue{true} : JniValue{};
                                                           });
    }
    for (const Operation& operation : everyOperation()) {
        operation.run();
        EXPECT_EQ(callLines(), operation.lines) << operation.name;
    }
    // Checked on its own because the list leaves it out. Its signature ends in F, so the handler
    // gives an empty value, and only the call itself is looked at.
    NativeLauncher::getDeviceDensity();
    EXPECT_EQ(callLines(), std::vector<std::string>{"getDeviceDensity ()F"});
    // The other direction: each name the table lists as an entry point must have a function behind
    // it once the game has registered its own.
    NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
    for (const std::string& entry : platform::BridgeTable::entryPoints()) {
        EXPECT_TRUE(ActivityBridge::getInstance().hasNativeMethod(entry)) << entry;
    }
}

TEST_F(NativeLauncherTest, WithoutTheActivityMethodsEveryOperationIsANoOp) {
    for (const Operation& operation : everyOperation()) {
        // rfind() with position 0 tests only the start of the name. It skips the three queries,
        // whose lambdas expect true; they are asked below, where the answer must be false.
        if (std::string(operation.name).rfind("is", 0) == 0) continue;
        operation.run();
    }
    EXPECT_FALSE(NativeLauncher::isInstalled("com.example.other"));
    EXPECT_FALSE(NativeLauncher::isBoostVideoReady());
    EXPECT_FALSE(NativeLauncher::isKeyVideoReady());
    // With no method registered, nothing is recorded either.
    EXPECT_TRUE(callLines().empty());
}

TEST_F(NativeLauncherTest, TitleVisitsShowTheInterstitialAtTheThirdThenEveryEighth) {
    registerRecordingActivity();
    finishTutorial();
    for (int visit = 1; visit <= 19; ++visit) {
        NativeLauncher::showAdMobInterstitial();
        // The third visit, then every eighth after it: 3, 3 + 8 = 11 and 11 + 8 = 19. The loop
        // ends at 19 so that the interval is seen twice.
        const bool shown = visit == 3 || visit == 11 || visit == 19;
        EXPECT_EQ(callLines(),
                  shown ? std::vector<std::string>{"showInterstitialAdMob ()V"} : std::vector<std::string>{})
            << "visit " << visit;
        // Each visit is counted, whether or not it shows the advertisement.
        EXPECT_EQ(DataManager::getInstance()->getAdNum(), visit);
    }
}

TEST_F(NativeLauncherTest, NoInterstitialIsCountedDuringTheTutorial) {
    registerRecordingActivity();
    // The flag is set so that the defeat interstitial would have a run to count if the tutorial
    // did not hold it back.
    DungeonManager::getInstance()->setIsLose(true);
    for (int visit = 1; visit <= 5; ++visit) {
        NativeLauncher::showAdMobInterstitial();
        NativeLauncher::showAdMobInterstitialForLose();
    }
    EXPECT_TRUE(callLines().empty());
    EXPECT_EQ(DataManager::getInstance()->getAdNum(), 0);
    EXPECT_EQ(DataManager::getInstance()->getLoseAdNum(), 0);
    EXPECT_TRUE(DungeonManager::getInstance()->getIsLose()) << "the flag waits for the tutorial's end";
}

TEST_F(NativeLauncherTest, EachLostRunCountsOnceForTheDefeatInterstitial) {
    registerRecordingActivity();
    finishTutorial();
    for (int run = 1; run <= 13; ++run) {
        DungeonManager::getInstance()->setIsLose(true);
        // The first call counts the run and clears the flag. The flag is what ties the count to
        // lost runs and not to visits to the screen.
        NativeLauncher::showAdMobInterstitialForLose();
        EXPECT_FALSE(DungeonManager::getInstance()->getIsLose());
        // Reopening the dungeon selection without another lost run counts nothing.
        NativeLauncher::showAdMobInterstitialForLose();
        // The third lost run and then the thirteenth, ten later. If the second call above counted
        // too, the total below would be twice the run.
        const bool shown = run == 3 || run == 13;
        EXPECT_EQ(callLines(),
                  shown ? std::vector<std::string>{"showInterstitialAdMob ()V"} : std::vector<std::string>{})
            << "run " << run;
        EXPECT_EQ(DataManager::getInstance()->getLoseAdNum(), run);
    }
}

TEST_F(NativeLauncherTest, TwoDeparturesLeaveOneReminderDueTwelveHoursAfterTheLast) {
    // Puts the desktop's own activity methods behind the bridge, which keep the pending
    // notifications for the checks below.
    platform::DesktopActivity::getInstance().install();
    NativeLauncher::setReturnReminder();
    platform::Clock::advance(3600);
    // Both reminders use id 1, so the second takes the place of the first.
    NativeLauncher::setReturnReminder();
    const auto& pending = platform::DesktopActivity::getInstance().pendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.at(1).text, "勇者「やべー！寝すぎた！遅れた分を取り戻さないと！！」");
    // Twelve hours in seconds: 12 * 3600 = 43200. They run from the second departure, so the due
    // time is 1800000000 + 3600 + 43200 = 1800046800.
    EXPECT_EQ(pending.at(1).delaySeconds, 43200);
    EXPECT_EQ(pending.at(1).dueAt, 1800000000 + 3600 + 43200);
}

TEST_F(NativeLauncherTest, TheImobileSpotIsCreatedOnceAndShownAgain) {
    platform::DesktopActivity::getInstance().install();
    // The frame is divided by the density before the spot is placed. For x, 1080 / 2 = 540, 540 /
    // 4 = 135 and 135 - 60 = 75; for y, 1920 / 2 = 960, 960 / 2 = 480 and 480 - 140 = 340.
    platform::DesktopActivity::getInstance().setDeviceDensity(2.0f);
    engine::Director::getInstance()->setFrameSize(1080, 1920);
    auto& kit = platform::ImobileKit::getInstance();
    NativeLauncher::initImobile();
    EXPECT_TRUE(kit.isRegistered(build_settings::kImobileSpotId));

    NativeLauncher::showImobile();
    NativeLauncher::hideImobile();
    // Showing again makes the existing spot visible, so the kit still holds one advertisement and
    // not two.
    NativeLauncher::showImobile();
    ASSERT_EQ(kit.shownAds().size(), 1u);
    const auto& ad = kit.shownAds()[0];
    EXPECT_EQ(ad.adType, 3);
    EXPECT_EQ(ad.x, 1080 / 2 / 4 - 60);
    EXPECT_EQ(ad.y, 1920 / 2 / 2 - 140);
    EXPECT_TRUE(ad.visible);
    NativeLauncher::hideImobile();
    EXPECT_FALSE(kit.shownAds()[0].visible);
}

TEST_F(NativeLauncherTest, TheSpotPositionTruncatesTheDensityScaledFrame) {
    platform::DesktopActivity::getInstance().install();
    // Fractions are dropped at both divisions. 1000 / 1.5 is cut to 666, and 666 / 4 to 166, so x
    // is 106; 1001 / 1.5 is cut to 667, and 667 / 2 to 333, so y is 193.
    platform::DesktopActivity::getInstance().setDeviceDensity(1.5f);
    engine::Director::getInstance()->setFrameSize(1000, 1001);
    NativeLauncher::initImobile();
    NativeLauncher::showImobile();
    ASSERT_EQ(platform::ImobileKit::getInstance().shownAds().size(), 1u);
    EXPECT_EQ(platform::ImobileKit::getInstance().shownAds()[0].x, 666 / 4 - 60);
    EXPECT_EQ(platform::ImobileKit::getInstance().shownAds()[0].y, 667 / 2 - 140);
}

TEST_F(NativeLauncherTest, TheDensityIsAskedAgainWhileItIsZeroThenKept) {
    // No method is registered yet, so the answer is 0. The launcher takes 0 as not known and asks
    // again at the next call.
    EXPECT_EQ(NativeLauncher::getDeviceDensity(), 0.0f);
    float answer = 3.0f;
    // The answer is captured by reference, so the change to 1 below would show if the launcher
    // asked the bridge once more. It keeps the 3 instead.
    ActivityBridge::getInstance().registerStaticMethod(
        JavaClasses::kImobileModule, "getDeviceDensity", "()F",
        [&answer](const std::vector<JniValue>&) -> JniValue { return answer; });
    EXPECT_EQ(NativeLauncher::getDeviceDensity(), 3.0f);
    answer = 1.0f;
    EXPECT_EQ(NativeLauncher::getDeviceDensity(), 3.0f);
}

TEST_F(NativeLauncherTest, WithoutADensityTheSpotIsPlacedAsOnADensityOneScreen) {
    // No activity is installed, so the density is 0. The launcher then places the spot as if it
    // were 1 and does not divide by zero: x is 768 / 4 - 60 = 132 and y is 1024 / 2 - 140 = 372.
    engine::Director::getInstance()->setFrameSize(768, 1024);
    NativeLauncher::initImobile();
    NativeLauncher::showImobile();
    ASSERT_EQ(platform::ImobileKit::getInstance().shownAds().size(), 1u);
    EXPECT_EQ(platform::ImobileKit::getInstance().shownAds()[0].x, 768 / 4 - 60);
    EXPECT_EQ(platform::ImobileKit::getInstance().shownAds()[0].y, 1024 / 2 - 140);
}

TEST_F(NativeLauncherTest, HidingBeforeShowingDoesNothing) {
    NativeLauncher::initImobile();
    // The spot is registered but has never been shown, so there is nothing to hide, and hiding
    // must not create it.
    NativeLauncher::hideImobile();
    EXPECT_TRUE(platform::ImobileKit::getInstance().shownAds().empty());
}

TEST_F(NativeLauncherTest, TheActivityReachesTheSixEntryPoints) {
    // Only the registration is checked here, by the names the activity uses. What each entry point
    // does is tested below.
    NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
    for (const char* entry :
         {"bgmPause", "bgmResume", "updateExpNum", "updateMoneyNum", "addKeyNum", "showGoodAdForeground"}) {
        EXPECT_TRUE(ActivityBridge::getInstance().hasNativeMethod(entry)) << entry;
    }
}

TEST_F(NativeLauncherTest, MusicEntryPointsFollowTheMusicSetting) {
    NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
    auto& bridge = ActivityBridge::getInstance();
    auto& player = engine::AudioEngine::getInstance();
    AudioManager::getInstance()->playBgm("bgm/title.mp3", true);
    bridge.callNativeMethod("bgmPause");
    EXPECT_EQ(player.musicState(), engine::AudioEngine::MusicState::Paused);
    bridge.callNativeMethod("bgmResume");
    EXPECT_EQ(player.musicState(), engine::AudioEngine::MusicState::Playing);

    // The setting goes off while the title is playing. The pause from the activity is then
    // ignored, so the engine still says Playing.
    engine::UserDefault::getInstance().setIntegerForKey("bgmKey", 0);
    bridge.callNativeMethod("bgmPause");
    EXPECT_EQ(player.musicState(), engine::AudioEngine::MusicState::Playing);
}

TEST_F(NativeLauncherTest, AWatchedBoostVideoGrantsTheItemStartsTheCoolDownAndSaves) {
    NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
    struct Case {
        const char* entry;
        const char* line;
        int item;
    };
    // Item 3 is the experience boost and item 4 the money boost.
    for (const Case& c :
         {Case{"updateExpNum", "経験値ブースト付与", 3}, Case{"updateMoneyNum", "お金ブースト付与", 4}}) {
        DataManager::resetInstance();
        m_log.clear();
        // Emptied for each case, so the data.plist found below can only come from this grant and
        // not from the one before.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ActivityBridge::getInstance().callNativeMethod(c.entry);
        DataManager* data = DataManager::getInstance();
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), c.line), 1) << c.entry;
        EXPECT_EQ(data->getItemNum(c.item), 1) << c.entry;
        // The cool-down is stored as the time of the grant, which is the fixed clock's value.
        const auto coolDown = c.item == 3 ? data->getExpBoostAdTime() : data->getMoneyBoostAdTime();
        EXPECT_EQ(coolDown, 1800000000) << c.entry;
        EXPECT_TRUE(fs::exists(m_dir / "data.plist")) << c.entry;
        // Drops the data in memory, so the item found after load() must have come from the file.
        DataManager::resetInstance();
        DataManager::getInstance()->load();
        EXPECT_EQ(DataManager::getInstance()->getItemNum(c.item), 1) << "saved: " << c.entry;
    }
}

namespace {

// The refresh lines expected from FakeBoostLayer: one with an item already in stock and no boost
// running, one with an empty stock and the boost running.
struct BoostReward {
    const char* entry;
    int item;
    const char* refresh;
    const char* refreshWhileRunning;
};

const BoostReward kRewards[] = {
    {"updateExpNum", 3, "exp 2", "exp 1 running"},
    {"updateMoneyNum", 4, "money 2", "money 1 running"},
};

}  // namespace

// The screen with the boost windows hears which boost, its new stock and whether it runs; the window is its
// own to refresh.
TEST_F(NativeLauncherTest, ARewardTellsTheBoostScreenItsBoostItsStockAndWhetherItRuns) {
    NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
    for (const BoostReward& c : kRewards) {
        // First half: one item from before and one from the video make the stock 2, and no boost
        // has been started.
        DataManager::resetInstance();
        DataManager* data = DataManager::getInstance();
        data->addItem(c.item, 1);
        FakeBoostLayer* layer = runSceneWith<FakeBoostLayer>();
        ActivityBridge::getInstance().callNativeMethod(c.entry);
        EXPECT_EQ(layer->asked, std::vector<std::string>{c.refresh}) << "one from before, one now";

        // Second half, with new data: the stock starts at 0, so the reward makes it 1. The boost
        // itself is started by hand.
        DataManager::resetInstance();
        if (c.item == 3)
            DataManager::getInstance()->setExpBoostTime();
        else
            DataManager::getInstance()->setMoneyBoostTime();
        // A minute into the boost, which is still running then.
        platform::Clock::advance(60);
        layer = runSceneWith<FakeBoostLayer>();
        ActivityBridge::getInstance().callNativeMethod(c.entry);
        EXPECT_EQ(layer->asked, std::vector<std::string>{c.refreshWhileRunning});
        // Back to the start time, so the second row meets the same conditions as the first.
        platform::Clock::set(1800000000);
    }
}

TEST_F(NativeLauncherTest, TheBoostRefreshIgnoresOtherScreens) {
    NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
    // This layer is a key target and not a boost target, so the refresh finds nobody to tell.
    // Granting the item does not depend on a listening screen.
    FakeKeyLayer* layer = runSceneWith<FakeKeyLayer>();
    ActivityBridge::getInstance().callNativeMethod("updateExpNum");
    EXPECT_TRUE(layer->asked.empty());
    EXPECT_EQ(DataManager::getInstance()->getItemNum(3), 1) << "the item is granted all the same";
}

TEST_F(NativeLauncherTest, TheExtraKeyReachesOnlyTheKeyScreen) {
    NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
    FakeBoostLayer* other = runSceneWith<FakeBoostLayer>();
    ActivityBridge::getInstance().callNativeMethod("addKeyNum");
    EXPECT_TRUE(other->asked.empty());

    FakeKeyLayer* result = runSceneWith<FakeKeyLayer>();
    ActivityBridge::getInstance().callNativeMethod("addKeyNum");
    // The video button goes before the key is added, and one video gives one key.
    EXPECT_EQ(result->asked, (std::vector<std::string>{"removeMovieBtn", "addKeyNum 1"}));
}

TEST_F(NativeLauncherTest, TheReturnAdvertisementNeedsFiveMinutesAway) {
    registerRecordingActivity();
    NativeLauncher::registerNativeEntryPoints(AudioManager::nativeMusic());
    struct Case {
        int away;
        bool shown;
    };
    // The limit itself counts as away long enough: 299 s shows nothing, 300 s does.
    for (const Case& c : {Case{299, false}, Case{300, true}, Case{3600, true}}) {
        // Set back for each case, so that the time away runs from the moment stored below and not
        // from the end of the case before.
        platform::Clock::set(1800000000);
        DataManager::getInstance()->setGoodAdTime();
        DataManager::getInstance()->save();
        platform::Clock::advance(c.away);
        // Drops anything recorded so far, so the comparison sees only what the entry point itself
        // calls.
        callLines();
        ActivityBridge::getInstance().callNativeMethod("showGoodAdForeground");
        EXPECT_EQ(callLines(),
                  c.shown ? std::vector<std::string>{"showGoodAdBackground ()V"} : std::vector<std::string>{})
            << c.away << " s away";
    }
}

TEST_F(NativeLauncherTest, APromotionWithAMalformedPackageIdReportsItsViewButOpensNoStoreLink) {
    platform::DesktopActivity::getInstance().install();
    platform::DesktopActivity::getInstance().recordUrlsOnly();
    // Drops calls left from the setup, so the counts below cover the two promotions only.
    callLines();
    // The view is reported for both promotions, but the store link is built only from a
    // well-formed package id. That gives two sendView lines and one openUrl line.
    PromotionButton::open("TitleScene_", "not a package");
    PromotionButton::open("TitleScene_", "com.example.game");
    const std::vector<std::string> lines = callLines();
    // Counts the lines that contain the text anywhere, so the checks need not spell out signatures
    // and arguments.
    const auto has = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(has("sendView"), 2);
    EXPECT_EQ(has("openUrl"), 1);
    EXPECT_EQ(has("market://details?id=com.example.game"), 1);
}
