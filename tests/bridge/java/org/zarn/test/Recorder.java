package org.zarn.test;

import java.util.ArrayList;
import java.util.List;

/** Keeps the calls the test host classes receive, and the values they answer with. */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    static int insetLeft;
    static float adWidth;
    static float adHeight;
    private static Thread lastCaller;

    private Recorder() {}

    static synchronized void record(String call) {
        calls.add(call);
        lastCaller = Thread.currentThread();
    }

    /** The calls since the last drain, one "name|arg|arg" text each. */
    public static synchronized String[] drain() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static void configure(int left, float width, float height) {
        insetLeft = left;
        adWidth = width;
        adHeight = height;
    }

    public static synchronized boolean lastCallerAlive() {
        return lastCaller != null && lastCaller.isAlive();
    }

    public static synchronized String lastCallerName() {
        return lastCaller == null ? "" : lastCaller.getName();
    }
}
