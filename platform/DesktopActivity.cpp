/*
 * Plays the phone's activity on a desktop. install() registers a lambda on the bridge for each
 * Java method the game calls; these lambdas keep what they are told in members, open links through
 * m_urlOpener or write a log line. A video is a timer on the engine's scheduler: playVideo()
 * starts it and finishVideo() reports the reward back through a native entry point on the same
 * bridge. The script hooks let a script call entry points and read the recorded calls, and reset()
 * returns the members to their starting values between runs.
 */
#include "platform/DesktopActivity.h"

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/media/Application.h"
#include "engine/media/HttpClient.h"
#include "platform/Clock.h"
#include "platform/JavaClasses.h"
#include "platform/PackageId.h"
#include "platform/ShareLinks.h"
#include "platform/VideoOverlay.h"

namespace platform {
namespace {

constexpr const char* kVideoTimerKey = "DesktopActivity.video";
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kVoid = "()V";
constexpr const char* kQuery = "()Z";

// The index counts the signature's parameters from 0, and std::get throws when the argument there
// is no string. The reference points into args, so it must not be kept after the call.
const std::string& text(const std::vector<JniValue>& args, std::size_t index) {
    return std::get<std::string>(args[index]);
}

int number(const std::vector<JniValue>& args, std::size_t index) {
    return std::get<int>(args[index]);
}

}  // namespace

DesktopActivity& DesktopActivity::getInstance() {
    // Not deleted, because the lambdas on the bridge and the script hooks hold this pointer and
    // may be called late in the program.
    static DesktopActivity* instance = new DesktopActivity();
    return *instance;
}

DesktopActivity::DesktopActivity() : m_presenter(VideoOverlay::presenter()) {
    setUrlSpawner(UrlOpener::spawnDetached);
}

// Wraps a spawner so that the second element of the command line, the one after the program name,
// is noted in m_openedUrls. It is noted before the spawner runs, so a launch that fails is in the
// list as well. An empty spawner still records but reports false.
UrlOpener::Spawner DesktopActivity::recording(UrlOpener::Spawner spawner) {
    return [this, spawner = std::move(spawner)](const std::vector<std::string>& argv) {
        if (argv.size() > 1) m_openedUrls.push_back(argv[1]);
        return spawner && spawner(argv);
    };
}

void DesktopActivity::recordUrlsOnly() {
    setUrlSpawner([](const std::vector<std::string>& argv) {
        if (argv.size() > 1) engine::logf("url: %s (recorded, not opened)", argv[1].c_str());
        // Reports success, so the caller goes on as if the page had been opened.
        return true;
    });
}

void DesktopActivity::install(ActivityBridge& bridge) {
    // Kept for later use: finishVideo() and the script hooks go through this pointer long after
    // install() has returned, so the bridge must outlive them.
    m_bridge = &bridge;
    // Without an application object, as when the class is used on its own, the video and link
    // settings stay as they were.
    if (const engine::Application* application = engine::Application::getInstance()) {
        const engine::ApplicationOptions& options = application->getOptions();
        setVideosAvailable(!options.noVideo);
        // Runs without a window or driven by a script must not start a browser, so there the links
        // are only written down.
        if (options.headless || options.scripted) recordUrlsOnly();
    }
    // Registering replaces an entry of the same class, name and signature, so installing twice on
    // one bridge leaves a single set of methods.
    registerMethods(bridge);
    registerSharing(bridge);
    registerAds(bridge);
    registerVideos(bridge);
    // m_density is read at each call and not at registration, so a density set later reaches the
    // game.
    bridge.registerStaticMethod(JavaClasses::kImobileModule, "getDeviceDensity", "()F",
                                [this](const std::vector<JniValue>&) -> JniValue { return m_density; });
}

// The bridge has already checked each call's arguments against the signature, so the std::get calls hold.
void DesktopActivity::registerMethods(ActivityBridge& bridge) {
    const char* activity = JavaClasses::kActivity;
    bridge.registerStaticMethod(
        activity, "setLocalNotification", "(Ljava/lang/String;II)V",
        [this](const std::vector<JniValue>& args) -> JniValue {
            const int delay = number(args, 1);
            const int id = number(args, 2);
            // The due time is fixed when the call arrives: a delay of 60 at clock 1000 is due at
            // 1060. The id is the map key, so scheduling an id again replaces its earlier
            // notification.
            m_notifications[id] = Notification{text(args, 0), delay, Clock::now() + delay};
            engine::logDebug("notification %d scheduled in %d s", id, delay);
            return {};
        });
    bridge.registerStaticMethod(activity, "cancelLocalNotification", "(I)V",
                                [this](const std::vector<JniValue>& args) -> JniValue {
                                    // Erasing an id that is not scheduled does nothing, so the
                                    // game may cancel without asking first.
                                    m_notifications.erase(number(args, 0));
                                    return {};
                                });
    bridge.registerStaticMethod(activity, "isInstalled", "(Ljava/lang/String;)Z",
                                [this](const std::vector<JniValue>& args) -> JniValue {
                                    // Answers from the set m_installed and not from the desktop's
                                    // own programs; after reset() that set is empty and the answer
                                    // is false for any package.
                                    return m_installed.count(text(args, 0)) > 0;
                                });
    bridge.registerStaticMethod(activity, "openUrl", kString,
                                [this](const std::vector<JniValue>& args) -> JniValue {
                                    m_urlOpener.open(text(args, 0));
                                    return {};
                                });
    bridge.registerStaticMethod(activity, "openReview", kString,
                                [this](const std::vector<JniValue>& args) -> JniValue {
                                    const std::string& package = text(args, 0);
                                    // The game's own package is compared first because its page
                                    // comes whole from the build settings. Another name goes into
                                    // a store link only after it has passed as a package id, so
                                    // free text from the caller does not end up in the link; what
                                    // fails is logged and nothing opens.
                                    if (package == build_settings::kPackageId) {
                                        // The game's own page, as the build names it.
                                        m_urlOpener.open(build_settings::kReviewUrl);
                                    } else if (PackageId::isValid(package)) {
                                        m_urlOpener.open("market://details?id=" + package);
                                    } else {
                                        engine::logf("review: not a package id: %s", package.c_str());
                                    }
                                    return {};
                                });
    // Does nothing itself, but it has to be registered: the bridge records only calls that find a
    // method, and this is how a screen view gets into the call list.
    bridge.registerStaticMethod(activity, "sendView", kString,
                                [](const std::vector<JniValue>&) -> JniValue { return {}; });
}

void DesktopActivity::registerSharing(ActivityBridge& bridge) {
    const char* activity = JavaClasses::kActivity;
    bridge.registerStaticMethod(activity, "openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
                                [this](const std::vector<JniValue>& args) -> JniValue {
                                    engine::logDebug("share: tweet \"%s\" (picture %s stays on the desktop)",
                                                     text(args, 0).c_str(), text(args, 1).c_str());
                                    // Only the text goes into the link. The picture, the second
                                    // argument, is named in the log line and not passed on.
                                    m_urlOpener.open(ShareLinks::tweet(text(args, 0)));
                                    return {};
                                });
    bridge.registerStaticMethod(
        activity, "openFacebookDialog", kString, [this](const std::vector<JniValue>& args) -> JniValue {
            // No value means the text gave no link that can be shared; it is then logged and no
            // page opens.
            const std::optional<std::string> page = ShareLinks::facebook(text(args, 0));
            if (page) {
                m_urlOpener.open(*page);
            } else {
                engine::logf("share: Facebook link not shared: %s", text(args, 0).c_str());
            }
            return {};
        });
    bridge.registerStaticMethod(activity, "openLineDialog", kString,
                                [this](const std::vector<JniValue>& args) -> JniValue {
                                    m_urlOpener.open(ShareLinks::line(text(args, 0)));
                                    return {};
                                });
}

void DesktopActivity::registerAds(ActivityBridge& bridge) {
    const char* activity = JavaClasses::kActivity;
    // Makes the handler for an ad call that only sets a flag and logs. It keeps both pointers:
    // flag must point to a member of this long-lived object, or be null when there is nothing to
    // remember, and line must be a string literal, as its text is not copied.
    const auto logged = [](bool* flag, const char* line) {
        return [flag, line](const std::vector<JniValue>&) -> JniValue {
            if (flag) *flag = true;
            engine::log(engine::LogLevel::Debug, line);
            return {};
        };
    };
    bridge.registerStaticMethod(activity, "initBannerAdMob", kVoid,
                                logged(&m_bannerPrepared, "ads: AdMob banner prepared"));
    bridge.registerStaticMethod(activity, "showBannerAdMob", kVoid,
                                logged(&m_bannerShown, "ads: AdMob banner shown"));
    bridge.registerStaticMethod(activity, "showInterstitialAdMob", kVoid,
                                [this](const std::vector<JniValue>&) -> JniValue {
                                    // A count and not a flag, so that repeated interstitials can
                                    // be told apart.
                                    ++m_interstitials;
                                    engine::logDebug("ads: AdMob interstitial shown");
                                    return {};
                                });
    bridge.registerStaticMethod(activity, "showGoodAd", kVoid, logged(nullptr, "ads: good ad shown"));
    bridge.registerStaticMethod(activity, "showGoodAdBackground", kVoid,
                                logged(nullptr, "ads: return ad shown"));
    bridge.registerStaticMethod(activity, "showNendIcon", kVoid,
                                logged(&m_nendIconShown, "ads: nend icons shown"));
    bridge.registerStaticMethod(activity, "hideNendIcon", kVoid,
                                [this](const std::vector<JniValue>&) -> JniValue {
                                    m_nendIconShown = false;
                                    engine::logDebug("ads: nend icons hidden");
                                    return {};
                                });
}

void DesktopActivity::registerVideos(ActivityBridge& bridge) {
    const char* activity = JavaClasses::kActivity;
    // Both networks answer from canPlayVideo(), the same test playVideo() makes before it starts,
    // so the query and the start follow one rule.
    const auto ready = [this](const std::vector<JniValue>&) -> JniValue { return canPlayVideo(); };
    bridge.registerStaticMethod(activity, "isUnityAds", kQuery, ready);
    bridge.registerStaticMethod(activity, "isAdfurikun", kQuery, ready);
    bridge.registerStaticMethod(activity, "showUnityAds", kString,
                                [this](const std::vector<JniValue>& args) -> JniValue {
                                    const std::string& placement = text(args, 0);
                                    // The placement decides which reward the game is told about:
                                    // expBoost ends in updateExpNum, moneyBoost in updateMoneyNum.
                                    // An unknown placement starts no video, so no reward follows.
                                    if (placement == "expBoost") {
                                        playVideo("UnityAds:" + placement, "updateExpNum");
                                    } else if (placement == "moneyBoost") {
                                        playVideo("UnityAds:" + placement, "updateMoneyNum");
                                    } else {
                                        engine::logf("ads: no Unity Ads placement %s", placement.c_str());
                                    }
                                    return {};
                                });
    bridge.registerStaticMethod(activity, "showAdfurikun", kVoid,
                                [this](const std::vector<JniValue>&) -> JniValue {
                                    playVideo("Adfurikun", "addKeyNum");
                                    return {};
                                });
}

void DesktopActivity::playVideo(const std::string& network, const std::string& rewardEntry) {
    // Tested again because the game can ask for a video without having made the query first. A
    // refused video gives no reward.
    if (!canPlayVideo()) {
        engine::logDebug("ads: %s video not available", network.c_str());
        return;
    }
    m_playingVideo = network;
    engine::logDebug("ads: %s video playing for %g s", network.c_str(), static_cast<double>(m_videoSeconds));
    // The presenter's callbacks are optional; without them the video is only the timer, and the
    // reward still comes.
    if (m_presenter.begin) m_presenter.begin(network, m_videoSeconds);
    // With a repeat count of 0 the timer fires once, m_videoSeconds after the start. rewardEntry
    // is captured by value because the caller's string is gone by then. The key and the null
    // target are what reset() uses to find this timer, so the two places must match.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, rewardEntry](float) { finishVideo(rewardEntry); }, nullptr, m_videoSeconds, 0, 0.0f,
        kVideoTimerKey);
}

