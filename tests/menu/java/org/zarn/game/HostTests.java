package org.zarn.game;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/** Checks of the desktop host's Java side that need no native library. Exit 1 on failure. */
public final class HostTests {
    private static int failures = 0;

    private HostTests() {}

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    public static void main(String[] args) throws Exception {
        options();
        leaderboards();
        mail();
        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("host tests passed");
    }

    private static void options() {
        Object[][] cases = {
            // args, width, height, fullscreen, error expected
            {new String[] {}, 0, 0, false, false},
            {new String[] {"--size", "1920x1080"}, 1920, 1080, false, false},
            {new String[] {"--size=800X600", "--fullscreen"}, 800, 600, true, false},
            {new String[] {"--width", "1024", "--height=768"}, 1024, 768, false, false},
            {new String[] {"--fullscreen", "--windowed"}, 0, 0, false, false},
            {new String[] {"--width", "1000"}, 1000, 0, false, false},
            {new String[] {"--size", "10x10"}, 0, 0, false, true},
            {new String[] {"--size", "800"}, 0, 0, false, true},
            {new String[] {"--width"}, 0, 0, false, true},
            {new String[] {"--width", "abc"}, 0, 0, false, true},
            {new String[] {"--bogus"}, 0, 0, false, true},
        };
        for (Object[] c : cases) {
            String[] a = (String[]) c[0];
            HostOptions o = HostOptions.parse(a);
            String what = "options " + String.join(" ", a);
            if ((Boolean) c[4]) {
                check(o.error != null, what + ": refused");
            } else {
                check(o.error == null, what + ": accepted (" + o.error + ")");
                check(o.width == (Integer) c[1] && o.height == (Integer) c[2], what + ": size " + o.width + "x" + o.height);
                check(o.fullscreen == (Boolean) c[3], what + ": fullscreen");
            }
        }
        check(!HostOptions.parse(new String[] {}).fullscreenGiven, "no full-screen option: the last run's choice holds");
        check(HostOptions.parse(new String[] {"--windowed"}).fullscreenGiven, "--windowed is a choice");
        check(HostOptions.parse(new String[] {"--help"}).help, "--help");
        check(HostOptions.parse(new String[] {"--version"}).version, "--version");
        check(HostOptions.parse(new String[] {"--classic"}).classic, "--classic");
        check(!HostOptions.parse(new String[] {}).classic, "the cues are on by default");
    }

    private static void leaderboards() throws Exception {
        Path dir = Files.createTempDirectory("zarn-lb");
        LocalLeaderboards lb = new LocalLeaderboards(dir);
        check(lb.load().isEmpty(), "no file: no standings");
        check(lb.submit("zarn.match.points", 12), "first score saved");
        check(lb.submit("zarn.match.points", -30), "second score saved");
        check(lb.submit("zarn.free.coins", 5), "another board saved");
        check(!lb.submit("bad\tid", 1), "an identifier with a tab is refused");
        check(!lb.submit("", 1), "an empty identifier is refused");

        List<LocalLeaderboards.Entry> e = new LocalLeaderboards(dir).load();
        check(e.size() == 2, "two boards after reload: " + e.size());
        LocalLeaderboards.Entry points = e.get(0);
        check(points.id.equals("zarn.match.points") && points.best == 12 && points.last == -30 && points.count == 2,
              "best stays the highest, last the newest");

        // A damaged line is dropped, the rest kept and rewritten on the next score.
        Path file = lb.path();
        String text = new String(Files.readAllBytes(file), StandardCharsets.UTF_8) + "zarn.chip.base\tnot-a-number\t1\t1\ngarbage\n";
        Files.write(file, text.getBytes(StandardCharsets.UTF_8));
        check(lb.load().size() == 2, "damaged lines skipped");
        check(lb.submit("zarn.chip.base", 110), "score after damage");
        check(lb.load().size() == 3, "board added after damage");

        try (var listing = Files.list(dir)) {
            check(listing.count() == 1, "no temporary file left beside leaderboards.txt");
        }
    }

    private static void mail() {
        System.setProperty("zarn.mail", "help@zarn.example");
        String uri = MailLauncher.contactUri(0);
        check(uri.startsWith("mailto:help@zarn.example?subject=Zarn%20feedback&body="), "contact uri: " + uri);
        check(MailLauncher.contactUri(2).contains("%E6%84%8F%E8%A7%81"), "simplified Chinese subject encoded");

        // Anything that is not a plain address cannot smuggle headers or arguments in.
        String[] bad = {"a@b.c?bcc=x@y.z", "--help", "a b@c.d", "a@b.c&body=x", "a@b.c\nX: y", "a@localhost"};
        for (String b : bad) {
            System.setProperty("zarn.mail", b);
            check(MailLauncher.contactAddress().equals(MailLauncher.DEFAULT_ADDRESS), "refused address " + b);
        }
        System.clearProperty("zarn.mail");
        String share = MailLauncher.shareUri(1);
        check(share.startsWith("mailto:?subject="), "share has no recipient: " + share);
        check(MailLauncher.contactUri(7).equals(MailLauncher.contactUri(0)), "unknown language falls back to English");
    }
}
