// Static calls into the Java host activity: banner ad, leaderboards, mail, safe-area inset.
// Without a Java host, or when the host lacks a method, a call does nothing and the float
// operations return 0.
#ifndef ZARN_ADMOB_HELPER_H
#define ZARN_ADMOB_HELPER_H

#include <string>

// Slash-separated class path of the host activity.
extern std::string AppActivityClassName;

class AdmobHelper
{
public:
    AdmobHelper() = delete;

    static float deviceSafeAreaInsetsLeft();
    static float deviceSafeAreaInsetsRight();
    static float deviceSafeAreaInsetsBottom();

    static void signInLeadBoard();
    static void submitScore(const char *leaderboardId, int score);
    static void showLeaderboard(const char *leaderboardId);

    static void contactMeWithMail(int language);
    static void shareWithFriendsByMail(int language);

    static void showAd();
    static void hideAd();
    static float getAdViewWidth();
    static float getAdViewHeight();
};

#endif
