package org.zarn.game;

import java.awt.Dimension;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.util.ArrayList;
import java.util.List;

/** The local leaderboards in a window of the game's look, over the game's window. */
final class LeaderboardWindow {
    /** The window's name for the desktop; what it shows is in the player's language. */
    static final String TITLE = "Zarn leaderboards";

    static final String[] HEADING = {"Leaderboards", "排行榜", "排行榜"};
    static final String[][] COLUMNS = {
        {"Leaderboard", "Best", "Last", "Scores"},
        {"排行榜", "最佳", "最近", "次數"},
        {"排行榜", "最佳", "最近", "次数"},
    };
    static final String[] KEPT = {"Kept on this computer", "保存在這台電腦上", "保存在这台电脑上"};
    static final String[] EMPTY = {
        "No scores yet: finish a match to post one.", "還沒有成績：打完一局即可上榜。", "还没有成绩：打完一局即可上榜。"};

    /** The game's leaderboard identifiers and their names in the three languages. */
    private static final String[][] BOARDS = {
        {"zarn.free.wins", "Free mode: matches won", "自由模式：勝局", "自由模式：胜局"},
        {"zarn.free.coins", "Free mode: coins", "自由模式：金幣", "自由模式：金币"},
        {"zarn.chip.base", "Chip mode: chip base reached", "籌碼模式：籌碼底數", "筹码模式：筹码底数"},
        {"zarn.chip.topscore", "Chip mode: most chips", "籌碼模式：最多籌碼", "筹码模式：最多筹码"},
        {"zarn.match.points", "Points in one match", "單局得分", "单局得分"},
    };

    static final int BASE_WIDTH = 640;
    static final int BASE_HEIGHT = 380;

    private static final HostWindow WINDOW = new HostWindow(TITLE);

    private LeaderboardWindow() {}

    /** A readable name for a leaderboard identifier in the language; others show as they are. */
    static String boardName(String id, int language) {
        for (String[] b : BOARDS) {
            if (b[0].equals(id)) return b[1 + HostLook.language(language)];
        }
        return id;
    }

    /** What the window draws: the standings, the asked board marked. */
    static final class View extends PlateView {
        private static final long serialVersionUID = 1L;

        private final List<LocalLeaderboards.Entry> entries;
        private final String selectedId;

        View(List<LocalLeaderboards.Entry> entries, String selectedId, int language, float scale) {
            super(language, scale);
            this.entries = new ArrayList<>(entries);
            this.selectedId = selectedId;
        }

        @Override
        String title() {
            return HEADING[language];
        }

        @Override
        List<String> texts() {
            List<String> out = new ArrayList<>(frameTexts());
            out.add(KEPT[language]);
            if (entries.isEmpty()) {
                out.add(EMPTY[language]);
                return out;
            }
            for (String c : COLUMNS[language]) out.add(c);
            for (LocalLeaderboards.Entry e : entries) {
                out.add(boardName(e.id, language));
                out.add(Long.toString(e.best));
                out.add(Long.toString(e.last));
                out.add(Long.toString(e.count));
            }
            return out;
        }

        @Override
        void paintBody(Graphics2D g, Rectangle area) {
            g.setFont(font(Font.PLAIN, 15));
            g.setColor(HostLook.CREAM);
            float y = area.y + g.getFontMetrics().getAscent();
            HostLook.textCentred(g, KEPT[language], area.x + area.width / 2f, y, area.width);
            y += g.getFontMetrics().getDescent() + 14 * scale;
            if (entries.isEmpty()) {
                g.setFont(font(Font.BOLD, 19));
                g.setColor(HostLook.GOLD_LIGHT);
                float mid = area.y + area.height / 2f;
                for (String line : HostLook.wrap(g, EMPTY[language], area.width)) {
                    HostLook.textCentred(g, line, area.x + area.width / 2f, mid, area.width);
                    mid += g.getFontMetrics().getHeight();
                }
                return;
            }
            // Columns: the name on the left, three numbers right-aligned in equal columns.
            float numberColumn = 92 * scale;
            float[] right = new float[3];
            for (int i = 0; i < 3; i++) right[i] = area.x + area.width - (2 - i) * numberColumn - 8 * scale;
            float nameWidth = right[0] - numberColumn - area.x;
            g.setFont(font(Font.BOLD, 15));
            g.setColor(HostLook.GOLD);
            float rowHeight = Math.min(34 * scale, (area.y + area.height - y) / (entries.size() + 1));
            float base = y + g.getFontMetrics().getAscent();
            String[] cols = COLUMNS[language];
            HostLook.text(g, cols[0], area.x + 8 * scale, base, nameWidth);
            for (int i = 0; i < 3; i++) HostLook.textRight(g, cols[i + 1], right[i], base);
            y += rowHeight;
            for (LocalLeaderboards.Entry e : entries) {
                boolean marked = e.id.equals(selectedId);
                if (marked) {
                    g.setColor(HostLook.SHADE);
                    g.fillRoundRect(area.x, Math.round(y - 4 * scale), area.width, Math.round(rowHeight), Math.round(12 * scale),
                                    Math.round(12 * scale));
                }
                g.setFont(font(Font.BOLD, 18));
                g.setColor(marked ? HostLook.GOLD_LIGHT : HostLook.CREAM);
                float b = y + (rowHeight - 4 * scale + g.getFontMetrics().getAscent() - g.getFontMetrics().getDescent()) / 2f;
                HostLook.text(g, boardName(e.id, language), area.x + 8 * scale, b, nameWidth);
                HostLook.textRight(g, Long.toString(e.best), right[0], b);
                HostLook.textRight(g, Long.toString(e.last), right[1], b);
                HostLook.textRight(g, Long.toString(e.count), right[2], b);
                y += rowHeight;
            }
        }
    }

    static Dimension size(float scale) {
        return HostLook.size(scale, BASE_WIDTH, BASE_HEIGHT);
    }

    /**
     * Shows (or refreshes) the window with the asked leaderboard marked, in the language, over
     * the game window {x, y, width, height} (null: the screen's centre); returns at once.
     */
    static void show(LocalLeaderboards boards, String selectedId, int language, int[] gameWindow) {
        List<LocalLeaderboards.Entry> entries = boards.load();
        if (!HostWindow.canShow()) {
            System.err.println("zarn: no display for the leaderboard window");
            return;
        }
        Rectangle game = HostLook.bounds(gameWindow);
        float scale = HostLook.scale(game);
        HostWindow.later(() -> WINDOW.show(new View(entries, selectedId, language, scale), size(scale), game));
    }
}
