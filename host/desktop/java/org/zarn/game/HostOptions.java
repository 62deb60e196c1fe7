package org.zarn.game;

/** Command-line options of the desktop host. */
final class HostOptions {
    /** Window size asked for; 0 when not given (the game picks it). */
    int width = 0;
    int height = 0;
    boolean fullscreen = false;
    /** Whether --fullscreen or --windowed was given (otherwise the last run's choice holds). */
    boolean fullscreenGiven = false;
    boolean help = false;
    boolean version = false;
    boolean timing = false;
    /** The table without the desktop's extra cues. */
    boolean classic = false;
    /** Why the arguments were refused, or null. */
    String error = null;

    static final String USAGE =
        "Usage: zarn [options]\n"
        + "Plays Zarn in a window.\n"
        + "\n"
        + "  --size WxH        window size in pixels (default: the last size used, else the\n"
        + "                    largest 16:9 size up to 1280x720 that fits the screen)\n"
        + "  --width N         window width\n"
        + "  --height N        window height\n"
        + "  --fullscreen      fill the screen\n"
        + "  --windowed        use a window (default: as the last run; F11 or Alt+Enter switch)\n"
        + "  --timing          print the time from start to the first drawn frame, and at\n"
        + "                    exit the durations of the frame steps (frame-steps: ...)\n"
        + "  --classic         the table without the extra cues (also ZARN_CLASSIC=1)\n"
        + "  --version         print the version and exit\n"
        + "  --help            print this help and exit\n"
        + "\n"
        + "Settings, progress and local leaderboards live in $ZARN_DATA_DIR, else\n"
        + "$XDG_DATA_HOME/zarn/ (default ~/.local/share/zarn/); one game runs per folder\n"
        + "(a second copy exits with status 3).\n"
        + "The contact address of the settings' contact row is $ZARN_MAIL (a plain address).\n"
        + "Without a display, play with the headless runner zarn_headless.\n";

    static final int MIN_SIZE = 320;
    static final int MAX_SIZE = 16384;

    static HostOptions parse(String[] args) {
        HostOptions o = new HostOptions();
        for (int i = 0; i < args.length && o.error == null; i++) {
            String a = args[i];
            switch (a) {
                case "--help": case "-h": o.help = true; break;
                case "--version": o.version = true; break;
                case "--fullscreen": o.fullscreen = true; o.fullscreenGiven = true; break;
                case "--windowed": o.fullscreen = false; o.fullscreenGiven = true; break;
                case "--timing": o.timing = true; break;
                case "--classic": o.classic = true; break;
                case "--width": case "--height": case "--size":
                    if (i + 1 >= args.length) {
                        o.error = a + " needs a value";
                    } else {
                        o.apply(a, args[++i]);
                    }
                    break;
                default:
                    int eq = a.indexOf('=');
                    if (a.startsWith("--") && eq > 0) {
                        String name = a.substring(0, eq);
                        if (name.equals("--width") || name.equals("--height") || name.equals("--size")) {
                            o.apply(name, a.substring(eq + 1));
                            break;
                        }
                    }
                    o.error = "unknown option " + a;
            }
        }
        return o;
    }

    private void apply(String name, String value) {
        if (name.equals("--size")) {
            String[] parts = value.toLowerCase().split("x", -1);
            if (parts.length != 2) {
                error = "--size wants WIDTHxHEIGHT, not " + value;
                return;
            }
            width = number(name, parts[0]);
            height = number(name, parts[1]);
        } else if (name.equals("--width")) {
            width = number(name, value);
        } else {
            height = number(name, value);
        }
    }

    private int number(String name, String value) {
        try {
            // Digits alone: spaces before or after, and a sign, are refused alike.
            if (value.matches("[0-9]+")) {
                int n = Integer.parseInt(value);
                if (n >= MIN_SIZE && n <= MAX_SIZE) return n;
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        if (error == null) error = name + " wants a whole number from " + MIN_SIZE + " to " + MAX_SIZE + ", not " + value;
        return 0;
    }
}
