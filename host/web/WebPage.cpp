// What the installable page learns from the game and tells it: whether a match is under way
// (the page keeps the screen awake meanwhile), the language shown (for the page's own notices),
// the tab hidden and shown again (game time stands still meanwhile, as in the background on
// a phone), and for the browser test the frames run and the screen's smallest touch target,
// text and card index.
#include "AppDelegate.h"
#include "PlayPokerView.h"
#include "ScreenFit.h"
#include "ScreenMeasure.h"
#include "UIMainMenu.h"

#include "zge/Application.h"
#include "zge/Director.h"
#include "zge/Scene.h"

#include <emscripten.h>

#include <string>

namespace {

// clang-format off
EM_JS(void, TellPage, (int matchRunning, int language), {
    if (globalThis.zarnApp) zarnApp.setGameState(matchRunning !== 0, language);
});
// A finger is the page's main pointer (a phone, a tablet).
EM_JS(int, PrimaryPointerIsCoarse, (), {
    return globalThis.matchMedia && matchMedia('(pointer: coarse)').matches ? 1 : 0;
});
// clang-format on

int g_matchRunning = -1, g_language = -1;
bool g_hidden = false;
std::string g_measure;

} // namespace

// Before the first screen: on a touched screen every screen keeps a phone's minimum sizes.
void WebPageStart()
{
    zarn::SetTouchScreen(PrimaryPointerIsCoarse() != 0);
}

// Once per pass of the browser's loop: the page hears of a change.
void WebPageTick()
{
    zge::Scene *scene = zge::Director::getInstance()->getRunningScene();
    int running = 0, language = g_language < 0 ? 0 : g_language;
    if (scene) {
        for (zge::Node *child : scene->getChildren()) {
            if (auto *table = dynamic_cast<PlayPokerView *>(child)) {
                const int state = table->getFrameState();
                running = state != PlayPokerView::FRAME_MATCH_OVER ? 1 : 0;
                if (table->getGameData())
                    language = table->getGameData()->getLaguage();
            } else if (auto *menu = dynamic_cast<UIMainMenu *>(child)) {
                language = menu->getLanguage();
            }
        }
    }
    if (running != g_matchRunning || language != g_language) {
        g_matchRunning = running;
        g_language = language;
        TellPage(running, language);
    }
}

extern "C" {

// The tab was hidden (0) or shown again (1): the game stops and goes on as in the background.
EMSCRIPTEN_KEEPALIVE void zarn_web_visible(int visible)
{
    zge::Application *app = zge::Application::getInstance();
    if (!app || g_hidden == (visible == 0))
        return;
    g_hidden = visible == 0;
    if (g_hidden)
        app->applicationDidEnterBackground();
    else
        app->applicationWillEnterForeground();
}

// Frames of game time run so far.
EMSCRIPTEN_KEEPALIVE unsigned zarn_web_game_frames()
{
    return zge::Director::getInstance()->getTotalFrames();
}

// The screen's smallest touch target, text and card index in CSS pixels ("touch 44.0 (...) text
// 12.3 (...) card-index 18.0 (...)"), with the images' text sizes read from `textSizesFile` (a
// file the test writes into the page's file system); empty when that file cannot be read.
EMSCRIPTEN_KEEPALIVE const char *zarn_web_measure(const char *textSizesFile)
{
    zarn_headless::ImageTextSizes sizes;
    if (!textSizesFile || !sizes.load(textSizesFile)) {
        g_measure.clear();
        return g_measure.c_str();
    }
    g_measure = zarn_headless::MeasureLine(zarn_headless::MeasureScreen(sizes));
    return g_measure.c_str();
}

} // extern "C"