// Runs from the scheduler, so the reward reaches the game on the game-loop thread.
void DesktopActivity::finishVideo(const std::string& rewardEntry) {
    engine::logDebug("ads: %s video finished", m_playingVideo.c_str());
    // The name is cleared after the log line that needs it, and the presenter is ended before the
    // reward call, so the game code run by that call already finds the video over.
    m_playingVideo.clear();
    if (m_presenter.end) m_presenter.end();
    // A missing bridge and an unknown entry point end in the same log line; the reward is then
    // dropped and not tried again.
    if (!m_bridge || !m_bridge->callNativeMethod(rewardEntry)) {
        engine::logf("ads: the game has no entry point %s", rewardEntry.c_str());
    }
}

// The hooks capture this and look at m_bridge when they run, so they may be filled in before
// install(). Until then activity reports false and calls gives no lines.
void DesktopActivity::fillScriptHooks(engine::ApplicationHooks& hooks) {
    hooks.activity = [this](const std::string& entry) {
        return m_bridge && m_bridge->callNativeMethod(entry);
    };
    hooks.calls = [this] { return takeCallLines(); };
    hooks.pending = [] { return engine::HttpClient::getInstance().hasPending(); };
}

std::vector<std::string> DesktopActivity::takeCallLines() {
    std::vector<std::string> lines;
    if (!m_bridge) return lines;
    // Taking the calls empties the bridge's record, so a call is printed once and the next request
    // shows only what came after it.
    for (const auto& call : m_bridge->takeCalls()) lines.push_back(call.toLine());
    return lines;
}

void DesktopActivity::reset() {
    // The timer goes first, so that a video started before the reset cannot pay its reward into
    // the next run.
    engine::Director::getInstance()->getScheduler()->unschedule(kVideoTimerKey, nullptr);
    // This puts back the spawner that really opens links, so a run that should only record them
    // must call recordUrlsOnly() again after a reset. m_bridge and the methods registered on it
    // are left in place.
    setUrlSpawner(UrlOpener::spawnDetached);
    m_presenter = VideoOverlay::presenter();
    m_notifications.clear();
    m_installed.clear();
    m_openedUrls.clear();
    m_playingVideo.clear();
    m_videosAvailable = true;
    m_videoSeconds = kDefaultVideoSeconds;
    m_density = 1.0f;
    m_bannerPrepared = false;
    m_bannerShown = false;
    m_nendIconShown = false;
    m_interstitials = 0;
}

}  // namespace platform
