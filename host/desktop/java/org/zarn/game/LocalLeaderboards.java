package org.zarn.game;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Leaderboards kept on this machine, in "leaderboards.txt" of the game's writable folder:
 * one line per leaderboard, "identifier TAB best TAB last TAB count". The file is written
 * whole to a temporary file and renamed over the old one.
 */
final class LocalLeaderboards {
    static final String FILE_NAME = "leaderboards.txt";
    private static final String HEADER = "# zarn local leaderboards: identifier, best, last, scores posted";

    /** One leaderboard's standing. */
    static final class Entry {
        final String id;
        long best;
        long last;
        long count;

        Entry(String id, long best, long last, long count) {
            this.id = id;
            this.best = best;
            this.last = last;
            this.count = count;
        }
    }

    private final Path file;

    LocalLeaderboards(Path folder) {
        this.file = folder.resolve(FILE_NAME);
    }

    Path path() {
        return file;
    }

    /** Identifiers are printable text without tabs or line breaks. */
    static boolean isValidId(String id) {
        if (id == null || id.isEmpty() || id.length() > 127) return false;
        for (int i = 0; i < id.length(); i++) {
            if (Character.isISOControl(id.charAt(i))) return false;
        }
        return true;
    }

    /** The standings in file order; unreadable lines are skipped, a missing file is empty. */
    synchronized List<Entry> load() {
        return new ArrayList<>(read().values());
    }

    /** Posts a score: the last value becomes it, the best is the highest seen. */
    synchronized boolean submit(String id, int score) {
        if (!isValidId(id)) {
            System.err.println("zarn: leaderboard score ignored: bad identifier");
            return false;
        }
        Map<String, Entry> entries = read();
        Entry e = entries.get(id);
        if (e == null) {
            entries.put(id, new Entry(id, score, score, 1));
        } else {
            e.best = Math.max(e.best, score);
            e.last = score;
            e.count++;
        }
        return write(entries);
    }

    private Map<String, Entry> read() {
        Map<String, Entry> out = new LinkedHashMap<>();
        List<String> lines;
        try {
            lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        } catch (IOException e) {
            return out;
        }
        for (String line : lines) {
            if (line.isEmpty() || line.startsWith("#")) continue;
            String[] f = line.split("\t", -1);
            if (f.length != 4 || !isValidId(f[0])) continue;
            try {
                out.put(f[0], new Entry(f[0], Long.parseLong(f[1]), Long.parseLong(f[2]), Long.parseLong(f[3])));
            } catch (NumberFormatException ignored) {
                // a damaged line is dropped; the others stay
            }
        }
        return out;
    }

    private boolean write(Map<String, Entry> entries) {
        StringBuilder sb = new StringBuilder(HEADER).append('\n');
        for (Entry e : entries.values()) {
            sb.append(e.id).append('\t').append(e.best).append('\t').append(e.last).append('\t').append(e.count).append('\n');
        }
        Path tmp = null;
        try {
            Files.createDirectories(file.getParent());
            tmp = Files.createTempFile(file.getParent(), FILE_NAME, ".tmp");
            Files.write(tmp, sb.toString().getBytes(StandardCharsets.UTF_8));
            try {
                Files.move(tmp, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(tmp, file, StandardCopyOption.REPLACE_EXISTING);
            }
            return true;
        } catch (IOException e) {
            System.err.println("zarn: cannot save the leaderboards to " + file + ": " + e.getMessage());
            if (tmp != null) {
                try {
                    Files.deleteIfExists(tmp);
                } catch (IOException ignored) {
                    // nothing more to do
                }
            }
            return false;
        }
    }
}
