#pragma once
#include <functional>
#include <string>

#include "phone/NativeBoostTarget.h"

// Every call from the game to the phone: notifications, sharing, the review page, links, analytics,
// installed-app checks and the advertisement networks, each through the activity bridge by Java method
// name and JNI signature (a method the activity lacks makes the call a no-op; queries then answer false);
// plus the i-mobile kit, called directly. Static operations only; game-loop thread only.
class NativeLauncher {
  public:
    static void setLocalNotification(const std::string& text, int delay, int id);
    static void cancelLocalNotification(int id);
    static void openTweetDialog(const std::string& text, const std::string& imagePath);
    // Shares the store page (a build setting); both arguments are ignored.
    static void openFacebookDialog(const std::string& text, const std::string& url);
    static void openLineDialog(const std::string& text);
    static void showReview(const std::string& id);
    static bool isInstalled(const std::string& package);
    static void openUrl(const std::string& url);
    static void sendScreen(const std::string& name);

    static void initAdMobBanner();
    static void showAdMobBanner();
    // Counts a title or result visit outside the tutorial; the interstitial shows at the 3rd, 11th, 19th...
    static void showAdMobInterstitial();
    // Counts a lost or fled run (once) when the dungeon selection opens; shows at the 3rd, 13th, 23rd...
    static void showAdMobInterstitialForLose();
    // Whether the boost videos (the activity's "isUnityAds") can play now.
    static bool isBoostVideoReady();
    // placement "expBoost" or "moneyBoost".
    static void playBoostVideo(const std::string& placement);
    // The extra treasure key's video (the activity's "isAdfurikun" / "showAdfurikun").
    static bool isKeyVideoReady();
    static void playKeyVideo();
    static void showGoodAd();
    static void showGoodAdBackgroundForAndroid();
    static void showNendIcon();
    static void hideNendIcon();

    // The i-mobile inline spot: registered at start-up, shown while the exit window is open.
    static void initImobile();
    // Shows the spot again when it has a handle; otherwise creates it at a position from the frame size
    // and the device density and keeps its handle.
    static void showImobile();
    static void hideImobile();
    // Read once from the i-mobile module and kept; asked again while it is 0.
    static float getDeviceDensity();

    // The return reminder of the background sequence: one pending notification (id 1), 12 hours ahead.
    static void setReturnReminder();

    // Refresh the running screen after a rewarded video; reached only from the native entry points. Only
    // the window of the rewarded boost changes, and its use button stays inert while that boost runs.
    static void updateExpNum(int count);
    static void updateMoneyNum(int count);
    static void addKeyNum();

    // What the activity's "bgmPause" and "bgmResume" do to the music (the screens' music switch decides).
    struct Music {
        std::function<void()> pause;
        std::function<void()> resume;
    };
    // Offers the activity the game's six native entry points: bgmPause, bgmResume, updateExpNum,
    // updateMoneyNum, addKeyNum, showGoodAdForeground.
    static void registerNativeEntryPoints(const Music& music);

    // Forgets the density and the i-mobile handle, as a new process would (tests).
    static void resetState();

    static constexpr int kReturnReminderId = 1;
    static constexpr int kReturnReminderDelay = 43200;
    static constexpr const char* kReturnReminderText =
        "勇者「やべー！寝すぎた！遅れた分を取り戻さないと！！」";

  private:
    static void updateBoostWindow(int count, NativeBoostTarget::Boost boost);
};
