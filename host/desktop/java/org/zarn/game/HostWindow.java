package org.zarn.game;

import java.awt.Dimension;
import java.awt.GraphicsEnvironment;
import java.awt.Rectangle;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import javax.swing.JDialog;
import javax.swing.SwingUtilities;
import javax.swing.WindowConstants;

/**
 * A small window of the host's own, over the game's window: no frame of the desktop's, the
 * game's look (a PlateView), closed by Escape, Enter or a click. One window per kind; showing
 * it again replaces what it shows.
 */
final class HostWindow {
    private final String name;
    private JDialog dialog;

    /** name: the window's title for the desktop (task lists, window searches). */
    HostWindow(String name) {
        this.name = name;
    }

    /** False when there is no display to show a window on. */
    static boolean canShow() {
        return !GraphicsEnvironment.isHeadless();
    }

    /** Shows the view at the given size over the game window; call on the event thread. */
    void show(PlateView view, Dimension size, Rectangle game) {
        if (dialog == null) {
            dialog = new JDialog((java.awt.Frame) null, name, false);
            dialog.setUndecorated(true);
            dialog.setDefaultCloseOperation(WindowConstants.HIDE_ON_CLOSE);
            HostLook.closeOnKeys(dialog.getRootPane(), this::close);
        }
        for (java.awt.event.MouseListener l : view.getMouseListeners()) view.removeMouseListener(l);
        view.addMouseListener(new MouseAdapter() {
            @Override
            public void mouseClicked(MouseEvent e) {
                close();
            }
        });
        dialog.setContentPane(view);
        dialog.setSize(size);
        HostLook.placeOver(dialog, game);
        dialog.setVisible(true);
        dialog.toFront();
        dialog.requestFocus();
        view.requestFocusInWindow();
    }

    void close() {
        if (dialog != null) dialog.setVisible(false);
    }

    /** Runs on the event thread, later. */
    static void later(Runnable r) {
        SwingUtilities.invokeLater(r);
    }
}
