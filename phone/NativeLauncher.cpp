/*
 * Carries calls both ways between the game and the phone's activity. Outgoing requests become
 * static Java calls through the bridge, apart from the i-mobile spot, which uses its own kit.
 * Incoming calls arrive at the functions given to registerNativeEntryPoints; a boost reward is
 * stored and saved in DataManager first, and then shown on the running scene if one of its layers
 * implements the matching target. The device density and the i-mobile handle are kept between
 * calls, with 0 meaning not yet obtained.
 */
#include "phone/NativeLauncher.h"

#include <vector>

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/Label.h"
#include "engine/media/MenuItem.h"
#include "phone/NativeBoostTarget.h"
#include "phone/NativeKeyTarget.h"
#include "platform/ActivityBridge.h"
#include "platform/ImobileKit.h"
#include "platform/JavaClasses.h"
#include "state/DataManager.h"
#include "state/InterstitialRule.h"

using platform::ActivityBridge;
using platform::JavaClasses;
using platform::JniValue;

namespace {

// JNI signatures list the argument types in parentheses and then the return type: V is void, Z is
// boolean. They must match the Java method exactly, and the arguments passed along must follow the
// same order and types.
constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr const char* kVoid = "()V";
constexpr const char* kQuery = "()Z";
constexpr int kImobileAdType = 3;
constexpr int kExpBoostItem = 3;
constexpr int kMoneyBoostItem = 4;

float g_deviceDensity = 0.0f;
int g_imobileHandle = 0;

void callActivity(const char* method, const char* signature, const std::vector<JniValue>& args = {}) {
    ActivityBridge::getInstance().callStaticVoidMethod(JavaClasses::kActivity, method, signature, args);
}

bool askActivity(const char* method, const char* signature, const std::vector<JniValue>& args = {}) {
    return ActivityBridge::getInstance().callStaticBooleanMethod(JavaClasses::kActivity, method, signature,
                                                                 args);
}

// The first layer of the running scene that is a Target (the screens implement the targets).
template <class Target>
Target* runningLayerAs() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    // Looks at the scene's direct children only, so a target nested inside another layer is not
    // found. The cast works across to an interface that is not itself a Node.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* target = dynamic_cast<Target*>(child)) return target;
    }
    return nullptr;
}

}  // namespace

void NativeLauncher::setLocalNotification(const std::string& text, int delay, int id) {
    callActivity("setLocalNotification", "(Ljava/lang/String;II)V", {text, delay, id});
}

void NativeLauncher::cancelLocalNotification(int id) {
    callActivity("cancelLocalNotification", "(I)V", {id});
}

void NativeLauncher::openTweetDialog(const std::string& text, const std::string& imagePath) {
    callActivity("openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V", {text, imagePath});
}

void NativeLauncher::openFacebookDialog(const std::string&, const std::string&) {
    callActivity("openFacebookDialog", kStringToVoid, {std::string(build_settings::kStoreUrl)});
}

void NativeLauncher::openLineDialog(const std::string& text) {
    callActivity("openLineDialog", kStringToVoid, {text});
}

void NativeLauncher::showReview(const std::string& id) {
    callActivity("openReview", kStringToVoid, {id});
}

bool NativeLauncher::isInstalled(const std::string& package) {
    return askActivity("isInstalled", "(Ljava/lang/String;)Z", {package});
}

void NativeLauncher::openUrl(const std::string& url) {
    callActivity("openUrl", kStringToVoid, {url});
}

void NativeLauncher::sendScreen(const std::string& name) {
    callActivity("sendView", kStringToVoid, {name});
}

void NativeLauncher::initAdMobBanner() {
    callActivity("initBannerAdMob", kVoid);
}

void NativeLauncher::showAdMobBanner() {
    callActivity("showBannerAdMob", kVoid);
}

void NativeLauncher::showAdMobInterstitial() {
    // The rule both counts the visit and decides, so this must be called once per visit, even when
    // no advertisement is due.
    if (InterstitialRule::countTitleVisit()) callActivity("showInterstitialAdMob", kVoid);
}

void NativeLauncher::showAdMobInterstitialForLose() {
    if (InterstitialRule::countLoss()) callActivity("showInterstitialAdMob", kVoid);
}

bool NativeLauncher::isBoostVideoReady() {
    return askActivity("isUnityAds", kQuery);
}

void NativeLauncher::playBoostVideo(const std::string& placement) {
    callActivity("showUnityAds", kStringToVoid, {placement});
}

bool NativeLauncher::isKeyVideoReady() {
    return askActivity("isAdfurikun", kQuery);
}

void NativeLauncher::playKeyVideo() {
    callActivity("showAdfurikun", kVoid);
}

void NativeLauncher::showGoodAd() {
    callActivity("showGoodAd", kVoid);
}

void NativeLauncher::showGoodAdBackgroundForAndroid() {
    callActivity("showGoodAdBackground", kVoid);
}

void NativeLauncher::showNendIcon() {
    callActivity("showNendIcon", kVoid);
}

void NativeLauncher::hideNendIcon() {
    callActivity("hideNendIcon", kVoid);
}

void NativeLauncher::initImobile() {
    platform::ImobileKit::getInstance().registerSpotInline(
        build_settings::kImobilePublisherId, build_settings::kImobileMediaId, build_settings::kImobileSpotId);
}

