package org.zarn.game;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.function.Consumer;

/**
 * Leaderboards kept on this machine, in "leaderboards.txt" of the game's writable folder:
 * one line per leaderboard, "identifier TAB best TAB last TAB count". The file is read only when
 * it is a regular file of at most MAX_BYTES, line by line (a damaged line costs that board
 * alone); one that cannot be read or holds no readable board is kept aside as
 * "leaderboards.txt.unreadable-DATE-TIME" before the next score replaces it. It is written whole
 * to a temporary file beside it and renamed over it; a link is followed to the regular file it
 * names and kept, and anything else in its place is left alone (the score is not saved).
 */
final class LocalLeaderboards {
    static final String FILE_NAME = "leaderboards.txt";
    /** Five boards take a few hundred bytes: a larger file is not ours. */
    static final long MAX_BYTES = 1 << 20;
    private static final String HEADER = "# zarn local leaderboards: identifier, best, last, scores posted";
    private static final int MAX_LINK_HOPS = 40;
    private static final DateTimeFormatter STAMP = DateTimeFormatter.ofPattern("yyyyMMdd-HHmmss");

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
    /** Told, once, the line of a file kept aside (the game shows its notice). */
    private final Consumer<String> keptAside;
    /** Why the file read last must be kept aside before a write, or null. */
    private String unreadable;
    private final Set<String> printed = new HashSet<>();

    LocalLeaderboards(Path folder) {
        this(folder, line -> System.err.println("zarn: " + line));
    }

