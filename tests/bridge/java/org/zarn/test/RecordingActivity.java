package org.zarn.test;

/** A host activity with every method the bridge calls; records each call. */
public final class RecordingActivity {
    private RecordingActivity() {}

    public static int getInsetLeft() { Recorder.record("getInsetLeft"); return Recorder.insetLeft; }
    public static void signInLeadBoard() { Recorder.record("signInLeadBoard"); }
    public static void submitScore(String id, int score) { Recorder.record("submitScore|" + id + "|" + score); }
    public static void showLeaderboard(String id) { Recorder.record("showLeaderboard|" + id); }
    public static void contactMeWithMail(int language) { Recorder.record("contactMeWithMail|" + language); }
    public static void shareWithFriendsByMail(int language) { Recorder.record("shareWithFriendsByMail|" + language); }
    public static void showAd(String unit) { Recorder.record("showAd|" + unit); }
    public static void hideAd() { Recorder.record("hideAd"); }
    public static float getAdViewWidth() { Recorder.record("getAdViewWidth"); return Recorder.adWidth; }
    public static float getAdViewHeight() { Recorder.record("getAdViewHeight"); return Recorder.adHeight; }
}
