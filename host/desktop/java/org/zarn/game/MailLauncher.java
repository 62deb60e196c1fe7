package org.zarn.game;

import java.awt.Desktop;
import java.io.File;
import java.net.URI;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;

/**
 * Mail through the desktop's mail handler: xdg-open (started directly, without a shell), or
 * java.awt.Desktop when there is no xdg-open. The contact address is the game's own setting
 * (the one its contact row shows), passed in by the caller. When no mail program opens, the
 * player gets a short notice over the game window in the game's language.
 */
final class MailLauncher {
    private static final String[] CONTACT_SUBJECT = {"Zarn feedback", "Zarn 意見回饋", "Zarn 意见反馈"};
    private static final String[] CONTACT_BODY = {"Hello,\n\n", "你好，\n\n", "你好，\n\n"};
    private static final String[] SHARE_SUBJECT = {"Play Zarn with me", "一起玩 Zarn", "一起玩 Zarn"};
    private static final String[] SHARE_BODY = {
        "Zarn is a climbing card game for one player against three computer seats. Give it a try!",
        "Zarn 是一款爬升類紙牌遊戲：你對三位電腦玩家。來試試吧！",
        "Zarn 是一款爬升类纸牌游戏：你对三位电脑玩家。来试试吧！"};

    static final String[] NO_MAIL_HEADING = {"No mail program", "沒有郵件程式", "没有邮件程序"};
    private static final String[] NO_MAIL = {
        "No mail program could be opened.", "無法開啟郵件程式。", "无法打开邮件程序。"};
    private static final String[] WRITE_TO = {" Write to %s.", "請寫信至 %s。", "请写信至 %s。"};

    /** What is done when no mail program opens; the notice window unless a test sets another. */
    interface Failure {
        void report(String heading, String message, int language, int[] gameWindow);
    }

    static Failure failure = NoticeWindow::show;

    private MailLauncher() {}

    static String contactUri(String address, int language) {
        int l = HostLook.language(language);
        return mailto(address, CONTACT_SUBJECT[l], CONTACT_BODY[l]);
    }

    static String shareUri(int language) {
        int l = HostLook.language(language);
        return mailto("", SHARE_SUBJECT[l], SHARE_BODY[l]);
    }

    /** The notice's text: that no mail program opened, and where to write when there is an address. */
    static String noMailMessage(String address, int language) {
        int l = HostLook.language(language);
        String m = NO_MAIL[l];
        if (address != null && !address.isEmpty()) m += String.format(WRITE_TO[l], address);
        return m;
    }

    static void contact(String address, int language, int[] gameWindow) {
        open(contactUri(address, language), address, language, gameWindow);
    }

    static void share(int language, int[] gameWindow) {
        open(shareUri(language), null, language, gameWindow);
    }

    private static String encode(String s) {
        return URLEncoder.encode(s, StandardCharsets.UTF_8).replace("+", "%20");
    }

    private static String mailto(String to, String subject, String body) {
        return "mailto:" + to + "?subject=" + encode(subject) + "&body=" + encode(body);
    }

    /** Opens the mail handler on its own thread, so the game's frame is not held up. */
    private static void open(String uri, String address, int language, int[] gameWindow) {
        Thread t = new Thread(() -> {
            String why = launch(uri);
            if (why != null) {
                System.err.println("zarn: " + why);
                failure.report(NO_MAIL_HEADING[HostLook.language(language)], noMailMessage(address, language), language,
                               gameWindow);
            }
        }, "zarn-mail");
        t.setDaemon(true);
        t.start();
    }

    /** Null when the mail program was started, else why not. */
    static String launch(String uri) {
        String xdgOpen = findOnPath("xdg-open");
        try {
            if (xdgOpen != null) {
                Process p = new ProcessBuilder(xdgOpen, uri)
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .redirectError(ProcessBuilder.Redirect.DISCARD)
                    .start();
                int code = p.waitFor();
                return code == 0 ? null : "the mail program could not be opened (xdg-open exit " + code + ")";
            }
            if (Desktop.isDesktopSupported() && Desktop.getDesktop().isSupported(Desktop.Action.MAIL)) {
                Desktop.getDesktop().mail(new URI(uri));
                return null;
            }
            return "no mail program found (install xdg-utils)";
        } catch (Exception e) {
            return "the mail program could not be opened: " + e.getMessage();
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
