package org.zarn.game;

import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.Font;
import java.awt.GraphicsEnvironment;
import java.util.List;
import javax.swing.BorderFactory;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JScrollPane;
import javax.swing.JTable;
import javax.swing.SwingUtilities;
import javax.swing.WindowConstants;
import javax.swing.table.DefaultTableModel;

/** The local leaderboards in a window of their own, beside the game's window. */
final class LeaderboardWindow {
    static final String TITLE = "Zarn leaderboards";

    private static JFrame frame;

    private LeaderboardWindow() {}

    /** A readable name for the game's leaderboard identifiers; others show as they are. */
    static String title(String id) {
        switch (id) {
            case "zarn.free.wins": return "Free mode: matches won";
            case "zarn.free.coins": return "Free mode: coins";
            case "zarn.chip.base": return "Chip mode: chip base reached";
            case "zarn.chip.topscore": return "Chip mode: most chips";
            case "zarn.match.points": return "Points in one match";
            default: return id;
        }
    }

    /** Shows (or refreshes) the window with the asked leaderboard selected; returns at once. */
    static void show(LocalLeaderboards boards, String selectedId) {
        List<LocalLeaderboards.Entry> entries = boards.load();
        if (GraphicsEnvironment.isHeadless()) {
            System.err.println("zarn: no display for the leaderboard window; the scores are in " + boards.path());
            return;
        }
        SwingUtilities.invokeLater(() -> build(entries, selectedId, boards));
    }

    private static void build(List<LocalLeaderboards.Entry> entries, String selectedId, LocalLeaderboards boards) {
        if (frame == null) {
            frame = new JFrame(TITLE);
            frame.setDefaultCloseOperation(WindowConstants.HIDE_ON_CLOSE);
        }
        DefaultTableModel model = new DefaultTableModel(new Object[] {"Leaderboard", "Best", "Last", "Scores"}, 0) {
            private static final long serialVersionUID = 1L;

            @Override
            public boolean isCellEditable(int row, int column) {
                return false;
            }
        };
        int selected = -1;
        for (LocalLeaderboards.Entry e : entries) {
            if (e.id.equals(selectedId)) selected = model.getRowCount();
            model.addRow(new Object[] {title(e.id), e.best, e.last, e.count});
        }
        JTable table = new JTable(model);
        table.setRowHeight(28);
        table.setFont(table.getFont().deriveFont(16f));
        table.getTableHeader().setFont(table.getFont().deriveFont(Font.BOLD, 16f));
        table.getColumnModel().getColumn(0).setPreferredWidth(300);
        if (selected >= 0) table.setRowSelectionInterval(selected, selected);

        String heading = entries.isEmpty()
            ? "No scores yet: finish a match to post one."
            : "Leaderboards on this machine";
        JLabel label = new JLabel(heading);
        label.setFont(label.getFont().deriveFont(Font.BOLD, 18f));
        label.setBorder(BorderFactory.createEmptyBorder(10, 12, 10, 12));
        JLabel where = new JLabel("Kept in " + boards.path());
        where.setForeground(Color.DARK_GRAY);
        where.setBorder(BorderFactory.createEmptyBorder(6, 12, 8, 12));

        frame.getContentPane().removeAll();
        frame.getContentPane().add(label, BorderLayout.NORTH);
        frame.getContentPane().add(new JScrollPane(table), BorderLayout.CENTER);
        frame.getContentPane().add(where, BorderLayout.SOUTH);
        frame.setSize(680, 300);
        frame.setLocationByPlatform(true);
        frame.setVisible(true);
        frame.toFront();
    }
}
