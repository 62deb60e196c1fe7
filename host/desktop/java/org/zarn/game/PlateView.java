package org.zarn.game;

import java.awt.Font;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import javax.swing.JComponent;

/**
 * What the host's windows draw: a wooden plate in the game's look with a title at the top, a
 * body drawn by the subclass, and at the bottom how to close it, all in the player's language.
 */
abstract class PlateView extends JComponent {
    private static final long serialVersionUID = 1L;

    static final String[] CLOSE_HINT = {"Esc or Enter to close", "按 Esc 或 Enter 關閉", "按 Esc 或 Enter 关闭"};

    final int language;
    final float scale;

    PlateView(int language, float scale) {
        this.language = HostLook.language(language);
        this.scale = scale;
        setOpaque(true);
    }

    abstract String title();

    /** Draws the body into the area between the title and the hint. */
    abstract void paintBody(Graphics2D g, Rectangle area);

    /** Every text the window shows, for checks. */
    abstract java.util.List<String> texts();

    java.util.List<String> frameTexts() {
        return java.util.List.of(title(), CLOSE_HINT[language]);
    }

    Font font(int style, float size) {
        return HostLook.font(language, style, size * scale);
    }

    @Override
    protected void paintComponent(Graphics g0) {
        Graphics2D g = HostLook.smooth(g0);
        try {
            Rectangle felt = HostLook.paintPlate(g, getWidth(), getHeight(), scale);
            float pad = 18 * scale;
            g.setFont(font(Font.BOLD, 26));
            g.setColor(HostLook.GOLD_LIGHT);
            float titleBase = felt.y + pad + g.getFontMetrics().getAscent();
            HostLook.textCentred(g, title(), felt.x + felt.width / 2f, titleBase, felt.width - 2 * pad);
            float ruleY = titleBase + g.getFontMetrics().getDescent() + 6 * scale;
            g.setColor(HostLook.GOLD);
            g.fillRect(Math.round(felt.x + pad), Math.round(ruleY), Math.round(felt.width - 2 * pad), Math.max(1, Math.round(2 * scale)));

            g.setFont(font(Font.PLAIN, 14));
            g.setColor(HostLook.GOLD_LIGHT);
            float hintBase = felt.y + felt.height - pad * 0.8f - g.getFontMetrics().getDescent();
            HostLook.textCentred(g, CLOSE_HINT[language], felt.x + felt.width / 2f, hintBase, felt.width - 2 * pad);
            float hintTop = hintBase - g.getFontMetrics().getAscent() - 8 * scale;

            int top = Math.round(ruleY + 12 * scale);
            Rectangle body = new Rectangle(Math.round(felt.x + pad), top, Math.round(felt.width - 2 * pad), Math.round(hintTop) - top);
            paintBody(g, body);
        } finally {
            g.dispose();
        }
    }
}
