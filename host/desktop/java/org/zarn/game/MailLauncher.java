package org.zarn.game;

import java.awt.Desktop;
import java.io.File;
import java.net.URI;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.util.regex.Pattern;

/**
 * Mail through the desktop's mail handler: xdg-open (started directly, without a shell) or
 * java.awt.Desktop. The contact address is the property zarn.mail, else $ZARN_MAIL, else ours.
 */
final class MailLauncher {
    static final String DEFAULT_ADDRESS = "zarn-feedback@example.org";
    private static final Pattern ADDRESS = Pattern.compile("[A-Za-z0-9._%+-]{1,64}@[A-Za-z0-9-]{1,63}(\\.[A-Za-z0-9-]{1,63})+");

    private static final String[] CONTACT_SUBJECT = {"Zarn feedback", "Zarn 意見回饋", "Zarn 意见反馈"};
    private static final String[] CONTACT_BODY = {"Hello,\n\n", "你好，\n\n", "你好，\n\n"};
    private static final String[] SHARE_SUBJECT = {"Play Zarn with me", "一起玩 Zarn", "一起玩 Zarn"};
    private static final String[] SHARE_BODY = {
        "Zarn is a climbing card game for one player against three computer seats. Give it a try!",
        "Zarn 是一款爬升類紙牌遊戲：你對三位電腦玩家。來試試吧！",
        "Zarn 是一款爬升类纸牌游戏：你对三位电脑玩家。来试试吧！"};

    private MailLauncher() {}

    /** The configured contact address, or ours when the setting is missing or not an address. */
    static String contactAddress() {
        String a = System.getProperty("zarn.mail");
        if (a == null || a.isEmpty()) a = System.getenv("ZARN_MAIL");
        if (a == null || a.isEmpty()) return DEFAULT_ADDRESS;
        if (!ADDRESS.matcher(a).matches()) {
            System.err.println("zarn: the contact address setting is not a mail address; using " + DEFAULT_ADDRESS);
            return DEFAULT_ADDRESS;
        }
        return a;
    }

    static String contactUri(int language) {
        int l = clamp(language);
        return mailto(contactAddress(), CONTACT_SUBJECT[l], CONTACT_BODY[l]);
    }

    static String shareUri(int language) {
        int l = clamp(language);
        return mailto("", SHARE_SUBJECT[l], SHARE_BODY[l]);
    }

    static void contact(int language) {
        open(contactUri(language));
    }

    static void share(int language) {
        open(shareUri(language));
    }

    private static int clamp(int language) {
        return language >= 0 && language <= 2 ? language : 0;
    }

    private static String encode(String s) {
        return URLEncoder.encode(s, StandardCharsets.UTF_8).replace("+", "%20");
    }

    private static String mailto(String to, String subject, String body) {
        return "mailto:" + to + "?subject=" + encode(subject) + "&body=" + encode(body);
    }

    /** Opens the mail handler on its own thread, so the game's frame is not held up. */
    private static void open(String uri) {
        Thread t = new Thread(() -> launch(uri), "zarn-mail");
        t.setDaemon(true);
        t.start();
    }

    private static void launch(String uri) {
        String xdgOpen = findOnPath("xdg-open");
        try {
            if (xdgOpen != null) {
                Process p = new ProcessBuilder(xdgOpen, uri)
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .redirectError(ProcessBuilder.Redirect.INHERIT)
                    .start();
                int code = p.waitFor();
                if (code != 0) System.err.println("zarn: the mail program could not be opened (xdg-open exit " + code + ")");
                return;
            }
            if (Desktop.isDesktopSupported() && Desktop.getDesktop().isSupported(Desktop.Action.MAIL)) {
                Desktop.getDesktop().mail(new URI(uri));
                return;
            }
            System.err.println("zarn: no mail program found (install xdg-utils); write to " + contactAddress());
        } catch (Exception e) {
            System.err.println("zarn: the mail program could not be opened: " + e.getMessage());
        }
    }

    private static String findOnPath(String name) {
        String path = System.getenv("PATH");
        if (path == null) return null;
        for (String dir : path.split(File.pathSeparator)) {
            if (dir.isEmpty()) continue;
            File f = new File(dir, name);
            if (f.isFile() && f.canExecute()) return f.getAbsolutePath();
        }
        return null;
    }
}
