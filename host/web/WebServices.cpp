// The host services of the page: leaderboards kept in the browser's local storage and shown
// in a panel of the page, contact and share as mailto: links, no banner, no screen insets.
// The page's script (zarn-web.js, loaded by index.html) defines the zarnWeb object these calls
// reach; nothing it throws passes into the game.
#include "AdmobHelper.h"
#include "GameData.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, WebSubmitScore, (const char *id, int score), {
    try { if (globalThis.zarnWeb) zarnWeb.submitScore(UTF8ToString(id), score); }
    catch (e) { console.error('zarn: the score was not kept: ' + e); }
});
EM_JS(void, WebShowLeaderboard, (const char *id, int language), {
    try { if (globalThis.zarnWeb) zarnWeb.showLeaderboards(UTF8ToString(id), language); }
    catch (e) { console.error('zarn: the leaderboards cannot be shown: ' + e); }
});
EM_JS(void, WebMail, (int share, int language), {
    try { if (globalThis.zarnWeb) zarnWeb.mail(share !== 0, language); }
    catch (e) { console.error('zarn: no mail link: ' + e); }
});
// clang-format on

} // namespace

float AdmobHelper::deviceSafeAreaInsetsLeft()
{
    return 0.0f;
}

float AdmobHelper::deviceSafeAreaInsetsRight()
{
    return 0.0f;
}

float AdmobHelper::deviceSafeAreaInsetsBottom()
{
    return 0.0f;
}

void AdmobHelper::signInLeadBoard() {}

void AdmobHelper::submitScore(const char *leaderboardId, int score)
{
    if (leaderboardId)
        WebSubmitScore(leaderboardId, score);
}

void AdmobHelper::showLeaderboard(const char *leaderboardId)
{
    WebShowLeaderboard(leaderboardId ? leaderboardId : "", CGameData().getLaguage());
}

void AdmobHelper::contactMeWithMail(int language)
{
    WebMail(0, language);
}

void AdmobHelper::shareWithFriendsByMail(int language)
{
    WebMail(1, language);
}

void AdmobHelper::showAd() {}

void AdmobHelper::hideAd() {}

float AdmobHelper::getAdViewWidth()
{
    return 0.0f;
}

float AdmobHelper::getAdViewHeight()
{
    return 0.0f;
}
