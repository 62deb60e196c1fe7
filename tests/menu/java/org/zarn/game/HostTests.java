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
        leaderboardFaults();
        scorePoster();
        mail();
        windows();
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
            {new String[] {"--width", " 1000"}, 0, 0, false, true},
            {new String[] {"--width", "1000 "}, 0, 0, false, true},
            {new String[] {"--size", "800x600 "}, 0, 0, false, true},
            {new String[] {"--height=+700"}, 0, 0, false, true},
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

    private static List<String> named(Path dir, String prefix) throws Exception {
        List<String> out = new java.util.ArrayList<>();
        try (var listing = Files.list(dir)) {
            listing.map(p -> p.getFileName().toString()).filter(n -> n.startsWith(prefix)).sorted().forEach(out::add);
        }
        return out;
    }

    private static void mkfifo(Path p) throws Exception {
        Process mk = new ProcessBuilder("mkfifo", p.toString()).inheritIO().start();
        check(mk.waitFor() == 0, "mkfifo " + p);
    }

    // Nothing the player has is lost: a bad byte costs its line alone, a file that cannot be read
    // is kept aside, a link is kept, and a pipe is never opened nor replaced.
    private static void leaderboardFaults() throws Exception {
        byte[] five = ("# zarn local leaderboards\n# a comment with a bad byte \u00ff\n"
                       + "zarn.free.wins\t40\t40\t300\nzarn.free.coins\t5000\t4000\t300\n"
                       + "zarn.chip.base\t60\t60\t2\nzarn.chip.topscore\t900\t800\t2\n"
                       + "zarn.match.points\t30\t-4\t300\n").getBytes(StandardCharsets.UTF_8);
        {
            Path dir = Files.createTempDirectory("zarn-lb-byte");
            byte[] bad = five.clone();
            int at = new String(five, StandardCharsets.ISO_8859_1).indexOf("zarn.chip.base");
            bad[at + 2] = (byte) 0xff; // one non-UTF-8 byte in one line, and the comment's
            int c = new String(five, StandardCharsets.ISO_8859_1).indexOf("bad byte") + 9;
            bad[c] = (byte) 0xfe;
            Files.write(dir.resolve("leaderboards.txt"), bad);
            LocalLeaderboards lb = new LocalLeaderboards(dir);
            check(lb.load().size() == 4, "a bad byte costs its line alone: " + lb.load().size());
            check(lb.submit("zarn.match.points", 12), "a score over a file with a bad byte");
            List<LocalLeaderboards.Entry> e = new LocalLeaderboards(dir).load();
            check(e.size() == 4 && e.get(1).best == 5000 && e.get(1).count == 300 && e.get(2).best == 900,
                  "the other boards kept after the next score");
        }
        {
            Path dir = Files.createTempDirectory("zarn-lb-binary");
            Files.write(dir.resolve("leaderboards.txt"), new byte[] {1, 2, 3, (byte) 0xff, '\n', 9, 9});
            List<String> told = new java.util.ArrayList<>();
            LocalLeaderboards lb = new LocalLeaderboards(dir, told::add);
            check(lb.submit("zarn.free.wins", 1), "a score over a file of no board");
            List<String> kept = named(dir, "leaderboards.txt.unreadable-");
            check(kept.size() == 1, "the unreadable file kept aside: " + kept);
            check(kept.size() == 1 && Files.readAllBytes(dir.resolve(kept.get(0))).length == 7, "its bytes untouched");
            check(told.size() == 1 && told.get(0).contains("it is kept as"), "the player told once: " + told);
            check(lb.submit("zarn.free.wins", 2) && named(dir, "leaderboards.txt.unreadable-").size() == 1, "kept once");
        }
        {
            Path dir = Files.createTempDirectory("zarn-lb-big");
            Path file = dir.resolve("leaderboards.txt");
            try (var ch = java.nio.channels.FileChannel.open(file, java.nio.file.StandardOpenOption.CREATE,
                                                              java.nio.file.StandardOpenOption.WRITE)) {
                ch.write(java.nio.ByteBuffer.wrap(five));
                ch.truncate(3L << 30);
                ch.write(java.nio.ByteBuffer.wrap(new byte[] {'\n'}), (3L << 30) - 1); // sparse: 3 GB that take no room
            }
            LocalLeaderboards lb = new LocalLeaderboards(dir, line -> {});
            long t0 = System.nanoTime();
            check(lb.load().isEmpty(), "a 3 GB file is not read");
            check(System.nanoTime() - t0 < 1_000_000_000L, "and not read slowly");
            check(lb.submit("zarn.free.wins", 1), "a score over an oversized file");
            check(named(dir, "leaderboards.txt.unreadable-").size() == 1, "the oversized file kept aside");
        }
        {
            Path dir = Files.createTempDirectory("zarn-lb-link");
            Path real = Files.createDirectories(dir.resolve("synced")).resolve("boards.txt");
            Files.write(real, five);
            Files.createSymbolicLink(dir.resolve("leaderboards.txt"), Path.of("synced/boards.txt"));
            LocalLeaderboards lb = new LocalLeaderboards(dir);
            check(lb.submit("zarn.chip.base", 70), "a score through a link");
            check(Files.isSymbolicLink(dir.resolve("leaderboards.txt")), "the link is kept");
            check(new String(Files.readAllBytes(real), StandardCharsets.UTF_8).contains("zarn.chip.base\t70\t70\t3"),
                  "its target holds the score");
            check(named(real.getParent(), "boards.txt.tmp").isEmpty(), "no temporary beside the target");
        }
        for (boolean link : new boolean[] {false, true}) {
            Path dir = Files.createTempDirectory("zarn-lb-fifo");
            Path fifo = dir.resolve(link ? "pipe" : "leaderboards.txt");
            mkfifo(fifo);
            if (link) Files.createSymbolicLink(dir.resolve("leaderboards.txt"), fifo);
            LocalLeaderboards lb = new LocalLeaderboards(dir);
            long t0 = System.nanoTime();
            check(lb.load().isEmpty(), "a pipe reads as no standings");
            check(!lb.submit("zarn.free.wins", 1), "a score is not saved over a pipe");
            check(System.nanoTime() - t0 < 2_000_000_000L, "a pipe is never waited on");
            check(Files.isRegularFile(fifo) == false && Files.exists(fifo), "the pipe is left alone");
            if (link) check(Files.isSymbolicLink(dir.resolve("leaderboards.txt")), "the link to the pipe is left alone");
        }
        {
            Path dir = Files.createTempDirectory("zarn-lb-gone");
            LocalLeaderboards lb = new LocalLeaderboards(dir);
            Files.delete(dir);
            check(!lb.submit("zarn.free.wins", 1), "a removed folder is not made again");
            check(!Files.exists(dir), "the folder stays removed");
        }
    }

    // Scores are saved on the poster's thread, in order; the caller never waits for the file.
    private static void scorePoster() throws Exception {
        Path dir = Files.createTempDirectory("zarn-post");
        LocalLeaderboards lb = new LocalLeaderboards(dir);
        java.util.concurrent.CountDownLatch open = new java.util.concurrent.CountDownLatch(1);
        ScorePoster poster = new ScorePoster(() -> {
            try {
                open.await(); // a slow disk
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            return lb;
        });
        long t0 = System.nanoTime();
        poster.post("zarn.match.points", 7);
        poster.post("zarn.match.points", -3);
        poster.post("zarn.free.coins", 40);
        check(System.nanoTime() - t0 < 1_000_000_000L, "posting does not wait for the file");
        check(!poster.awaitPosted(50), "a reader waiting on a stuck disk gives up in time");
        open.countDown();
        check(poster.awaitPosted(10_000), "the posts are saved");
        List<LocalLeaderboards.Entry> e = new LocalLeaderboards(dir).load();
        check(e.size() == 2 && e.get(0).best == 7 && e.get(0).last == -3 && e.get(0).count == 2,
              "posts saved in the order given");
        poster.post("zarn.free.coins", 41);
        check(poster.finish(10_000), "finish saves what is queued");
        check(new LocalLeaderboards(dir).load().get(1).last == 41, "the last post before finish is saved");
        poster.post("zarn.free.coins", 42);
        check(new LocalLeaderboards(dir).load().get(1).last == 42, "a post after finish is saved at once");
        check(poster.awaitPosted(10), "nothing is left to wait for after finish");
    }

    private static void mail() throws Exception {
        String uri = MailLauncher.contactUri("help@zarn.example", 0);
        check(uri.startsWith("mailto:help@zarn.example?subject=Zarn%20feedback&body="), "contact uri: " + uri);
        check(MailLauncher.contactUri("help@zarn.example", 2).contains("%E6%84%8F%E8%A7%81"), "simplified Chinese subject encoded");
        String share = MailLauncher.shareUri(1);
        check(share.startsWith("mailto:?subject="), "share has no recipient: " + share);
        check(MailLauncher.contactUri("a@b.cd", 7).equals(MailLauncher.contactUri("a@b.cd", 0)), "unknown language falls back to English");

        // The notice names the address that was to be mailed, in the player's language.
        String[] expected = {"Write to help@zarn.example.", "請寫信至 help@zarn.example。", "请写信至 help@zarn.example。"};
        for (int l = 0; l < 3; l++) {
            String m = MailLauncher.noMailMessage("help@zarn.example", l);
            check(m.endsWith(expected[l]), "no-mail notice " + l + ": " + m);
        }
        check(!MailLauncher.noMailMessage(null, 0).contains("Write to"), "the share notice names no address");

        // With the fake xdg-open of the test's PATH (it fails), the player is told, once, in
        // the language of the row that was touched.
        String fakeMailLog = System.getenv("ZARN_FAKE_MAIL_LOG");
        if (fakeMailLog != null && !fakeMailLog.isEmpty()) {
            Files.deleteIfExists(Path.of(fakeMailLog));
            java.util.concurrent.BlockingQueue<String[]> told = new java.util.concurrent.LinkedBlockingQueue<>();
            MailLauncher.failure = (heading, message, language, bounds) ->
                told.add(new String[] {heading, message, Integer.toString(language), bounds == null ? "none" : bounds[2] + "x" + bounds[3]});
            MailLauncher.contact("help@zarn.example", 1, new int[] {10, 20, 1280, 720});
            String[] r = told.poll(20, java.util.concurrent.TimeUnit.SECONDS);
            check(r != null, "a failing mail program is reported");
            if (r != null) {
                check(r[0].equals(MailLauncher.NO_MAIL_HEADING[1]) && r[1].endsWith(expected[1]) && r[2].equals("1"),
                      "reported in traditional Chinese: " + String.join(" | ", r));
                check(r[3].equals("1280x720"), "over the game window: " + r[3]);
            }
            String log = new String(Files.readAllBytes(Path.of(fakeMailLog)), StandardCharsets.UTF_8);
            check(log.startsWith("mailto:help@zarn.example?"), "the mailed address is the row's: " + log);
            MailLauncher.share(2, null);
            r = told.poll(20, java.util.concurrent.TimeUnit.SECONDS);
            check(r != null && r[0].equals(MailLauncher.NO_MAIL_HEADING[2]), "a failed share is reported too");
            check(told.poll(1, java.util.concurrent.TimeUnit.SECONDS) == null, "one report per failure");
        }
    }

    /** The host's windows: the player's language, a face that has its glyphs, no file path. */
    private static void windows() throws Exception {
        Path dir = Files.createTempDirectory("zarn-lb-view");
        LocalLeaderboards lb = new LocalLeaderboards(dir);
        lb.submit("zarn.match.points", 47);
        lb.submit("zarn.free.wins", 3);
        lb.submit("some.other.board", 9);
        String[] heading = {"Leaderboards", "排行榜", "排行榜"};
        String[] points = {"Points in one match", "單局得分", "单局得分"};
        for (int l = 0; l < 3; l++) {
            for (boolean empty : new boolean[] {false, true}) {
                String what = "leaderboards, language " + l + (empty ? ", no scores" : "");
                java.util.List<LocalLeaderboards.Entry> entries = empty ? java.util.List.of() : lb.load();
                PlateView v = new LeaderboardWindow.View(entries, "zarn.match.points", l, 1.5f);
                java.util.List<String> texts = v.texts();
                check(texts.get(0).equals(heading[l]), what + ": heading " + texts.get(0));
                check(empty || texts.contains(points[l]), what + ": board names in the language");
                check(empty || texts.contains("some.other.board"), what + ": an unknown board shows its identifier");
                checkView(v, LeaderboardWindow.size(1.5f), what, dir.toString());
            }
        }
        for (int l = 0; l < 3; l++) {
            PlateView v = new NoticeWindow.View(MailLauncher.NO_MAIL_HEADING[l], MailLauncher.noMailMessage("a@b.cd", l), l, 1f);
            checkView(v, NoticeWindow.size(1f), "notice, language " + l, dir.toString());
        }
        check(HostLook.scale(HostLook.bounds(new int[] {0, 0, 1920, 1080})) == 1.5f, "drawn larger over a 1080-line window");
        check(HostLook.bounds(new int[] {0, 0, 0, 0}) == null, "no window: no bounds");
    }

    private static void checkView(PlateView v, java.awt.Dimension size, String what, String path) {
        for (String t : v.texts()) {
            check(!t.contains(path) && !t.contains("/") && !t.contains("leaderboards.txt"), what + ": no path in " + t);
            java.awt.Font f = v.font(java.awt.Font.BOLD, 18);
            check(f.canDisplayUpTo(t) == -1, what + ": the face " + f.getFamily() + " draws " + t);
        }
        // Drawn offscreen: the plate's wood and felt and light text, not an empty image.
        v.setSize(size);
        java.awt.image.BufferedImage img = new java.awt.image.BufferedImage(size.width, size.height, java.awt.image.BufferedImage.TYPE_INT_RGB);
        java.awt.Graphics2D g = img.createGraphics();
        v.paint(g);
        g.dispose();
        java.util.Set<Integer> colours = new java.util.HashSet<>();
        int light = 0;
        for (int y = 0; y < size.height; y += 2) {
            for (int x = 0; x < size.width; x += 2) {
                int p = img.getRGB(x, y) & 0xffffff;
                colours.add(p);
                if (((p >> 16) & 0xff) > 220 && ((p >> 8) & 0xff) > 190) light++;
            }
        }
        check(colours.size() > 50 && light > 100, what + ": drawn (" + colours.size() + " colours, " + light + " light pixels)");
        String out = System.getenv("ZARN_HOST_VIEW_DIR");
        if (out != null && !out.isEmpty()) {
            try {
                javax.imageio.ImageIO.write(img, "png", new java.io.File(out, what.replaceAll("[^a-z0-9]+", "_") + ".png"));
            } catch (java.io.IOException e) {
                check(false, what + ": cannot save the picture: " + e.getMessage());
            }
        }
    }
}
