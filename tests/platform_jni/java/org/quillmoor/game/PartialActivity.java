package org.quillmoor.game;

/**
 * An activity of an older build that lacks most of the bridge: the methods it has record their call,
 * and it declares one native entry point only.
 */
public final class PartialActivity {
    private static int tweets;

    private PartialActivity() {}

    public static native void bgmPause();

    public static synchronized void openTweetDialog(String text, String imagePath) { ++tweets; }
    public static synchronized int tweetCount() { return tweets; }
}