    LocalLeaderboards(Path folder, Consumer<String> keptAside) {
        this.file = folder.resolve(FILE_NAME);
        this.keptAside = keptAside;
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
            e.count = e.count == Long.MAX_VALUE ? e.count : e.count + 1;
        }
        return write(entries);
    }

    private void problem(String line) {
        if (printed.add(line)) System.err.println("zarn: " + line);
    }

    /** The file a save replaces: this one, or the final target of its chain of links. */
    private Path target() throws IOException {
        Path current = file;
        for (int hop = 0; hop < MAX_LINK_HOPS; hop++) {
            if (!Files.isSymbolicLink(current)) return current;
            Path next = Files.readSymbolicLink(current);
            current = current.resolveSibling(next);
        }
        throw new IOException("too many levels of symbolic links");
    }

    /** What stands at the path when it is not a regular file (links followed), else null. */
    private static String notRegular(Path p) throws IOException {
        BasicFileAttributes a;
        try {
            a = Files.readAttributes(p, BasicFileAttributes.class);
        } catch (NoSuchFileException e) {
            return null;
        }
        if (a.isRegularFile()) return null;
        return a.isDirectory() ? "a folder" : "not a regular file";
    }

    private Map<String, Entry> read() {
        Map<String, Entry> out = new LinkedHashMap<>();
        unreadable = null;
        byte[] bytes;
        try {
            String what = notRegular(file);
            if (what != null) {
                // A pipe or a device is never opened (it could block); a save leaves it alone.
                problem("cannot read the leaderboards " + file + ": it is " + what);
                return out;
            }
            long size;
            try {
                size = Files.size(file);
            } catch (NoSuchFileException e) {
                return out;
            }
            if (size > MAX_BYTES) {
                unreadable = "it is larger than " + MAX_BYTES + " bytes";
                problem("cannot read the leaderboards " + file + ": " + unreadable);
                return out;
            }
            bytes = readAtMost(file, MAX_BYTES);
        } catch (NoSuchFileException e) {
            return out;
        } catch (IOException e) {
            unreadable = e.getMessage() == null ? e.toString() : e.getClass().getSimpleName() + ": " + e.getMessage();
            problem("cannot read the leaderboards " + file + ": " + unreadable);
            return out;
        }
        int dataLines = 0;
        int start = 0;
        for (int i = 0; i <= bytes.length; i++) {
            if (i < bytes.length && bytes[i] != '\n') continue;
            int from = start;
            int end = i > from && bytes[i - 1] == '\r' ? i - 1 : i;
            start = i + 1;
            if (end == from || bytes[from] == '#') continue; // blank, or a comment whatever its bytes
            dataLines++;
            Entry e = parse(decode(bytes, from, end - from));
            if (e != null) out.put(e.id, e);
        }
        if (dataLines > 0 && out.isEmpty()) {
            unreadable = "no line of it is a leaderboard";
            problem("cannot read the leaderboards " + file + ": " + unreadable);
        }
        return out;
    }

    /** One line as UTF-8, or null when it is not. */
    private static String decode(byte[] bytes, int offset, int length) {
        try {
            return StandardCharsets.UTF_8.newDecoder()
                .onMalformedInput(CodingErrorAction.REPORT)
                .onUnmappableCharacter(CodingErrorAction.REPORT)
                .decode(ByteBuffer.wrap(bytes, offset, length))
                .toString();
        } catch (CharacterCodingException e) {
            return null;
        }
    }

    private static Entry parse(String line) {
        if (line == null) return null;
        String[] f = line.split("\t", -1);
        if (f.length != 4 || !isValidId(f[0])) return null;
        try {
            long count = Long.parseLong(f[3]);
            if (count < 0) return null;
            return new Entry(f[0], Long.parseLong(f[1]), Long.parseLong(f[2]), count);
        } catch (NumberFormatException ignored) {
            return null; // a damaged line is dropped; the others stay
        }
    }

    private static byte[] readAtMost(Path p, long max) throws IOException {
        try (FileChannel ch = FileChannel.open(p, StandardOpenOption.READ)) {
            ByteBuffer buf = ByteBuffer.allocate((int) Math.min(max + 1, Math.max(ch.size() + 1, 1)));
            while (buf.hasRemaining() && ch.read(buf) >= 0) {
                // until the end, or one byte past the limit
            }
            if (buf.position() > max) throw new IOException("it is larger than " + max + " bytes");
            byte[] out = new byte[buf.position()];
            buf.flip();
            buf.get(out);
            return out;
        }
    }

    private boolean write(Map<String, Entry> entries) {
        StringBuilder sb = new StringBuilder(HEADER).append('\n');
        for (Entry e : entries.values()) {
            sb.append(e.id).append('\t').append(e.best).append('\t').append(e.last).append('\t').append(e.count).append('\n');
        }
        Path target;
        Path tmp = null;
        try {
            target = target();
            String what = notRegular(target);
            if (what != null) {
                problem("cannot save the leaderboards to " + file + ": "
                        + (target.equals(file) ? "it" : "its target " + target) + " is " + what + " (left alone)");
                return false;
            }
            if (unreadable != null && Files.exists(target, LinkOption.NOFOLLOW_LINKS)) {
                Path aside = target.resolveSibling(target.getFileName() + ".unreadable-" + LocalDateTime.now().format(STAMP));
                for (int n = 2; Files.exists(aside, LinkOption.NOFOLLOW_LINKS) && n < 100; n++) {
                    aside = target.resolveSibling(target.getFileName() + ".unreadable-" + LocalDateTime.now().format(STAMP) + "-" + n);
                }
                Files.move(target, aside, StandardCopyOption.ATOMIC_MOVE);
                keptAside.accept("\"" + target + "\" could not be read (" + unreadable + "); it is kept as \"" + aside + "\"");
                unreadable = null;
            }
            // The folder is made at the game's start; one removed since is not made again here.
            tmp = Files.createTempFile(target.getParent(), target.getFileName() + ".tmp.", "");
            try (FileChannel ch = FileChannel.open(tmp, StandardOpenOption.WRITE)) {
                ByteBuffer buf = ByteBuffer.wrap(sb.toString().getBytes(StandardCharsets.UTF_8));
                while (buf.hasRemaining()) ch.write(buf);
                ch.force(true);
            }
            try {
                Files.move(tmp, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(tmp, target, StandardCopyOption.REPLACE_EXISTING);
            }
            return true;
        } catch (IOException e) {
            System.err.println("zarn: cannot save the leaderboards to " + file + ": " + e);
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