float NativeLauncher::getDeviceDensity() {
    // Only a non-zero answer ends the asking, so a module that is not ready yet does not fix the
    // density at 0.
    if (g_deviceDensity == 0.0f) {
        g_deviceDensity = ActivityBridge::getInstance().callStaticFloatMethod(JavaClasses::kImobileModule,
                                                                              "getDeviceDensity", "()F");
    }
    return g_deviceDensity;
}

void NativeLauncher::showImobile() {
    auto& kit = platform::ImobileKit::getInstance();
    // An existing spot is only made visible again, which keeps one spot however often the exit
    // window opens.
    if (g_imobileHandle != 0) {
        kit.setAdVisibility(g_imobileHandle, true);
        return;
    }
    // Without an answer from the module the density stays 0; dividing by it would place the spot nowhere.
    float density = getDeviceDensity();
    if (density <= 0.0f) density = 1.0f;
    const engine::Size& frame = engine::Director::getInstance()->getFrameSize();
    // The frame is turned into density-independent units and cut to whole numbers before the
    // integer division. A frame of 1080 by 1920 at density 3 becomes 360 by 640, so x = 360 / 4 -
    // 60 = 30 and y = 640 / 2 - 140 = 180.
    const int x = static_cast<int>(frame.width / density) / 4 - 60;
    const int y = static_cast<int>(frame.height / density) / 2 - 140;
    // If the kit answers 0, no handle is kept and the next call tries to create the spot again.
    g_imobileHandle = kit.showAd(build_settings::kImobileSpotId, kImobileAdType, x, y);
}

void NativeLauncher::hideImobile() {
    // The handle is kept after hiding, so showImobile can bring the same spot back; before the
    // first show there is nothing to hide.
    if (g_imobileHandle != 0) platform::ImobileKit::getInstance().setAdVisibility(g_imobileHandle, false);
}

void NativeLauncher::setReturnReminder() {
    // Cancelling first drops a reminder still pending from an earlier call, so the wait starts
    // anew from now.
    cancelLocalNotification(kReturnReminderId);
    setLocalNotification(kReturnReminderText, kReturnReminderDelay, kReturnReminderId);
}

void NativeLauncher::updateExpNum(int count) {
    updateBoostWindow(count, NativeBoostTarget::Boost::Exp);
}

void NativeLauncher::updateMoneyNum(int count) {
    updateBoostWindow(count, NativeBoostTarget::Boost::Money);
}

void NativeLauncher::updateBoostWindow(int count, NativeBoostTarget::Boost boost) {
    auto* target = runningLayerAs<NativeBoostTarget>();
    // Without a boost window's screen there is only nothing to redraw: the entry points have
    // already saved the reward.
    if (target == nullptr) return;
    const DataManager* data = DataManager::getInstance();
    // Read here, after the entry point has changed the data, so the window gets the boost's
    // present state.
    const bool running = boost == NativeBoostTarget::Boost::Exp ? data->isExpBoost() : data->isMoneyBoost();
    target->refreshBoost(boost, count, running);
}

void NativeLauncher::addKeyNum() {
    auto* target = runningLayerAs<NativeKeyTarget>();
    if (!target) return;
    target->removeMovieBtn();
    target->addKeyNum(1);
}

void NativeLauncher::registerNativeEntryPoints(const Music& music) {
    auto& bridge = ActivityBridge::getInstance();
    // The functions are copied into the closures, so music need not outlive this call. Each is
    // tested before use because calling an empty std::function throws.
    bridge.registerNativeMethod("bgmPause", [pause = music.pause] {
        if (pause) pause();
    });
    bridge.registerNativeMethod("bgmResume", [resume = music.resume] {
        if (resume) resume();
    });
    // The order matters: the item is added and saved before the screen is touched, so the reward
    // does not depend on which screen is running. The stock is read back after the addition, so a
    // stock of 2 is shown as 3.
    bridge.registerNativeMethod("updateExpNum", [] {
        engine::log("経験値ブースト付与");
        DataManager* data = DataManager::getInstance();
        data->setExpBoostAdTime();
        data->addItem(kExpBoostItem, 1);
        data->save();
        NativeLauncher::updateExpNum(data->getItemNum(kExpBoostItem));
    });
    // The same sequence as for experience, with the money boost's own time and item.
    bridge.registerNativeMethod("updateMoneyNum", [] {
        engine::log("お金ブースト付与");
        DataManager* data = DataManager::getInstance();
        data->setMoneyBoostAdTime();
        data->addItem(kMoneyBoostItem, 1);
        data->save();
        NativeLauncher::updateMoneyNum(data->getItemNum(kMoneyBoostItem));
    });
    bridge.registerNativeMethod("addKeyNum", [] { NativeLauncher::addKeyNum(); });
    bridge.registerNativeMethod("showGoodAdForeground", [] {
        DataManager* data = DataManager::getInstance();
        // Reloaded before the question below, so the choice rests on the data as it stands on
        // return to the foreground.
        data->reloadOnForeground();
        if (data->isGoodAd()) NativeLauncher::showGoodAdBackgroundForAndroid();
    });
}

// Both values go back to 0, so the next use asks for the density again and creates a new spot
// instead of showing the old one.
void NativeLauncher::resetState() {
    g_deviceDensity = 0.0f;
    g_imobileHandle = 0;
}
