package org.zarn.game;

import java.lang.management.ManagementFactory;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The desktop host: loads the game's native library, creates the application and runs it in a
 * window on a thread of its own. Its static methods are the host services the game calls
 * through its bridge: local leaderboards, mail, no banner and no screen insets.
 */
public final class AppActivity {
    /** Stack of the game thread; the rules' searches recurse. */
    static final long GAME_STACK_BYTES = 256L << 20;
    static final int EXIT_USAGE = 64;

    /** Longest wait at exit for scores still being saved. */
    static final long POSTS_AT_EXIT_MILLIS = 10_000;
    /** Longest wait, before the leaderboards are shown, for the scores posted before. */
    static final long POSTS_BEFORE_SHOW_MILLIS = 2_000;

    private static LocalLeaderboards leaderboards;
    private static final ScorePoster POSTER = new ScorePoster(AppActivity::leaderboards);

    private AppActivity() {}

    static native void nativeCreateApplication();

    /** width, height 0: not given; fullscreen -1: not given, 0: windowed, 1: full screen. */
    static native int nativeRun(int width, int height, int fullscreen, String assetsDir, long startMillis, boolean timing);

    static native String nativeWritablePath();

    static native void nativeSetClassicMode(boolean classic);

    /** The player's language as the settings hold it: 0 English, 1 traditional, 2 simplified Chinese. */
    static native int nativeLanguage();

    /** The game window's {x, y, width, height} on the screen, or null when there is none. */
    static native int[] nativeWindowBounds();

    /** The contact address: the one the settings' contact row shows. */
    static native String nativeContactAddress();

    /** A leaderboards file kept aside: the game prints the line and tells the player (any thread). */
    static native void nativeReportKeptAside(String line);

    public static void main(String[] args) throws InterruptedException {
        long start = ManagementFactory.getRuntimeMXBean().getStartTime();
        HostOptions options = HostOptions.parse(args);
        if (options.error != null) {
            System.err.println("zarn: " + options.error + " (see zarn --help)");
            System.exit(EXIT_USAGE);
        }
        if (options.help) {
            System.out.print(HostOptions.USAGE);
            return;
        }
        if (options.version) {
            System.out.println("zarn " + BuildInfo.VERSION);
            return;
        }

        String library = System.getProperty("zarn.library");
        try {
            if (library != null && !library.isEmpty()) {
                System.load(Paths.get(library).toAbsolutePath().toString());
            } else {
                System.loadLibrary("zarn");
            }
        } catch (UnsatisfiedLinkError e) {
            System.err.println("zarn: cannot load the game library: " + e.getMessage());
            System.exit(1);
        }

        if (options.classic) {
            nativeSetClassicMode(true);
        }
        nativeCreateApplication();
        POSTER.start();
        String assets = System.getProperty("zarn.assets", "");
        int[] code = {1};
        Thread game = new Thread(null, () -> {
            int fullscreen = options.fullscreenGiven ? (options.fullscreen ? 1 : 0) : -1;
            code[0] = nativeRun(options.width, options.height, fullscreen, assets, start, options.timing);
        }, "zarn-game", GAME_STACK_BYTES);
        game.start();
        game.join();
        if (!POSTER.finish(POSTS_AT_EXIT_MILLIS)) {
            System.err.println("zarn: the leaderboards were still being saved after " + POSTS_AT_EXIT_MILLIS / 1000
                               + " s; the last scores may be missing");
        }
        System.exit(code[0]);
    }

    private static synchronized LocalLeaderboards leaderboards() {
        if (leaderboards == null) {
            Path dir = Paths.get(nativeWritablePath());
            leaderboards = new LocalLeaderboards(dir, AppActivity::nativeReportKeptAside);
        }
        return leaderboards;
    }

    // ---- host services, called from the game thread through the bridge -------------------

    public static int getInsetLeft() {
        return 0;
    }

    public static void signInLeadBoard() {
        // The local leaderboards need no sign-in.
    }

    public static void submitScore(String id, int score) {
        POSTER.post(id, score);
    }

    public static void showLeaderboard(String id) {
        POSTER.awaitPosted(POSTS_BEFORE_SHOW_MILLIS);
        LeaderboardWindow.show(leaderboards(), id, nativeLanguage(), nativeWindowBounds());
    }

    public static void contactMeWithMail(int language) {
        MailLauncher.contact(nativeContactAddress(), language, nativeWindowBounds());
    }

    public static void shareWithFriendsByMail(int language) {
        MailLauncher.share(language, nativeWindowBounds());
    }

    public static void showAd(String adUnit) {
        // No banner on the desktop.
    }

    public static void hideAd() {
        // No banner on the desktop.
    }

    public static float getAdViewWidth() {
        return 0f;
    }

    public static float getAdViewHeight() {
        return 0f;
    }
}
