// The browser host: the page's files hold the assets and the bundled font; the records live in
// /data, a folder kept in the browser's IndexedDB. The frame loop runs from the browser's
// animation frames.
#include "AppDelegate.h"
#include "DataFolderLock.h"
#include "GameData.h"
#include "GameStart.h"
#include "RecordNotice.h"
#include "Writer.h"

#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/FrameLoop.h"
#include "zge/LabelFont.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" void zarn_web_keep();
void WebPageStart(); // WebPage.cpp
void WebPageTick();

namespace {

// clang-format off
EM_JS(void, FlushData, (), {
    if (globalThis.zarnWeb) zarnWeb.flush();
});
// clang-format on

AppDelegate *g_app = nullptr;
std::unique_ptr<zge::Backend> g_backend;
std::unique_ptr<zge::FrameLoop> g_loop;
std::string g_statsLine;
std::string g_startError;
std::string g_busyText;
int g_width = 0;
int g_height = 0;

bool g_sleeping = false;

// One pass of the browser's loop: the game frames due by now, drawn only if anything changed.
// While nothing is scheduled for a while the loop runs from a timer instead of every animation
// frame, so an idle page costs nothing; input wakes it at once (zarn_web_wake).
void Frame()
{
    zarn::DeliverNoticesFromOtherThreads();
    if (!g_loop->tick(zge::FrameLoop::clock())) {
        emscripten_cancel_main_loop();
        zge::Director::getInstance()->purge();
        g_loop.reset();
        g_backend.reset();
        return;
    }
    WebPageTick();
    const double wait = g_loop->waitTime(zge::FrameLoop::clock());
    const bool sleep = wait > 0.05;
    if (sleep)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, int(wait * 1000.0));
    else if (g_sleeping)
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    g_sleeping = sleep;
}

} // namespace

extern "C" {

// Called by the page once /data is loaded from IndexedDB; width and height are the canvas's
// size in CSS pixels. Returns 0 when the game runs.
EMSCRIPTEN_KEEPALIVE int zarn_web_start(int width, int height)
{
    if (g_backend)
        return 0;
    zge::FileUtils::getInstance()->addSearchPath("/assets/", true);
    zge::FontFace face;
    face.file = "/fonts/zarn-serif.otf";
    face.family = "Noto Serif CJK SC";
    zge::LabelFonts::instance().addBundledFace("", "", face);

    g_app = new AppDelegate();
    // The start every host makes; the page holds its origin's lock before it calls this.
    zarn::StartSteps steps;
    steps.warn = [](const std::string &line) { std::fprintf(stderr, "zarn: %s\n", line.c_str()); };
    steps.openScreen = [](std::string *why) {
        g_app->initSurfaceAttributes();
        zge::BackendOptions options;
        options.kind = zge::BackendKind::Window;
        options.width = std::max(1, g_width);
        options.height = std::max(1, g_height);
        options.title = "Zarn";
        // The canvas follows the page's size; a high-density screen draws at its full density.
        options.resizable = true;
        std::string error;
        g_backend = zge::createBackend(options, &error);
        if (!g_backend) {
            *why = "cannot open the canvas: " + error;
            return false;
        }
        zge::Director::getInstance()->setBackend(g_backend.get());
        return true;
    };
    g_width = width;
    g_height = height;
    const zarn::StartOutcome start = zarn::StartGame(steps);
    if (start.status != zarn::StartStatus::kStarted) {
        g_startError = start.line;
        std::fprintf(stderr, "zarn: %s\n", start.line.c_str());
        return 1;
    }
    g_loop = std::make_unique<zge::FrameLoop>(*g_backend);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

// Why zarn_web_start failed, in one line ("" when it did not).
EMSCRIPTEN_KEEPALIVE const char *zarn_web_start_error()
{
    return g_startError.c_str();
}

// What a second tab of the same origin shows, in the language the settings hold.
EMSCRIPTEN_KEEPALIVE const char *zarn_web_busy_text()
{
    g_busyText = zarn::DataFolderLock::BusyText(CGameData().getLaguage());
    return g_busyText.c_str();
}

// The page kept its unreadable leaderboards aside: the line and the game's notice.
EMSCRIPTEN_KEEPALIVE void zarn_web_kept_aside(const char *line)
{
    zarn::ReportKeptAsideFromAnyThread(line ? line : "");
}

// Input or a change of the page arrived: back to running every animation frame. The timer the
// loop sleeps on is dropped too (a new timing alone applies only after it fires, up to a second
// later): the next animation frame takes the input.
EMSCRIPTEN_KEEPALIVE void zarn_web_wake()
{
    if (g_loop && g_sleeping) {
        g_sleeping = false;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        emscripten_pause_main_loop();
        emscripten_resume_main_loop();
    }
}

// Frames drawn so far (a frame in which nothing changed is not drawn).
EMSCRIPTEN_KEEPALIVE unsigned zarn_web_frames_drawn()
{
    return zge::Director::getInstance()->getDrawnFrames();
}

// "frame-steps: n N p50 X p99 Y max Z ms" over the passes of the frame loop so far.
EMSCRIPTEN_KEEPALIVE const char *zarn_web_frame_stats()
{
    g_statsLine = g_loop ? g_loop->stats().line() : std::string();
    return g_statsLine.c_str();
}

} // extern "C"

int main()
{
    zarn_web_keep();
    setenv("ZARN_DATA_DIR", "/data/", 1);
    CWriter::SetSavedListener(FlushData);
    WebPageStart();
    // The page mounts /data and calls zarn_web_start when it is ready.
    return 0;
}
