package org.zarn.test;

/** A host activity that lacks most methods or declares them with other signatures. */
public final class PartialActivity {
    private PartialActivity() {}

    public static void hideAd() { Recorder.record("hideAd"); }
    // Instance method: not found as a static one.
    public int getInsetLeft() { Recorder.record("getInsetLeft"); return 7; }
    // Wrong signatures.
    public static int getAdViewWidth() { Recorder.record("getAdViewWidth"); return 9; }
    public static void showAd(int unit) { Recorder.record("showAd|" + unit); }
    public static void submitScore(String id, long score) { Recorder.record("submitScore|" + id + "|" + score); }
    public static void contactMeWithMail(String language) { Recorder.record("contactMeWithMail|" + language); }
}
