package org.zarn.game;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.GradientPaint;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.RenderingHints;
import java.awt.Window;
import java.awt.event.ActionEvent;
import java.awt.event.KeyEvent;
import java.awt.geom.RoundRectangle2D;
import javax.swing.AbstractAction;
import javax.swing.JComponent;
import javax.swing.JRootPane;
import javax.swing.KeyStroke;

/**
 * The look of the host's own windows (leaderboards, notices): the game's wood, felt and gold,
 * its caption font, laid over the game's window and closed by Escape or Enter.
 */
final class HostLook {
    static final Color WOOD_DARK = new Color(0x3a1d0b);
    static final Color WOOD = new Color(0x6b3a17);
    static final Color FELT_DARK = new Color(0x0b4a2e);
    static final Color FELT = new Color(0x136b42);
    static final Color GOLD = new Color(0xd8a73a);
    static final Color GOLD_LIGHT = new Color(0xf6dc8c);
    static final Color CREAM = new Color(0xfff3d6);
    static final Color SHADE = new Color(0, 0, 0, 90);

    /** The game's caption faces: Noto Sans CJK, traditional or simplified by language. */
    static final String[] FAMILY = {"Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK SC"};

    /** Sizes below are for a 720-line game window; larger windows scale them. */
    static final int BASE_LINES = 720;

    private HostLook() {}

    static int language(int language) {
        return language >= 0 && language <= 2 ? language : 0;
    }

    /** The caption face of the language, or the logical sans-serif face when it is missing. */
    static Font font(int language, int style, float size) {
        Font f = new Font(FAMILY[language(language)], style, 1);
        if (!f.getFamily().equals(FAMILY[language(language)])) f = new Font(Font.SANS_SERIF, style, 1);
        return f.deriveFont(style, size);
    }

    /** The game window's bounds {x, y, width, height}, or null when unknown. */
    static Rectangle bounds(int[] gameWindow) {
        if (gameWindow == null || gameWindow.length != 4 || gameWindow[2] <= 0 || gameWindow[3] <= 0) return null;
        return new Rectangle(gameWindow[0], gameWindow[1], gameWindow[2], gameWindow[3]);
    }

    /** How much larger than at 720 lines to draw: the game window's height decides. */
    static float scale(Rectangle game) {
        if (game == null) return 1f;
        return Math.max(0.8f, Math.min(3f, game.height / (float) BASE_LINES));
    }

    static Dimension size(float scale, int baseWidth, int baseHeight) {
        return new Dimension(Math.round(baseWidth * scale), Math.round(baseHeight * scale));
    }

    /** Centres the window over the game's window (over the screen when it is unknown). */
    static void placeOver(Window w, Rectangle game) {
        if (game == null) {
            w.setLocationRelativeTo(null);
            return;
        }
        w.setLocation(game.x + (game.width - w.getWidth()) / 2, game.y + (game.height - w.getHeight()) / 2);
    }

    /** Escape and Enter (also the keypad's) run the action while the window has the focus. */
    static void closeOnKeys(JRootPane root, Runnable close) {
        String key = "zarn.close";
        for (int code : new int[] {KeyEvent.VK_ESCAPE, KeyEvent.VK_ENTER}) {
            root.getInputMap(JComponent.WHEN_IN_FOCUSED_WINDOW).put(KeyStroke.getKeyStroke(code, 0), key);
        }
        root.getActionMap().put(key, new AbstractAction() {
            private static final long serialVersionUID = 1L;

            @Override
            public void actionPerformed(ActionEvent e) {
                close.run();
            }
        });
    }

    static Graphics2D smooth(Graphics g) {
        Graphics2D g2 = (Graphics2D) g.create();
        g2.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g2.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g2.setRenderingHint(RenderingHints.KEY_FRACTIONALMETRICS, RenderingHints.VALUE_FRACTIONALMETRICS_ON);
        g2.setRenderingHint(RenderingHints.KEY_RENDERING, RenderingHints.VALUE_RENDER_QUALITY);
        return g2;
    }

    /**
     * A wooden plate with a gold rim round a felt field, filling w x h; returns the felt field.
     * Its corners are transparent when the window supports it, dark wood otherwise.
     */
    static Rectangle paintPlate(Graphics2D g, int w, int h, float scale) {
        float rim = 14 * scale;
        float r = 26 * scale;
        g.setColor(WOOD_DARK);
        g.fillRect(0, 0, w, h);
        g.setPaint(new GradientPaint(0, 0, WOOD, 0, h, WOOD_DARK));
        g.fill(new RoundRectangle2D.Float(0, 0, w, h, r, r));
        g.setStroke(new BasicStroke(3 * scale));
        g.setColor(GOLD);
        g.draw(new RoundRectangle2D.Float(1.5f * scale, 1.5f * scale, w - 3 * scale, h - 3 * scale, r, r));
        int fx = Math.round(rim), fy = Math.round(rim);
        int fw = w - 2 * fx, fh = h - 2 * fy;
        g.setPaint(new GradientPaint(0, fy, FELT, 0, fy + fh, FELT_DARK));
        g.fill(new RoundRectangle2D.Float(fx, fy, fw, fh, r * 0.6f, r * 0.6f));
        g.setStroke(new BasicStroke(2 * scale));
        g.setColor(GOLD);
        g.draw(new RoundRectangle2D.Float(fx, fy, fw, fh, r * 0.6f, r * 0.6f));
        return new Rectangle(fx, fy, fw, fh);
    }

    /** Text whose left end is at x on the base line y; cut with an ellipsis to fit maxWidth. */
    static void text(Graphics2D g, String s, float x, float y, float maxWidth) {
        g.drawString(fit(g, s, maxWidth), x, y);
    }

    static void textRight(Graphics2D g, String s, float right, float y) {
        g.drawString(s, right - g.getFontMetrics().stringWidth(s), y);
    }

    static void textCentred(Graphics2D g, String s, float cx, float y, float maxWidth) {
        String t = fit(g, s, maxWidth);
        g.drawString(t, cx - g.getFontMetrics().stringWidth(t) / 2f, y);
    }

    static String fit(Graphics2D g, String s, float maxWidth) {
        if (g.getFontMetrics().stringWidth(s) <= maxWidth) return s;
        String dots = "…";
        int n = s.length();
        while (n > 0 && g.getFontMetrics().stringWidth(s.substring(0, n) + dots) > maxWidth) n--;
        return s.substring(0, n) + dots;
    }

    /** Lines of text wrapped to maxWidth: at spaces for Latin text, anywhere for Chinese. */
    static java.util.List<String> wrap(Graphics2D g, String s, float maxWidth) {
        java.util.List<String> lines = new java.util.ArrayList<>();
        StringBuilder line = new StringBuilder();
        int lastBreak = -1;
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            line.append(c);
            if (c == ' ' || Character.UnicodeScript.of(c) == Character.UnicodeScript.HAN) lastBreak = line.length();
            if (g.getFontMetrics().stringWidth(line.toString()) > maxWidth && line.length() > 1) {
                int cut = lastBreak > 0 && lastBreak < line.length() ? lastBreak : line.length() - 1;
                lines.add(line.substring(0, cut).trim());
                String rest = line.substring(cut);
                line.setLength(0);
                line.append(rest);
                lastBreak = -1;
            }
        }
        if (line.length() > 0) lines.add(line.toString().trim());
        return lines;
    }
}
