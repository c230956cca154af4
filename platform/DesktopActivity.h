#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ActivityBridge.h"
#include "platform/UrlOpener.h"

namespace engine {
struct ApplicationHooks;
}

namespace platform {

// The phone's activity on the desktop: every static method the game calls, registered on the bridge with
// its signature. Notifications are kept by id, links go to the desktop's URL opener, and the advertisement
// networks are stood in for: banners and interstitials are logged; a rewarded video "plays" for a few
// seconds of game time and then calls the game's native entry point for its reward. Game-loop thread only.
class DesktopActivity {
  public:
    struct Notification {
        std::string text;
        std::int32_t delaySeconds = 0;
        // Wall-clock second (platform::Clock) at which it would show.
        std::int32_t dueAt = 0;
    };
    // Shows the video over the game while it plays; VideoOverlay's by default.
    struct VideoPresenter {
        std::function<void(const std::string& network, float seconds)> begin;
        std::function<void()> end;
    };

    static constexpr float kDefaultVideoSeconds = 3.0f;

    static DesktopActivity& getInstance();

    // Registers every method of the activity and of the i-mobile module on the bridge. With a running
    // engine::Application it also follows the launch options: --no-video makes videos unavailable, and a
    // headless or scripted run records links instead of opening them.
    void install(ActivityBridge& bridge = ActivityBridge::getInstance());

    // Fills the script commands this activity answers: `activity ENTRY` (the game's native entry point),
    // `calls` (takeCallLines()) and `settle` (the HTTP client's pending transfers).
    void fillScriptHooks(engine::ApplicationHooks& hooks);

    // Links are opened through this spawner (the real xdg-open by default).
    void setUrlSpawner(UrlOpener::Spawner spawner) { m_urlOpener.setSpawner(recording(std::move(spawner))); }
    // From now on links are only recorded (openedUrls()) and logged, never opened.
    void recordUrlsOnly();
    // The desktop addresses handed to the opener, oldest first.
    const std::vector<std::string>& openedUrls() const { return m_openedUrls; }
    // Videos are available unless the program was started with --no-video.
    void setVideosAvailable(bool available) { m_videosAvailable = available; }
    void setVideoPresenter(VideoPresenter presenter) { m_presenter = std::move(presenter); }
    // Package ids the stand-in reports as installed (none by default).
    void setInstalledPackages(std::set<std::string> packages) { m_installed = std::move(packages); }
    void setDeviceDensity(float density) { m_density = density; }

    const std::map<int, Notification>& pendingNotifications() const { return m_notifications; }
    // The network of the video under way ("UnityAds:expBoost", "Adfurikun"), empty when none plays.
    const std::string& playingVideo() const { return m_playingVideo; }
    bool isBannerPrepared() const { return m_bannerPrepared; }
    bool isBannerShown() const { return m_bannerShown; }
    bool isNendIconShown() const { return m_nendIconShown; }
    int interstitialCount() const { return m_interstitials; }
    // The activity calls made since the last query, one line each: method, signature, arguments.
    std::vector<std::string> takeCallLines();

    // Back to a fresh activity: nothing pending, nothing shown, videos available, the real opener and the
    // default presenter (tests).
    void reset();

  private:
    DesktopActivity();

    // Wraps a spawner so that every address handed to it is kept in openedUrls().
    UrlOpener::Spawner recording(UrlOpener::Spawner spawner);
    void registerMethods(ActivityBridge& bridge);
    void registerAds(ActivityBridge& bridge);
    void registerVideos(ActivityBridge& bridge);
    void registerSharing(ActivityBridge& bridge);
    bool canPlayVideo() const { return m_videosAvailable && m_playingVideo.empty(); }
    void playVideo(const std::string& network, const std::string& rewardEntry);
    void finishVideo(const std::string& rewardEntry);

    ActivityBridge* m_bridge = nullptr;
    UrlOpener m_urlOpener;
    VideoPresenter m_presenter;
    std::map<int, Notification> m_notifications;
    std::set<std::string> m_installed;
    std::vector<std::string> m_openedUrls;
    std::string m_playingVideo;
    bool m_videosAvailable = true;
    float m_videoSeconds = kDefaultVideoSeconds;
    float m_density = 1.0f;
    bool m_bannerPrepared = false;
    bool m_bannerShown = false;
    bool m_nendIconShown = false;
    int m_interstitials = 0;
};

}  // namespace platform
