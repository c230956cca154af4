/*
 * Holds the names and signatures shared with the Java side as two constant lists, each built on
 * first use and kept until the program ends. methods() joins the activity's methods with the one
 * that lives in another class, and find() searches that joined list.
 */
#include "platform/BridgeTable.h"

#include "platform/JavaClasses.h"

namespace platform {
namespace {

constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kVoid = "()V";
constexpr const char* kQuery = "()Z";

std::vector<BridgeMethod> activityMethods() {
    const std::string activity = JavaClasses::kActivity;
    return {
        {activity, "setLocalNotification", "(Ljava/lang/String;II)V"},
        {activity, "cancelLocalNotification", "(I)V"},
        {activity, "openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {activity, "openFacebookDialog", kText},
        {activity, "openLineDialog", kText},
        {activity, "openReview", kText},
        {activity, "isInstalled", "(Ljava/lang/String;)Z"},
        {activity, "openUrl", kText},
        {activity, "sendView", kText},
        {activity, "initBannerAdMob", kVoid},
        {activity, "showBannerAdMob", kVoid},
        {activity, "showInterstitialAdMob", kVoid},
        {activity, "isUnityAds", kQuery},
        {activity, "showUnityAds", kText},
        {activity, "isAdfurikun", kQuery},
        {activity, "showAdfurikun", kVoid},
        {activity, "showGoodAd", kVoid},
        {activity, "showGoodAdBackground", kVoid},
        {activity, "showNendIcon", kVoid},
        {activity, "hideNendIcon", kVoid},
    };
}

}  // namespace

const std::vector<BridgeMethod>& BridgeTable::methods() {
    // The lambda runs once, on the first call, and the table does not change afterwards. That is
    // why find() can hand out pointers into it that stay valid.
    static const std::vector<BridgeMethod> table = [] {
        std::vector<BridgeMethod> all = activityMethods();
        all.push_back({JavaClasses::kImobileModule, "getDeviceDensity", "()F"});
        return all;
    }();
    return table;
}

const std::vector<std::string>& BridgeTable::entryPoints() {
    static const std::vector<std::string> names = {"bgmPause",       "bgmResume", "updateExpNum",
                                                   "updateMoneyNum", "addKeyNum", "showGoodAdForeground"};
    return names;
}

const BridgeMethod* BridgeTable::find(const std::string& className, const std::string& name) {
    for (const BridgeMethod& method : methods()) {
        // The signature is not compared and the first match wins. This is enough while no class
        // lists a name twice; an overloaded method would need its signature in the search too.
        if (method.className == className && method.name == name) return &method;
    }
    return nullptr;
}

}  // namespace platform
