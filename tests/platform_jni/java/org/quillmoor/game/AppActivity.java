package org.quillmoor.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the game's activity in the bridge tests: every static method the game calls, each
 * recording its call with its arguments; queries answer from settable values; any method throws on
 * demand; and the six native entry points can be called back, on this thread or on a new one.
 */
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();
    private static String throwIn = "";
    private static boolean installedAnswer;
    private static boolean unityAdsAnswer;
    private static boolean adfurikunAnswer;

    private AppActivity() {}

    public static native void bgmPause();
    public static native void bgmResume();
    public static native void updateExpNum();
    public static native void updateMoneyNum();
    public static native void addKeyNum();
    public static native void showGoodAdForeground();

    // --- what the game calls ---
    public static void setLocalNotification(String text, int delay, int id) {
        record("setLocalNotification", describe(text), Integer.toString(delay), Integer.toString(id));
    }
    public static void cancelLocalNotification(int id) { record("cancelLocalNotification", Integer.toString(id)); }
    public static void openTweetDialog(String text, String imagePath) {
        record("openTweetDialog", describe(text), describe(imagePath));
    }
    public static void openFacebookDialog(String url) { record("openFacebookDialog", describe(url)); }
    public static void openLineDialog(String text) { record("openLineDialog", describe(text)); }
    public static void openReview(String id) { record("openReview", describe(id)); }
    public static boolean isInstalled(String pkg) {
        record("isInstalled", describe(pkg));
        return installedAnswer;
    }
    public static void openUrl(String url) { record("openUrl", describe(url)); }
    public static void sendView(String name) { record("sendView", describe(name)); }
    public static void initBannerAdMob() { record("initBannerAdMob"); }
    public static void showBannerAdMob() { record("showBannerAdMob"); }
    public static void showInterstitialAdMob() { record("showInterstitialAdMob"); }
    public static boolean isUnityAds() {
        record("isUnityAds");
        return unityAdsAnswer;
    }
    public static void showUnityAds(String placement) { record("showUnityAds", describe(placement)); }
    public static boolean isAdfurikun() {
        record("isAdfurikun");
        return adfurikunAnswer;
    }
    public static void showAdfurikun() { record("showAdfurikun"); }
    public static void showGoodAd() { record("showGoodAd"); }
    public static void showGoodAdBackground() { record("showGoodAdBackground"); }
    public static void showNendIcon() { record("showNendIcon"); }
    public static void hideNendIcon() { record("hideNendIcon"); }

    // --- what the tests ask of it ---
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
    public static synchronized int callCount() { return calls.size(); }
    public static synchronized void clearCalls() { calls.clear(); }
    public static synchronized void throwIn(String method) { throwIn = method; }
    public static synchronized void answers(boolean installed, boolean unityAds, boolean adfurikun) {
        installedAnswer = installed;
        unityAdsAnswer = unityAds;
        adfurikunAnswer = adfurikun;
    }
    /** A text as the Java side holds it: itself, its UTF-16 length and its count of code points. */
    public static String describe(String text) {
        return text + "|" + text.length() + "|" + text.codePointCount(0, text.length());
    }
    public static void callEntry(String name) {
        switch (name) {
            case "bgmPause": bgmPause(); break;
            case "bgmResume": bgmResume(); break;
            case "updateExpNum": updateExpNum(); break;
            case "updateMoneyNum": updateMoneyNum(); break;
            case "addKeyNum": addKeyNum(); break;
            case "showGoodAdForeground": showGoodAdForeground(); break;
            default: throw new IllegalArgumentException("no entry point " + name);
        }
    }
    /** Calls the entry point from a thread of its own, as the phone's UI thread would, and waits for it. */
    public static void callEntryFromThread(String name) throws InterruptedException {
        Thread caller = new Thread(() -> callEntry(name), "activity-ui");
        caller.start();
        caller.join();
    }

    private static synchronized void record(String method, String... args) {
        if (method.equals(throwIn)) throw new IllegalStateException("asked to fail in " + method);
        calls.add(args.length == 0 ? method : method + " " + String.join(" ", args));
    }
}
