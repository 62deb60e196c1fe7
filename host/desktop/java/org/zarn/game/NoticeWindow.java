package org.zarn.game;

import java.awt.Dimension;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.util.ArrayList;
import java.util.List;

/** A short notice in the game's look over the game's window, for what the host could not do. */
final class NoticeWindow {
    /** The window's name for the desktop. */
    static final String TITLE = "Zarn notice";

    static final int BASE_WIDTH = 520;
    static final int BASE_HEIGHT = 230;

    private static final HostWindow WINDOW = new HostWindow(TITLE);

    private NoticeWindow() {}

    /** What the notice draws: a heading and a message wrapped to the plate. */
    static final class View extends PlateView {
        private static final long serialVersionUID = 1L;

        private final String heading;
        private final String message;

        View(String heading, String message, int language, float scale) {
            super(language, scale);
            this.heading = heading;
            this.message = message;
        }

        @Override
        String title() {
            return heading;
        }

        @Override
        List<String> texts() {
            List<String> out = new ArrayList<>(frameTexts());
            out.add(message);
            return out;
        }

        @Override
        void paintBody(Graphics2D g, Rectangle area) {
            g.setFont(font(Font.BOLD, 18));
            g.setColor(HostLook.CREAM);
            List<String> lines = HostLook.wrap(g, message, area.width);
            float lineHeight = g.getFontMetrics().getHeight();
            float y = area.y + (area.height - lines.size() * lineHeight) / 2f + g.getFontMetrics().getAscent();
            for (String line : lines) {
                HostLook.textCentred(g, line, area.x + area.width / 2f, y, area.width);
                y += lineHeight;
            }
        }
    }

    static Dimension size(float scale) {
        return HostLook.size(scale, BASE_WIDTH, BASE_HEIGHT);
    }

    /** Shows the notice over the game window {x, y, width, height} (null: the screen's centre). */
    static void show(String heading, String message, int language, int[] gameWindow) {
        if (!HostWindow.canShow()) return;
        Rectangle game = HostLook.bounds(gameWindow);
        float scale = HostLook.scale(game);
        HostWindow.later(() -> WINDOW.show(new View(heading, message, language, scale), size(scale), game));
    }
}
