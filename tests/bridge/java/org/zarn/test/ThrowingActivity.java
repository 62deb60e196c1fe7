package org.zarn.test;

/** A host activity whose every method records the call and then throws. */
public final class ThrowingActivity {
    private ThrowingActivity() {}

    private static RuntimeException fail(String call) {
        Recorder.record(call);
        return new IllegalStateException("host failure in " + call);
    }

    public static int getInsetLeft() { throw fail("getInsetLeft"); }
    public static void signInLeadBoard() { throw fail("signInLeadBoard"); }
    public static void submitScore(String id, int score) { throw fail("submitScore|" + id + "|" + score); }
    public static void showLeaderboard(String id) { throw fail("showLeaderboard|" + id); }
    public static void contactMeWithMail(int language) { throw fail("contactMeWithMail|" + language); }
    public static void shareWithFriendsByMail(int language) { throw fail("shareWithFriendsByMail|" + language); }
    public static void showAd(String unit) { throw fail("showAd|" + unit); }
    public static void hideAd() { throw new StackOverflowError("an Error, not an Exception"); }
    public static float getAdViewWidth() { throw fail("getAdViewWidth"); }
    public static float getAdViewHeight() { throw fail("getAdViewHeight"); }
}
