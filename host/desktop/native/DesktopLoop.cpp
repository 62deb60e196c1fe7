#include "DesktopLoop.h"

#include "DataFolderLock.h"
#include "DesktopPrefs.h"
#include "DesktopRenderer.h"
#include "DesktopWindowSize.h"
#include "GameData.h"
#include "GameStart.h"
#include "IdleTrim.h"
#include "PlayPokerView.h"
#include "RecordNotice.h"
#include "RecordSaves.h"
#include "StepReport.h"

#include "zge/Application.h"
#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/FrameLoop.h"
#include "zge/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace zarn {
namespace desktop {
namespace {

const char kHeadlessHint[] = "zarn: to play without a window, use the headless runner zarn_headless "
                             "(cmake --build <build folder> --target zarn_headless; zarn_headless --help)\n";

// A variable set to the empty string counts as unset.
bool EnvSet(const char *name)
{
    const char *v = std::getenv(name);
    return v && *v;
}

// The table of a match in the scene, if any.
PlayPokerView *FindTable(zge::Node *node)
{
    // Depth first, the node before its children; the first table found wins.
    if (!node)
        return nullptr;
    if (auto *table = dynamic_cast<PlayPokerView *>(node))
        return table;
    for (zge::Node *child : node->getChildren())
        if (PlayPokerView *table = FindTable(child))
            return table;
    return nullptr;
}

// The running screen for a slow step: the table's frame state, or the class of the scene's
// first layer.
std::string DescribeScreen(zge::Scene *scene)
{
    if (!scene)
        return "no screen yet";
    if (const PlayPokerView *table = FindTable(scene))
        return "table state " + std::to_string(table->getFrameState());
    if (scene->getChildren().empty())
        return "empty scene";
    zge::Node *first = scene->getChildren().front();
    int status = 0;
    // typeid of the dereferenced node gives its dynamic class. The demangled name is allocated
    // with malloc and so is released with free() once copied; if demangling fails, the raw name is
    // used.
    char *name = abi::__cxa_demangle(typeid(*first).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*first).name();
    std::free(name);
    return out;
}

// ZARN_WORST_FRAMES=N: the slowest steps of each kind named at exit (with --timing).
size_t WorstFramesWanted()
{
    const char *v = std::getenv("ZARN_WORST_FRAMES");
    if (!v || !*v)
        return 0;
    char *end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (*end || n < 0 || n > 1000 || !std::isdigit(static_cast<unsigned char>(v[0]))) {
        std::fprintf(stderr, "zarn: ZARN_WORST_FRAMES wants a count from 0 to 1000, not \"%s\" (ignored)\n", v);
        return 0;
    }
    return size_t(n);
}

// Uses the system clock, not a steady one, because the result is compared with startMillis, a
// wall-clock time since the epoch.
int64_t NowMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The usable area of the first display (without panels and docks); false when unknown. The
// video subsystem stays up for the window (the backend quits SDL at the end).
bool UsableArea(SDL_Rect *area)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    return SDL_GetDisplayUsableBounds(0, area) == 0 && area->w > 0 && area->h > 0;
}

// The window's frame, as the window manager has drawn it; false when there is none or it is not
// known (no window manager, or one that does not say). The window manager tells it a moment
// after the window is shown (2 ms under openbox): the events are read for up to 100 ms (they
// stay queued for the game).
bool FrameOf(SDL_Window *window, WindowBorders *borders)
{
    for (int attempt = 0; window && attempt < 20; ++attempt) {
        SDL_PumpEvents();
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
            return false; // the video driver cannot tell
        if (top > 0 || left > 0 || bottom > 0 || right > 0) {
            *borders = {top, left, bottom, right};
            return true;
        }
        SDL_Delay(5);
    }
    return false;
}

// Once the window is shown and its frame known: the size chosen again with the frame, and the
// framed window centred in the usable area. The notice tells of the size finally used.
void FitFramedWindow(zge::Backend &backend, WindowRequest request, const SDL_Rect &area, WindowSize *size,
                     std::string *notice)
{
    SDL_Window *window = SDL_RenderGetWindow(backend.getSdlRenderer());
    WindowBorders frame;
    if (backend.isFullscreen() || request.usableWidth <= 0 || !FrameOf(window, &frame))
        return;
    request.borders = frame;
    notice->clear();
    const WindowSize framed = ChooseWindowSize(request, notice);
    if (!(framed == *size)) {
        backend.resizeFrame(framed.width, framed.height);
        *size = framed;
    }
    const int x = area.x + frame.left + std::max(0, (area.w - frame.left - frame.right - framed.width) / 2);
    const int y = area.y + frame.top + std::max(0, (area.h - frame.top - frame.bottom - framed.height) / 2);
    SDL_SetWindowPosition(window, x, y);
}

// Remembers the window's size (as a window, also when in full screen) and full screen.
void RememberWindow(zge::Backend &backend, const DesktopPrefs &before)
{
    DesktopPrefs prefs = before;
    const zge::Size windowed = backend.getWindowedSize();
    // A size outside the limits is not stored; the previously remembered one stays, while the full
    // screen choice is still updated.
    if (windowed.width >= kMinWindowSide && windowed.height >= kMinWindowSide && windowed.width <= kMaxWindowSide &&
        windowed.height <= kMaxWindowSide) {
        prefs.windowWidth = static_cast<int>(windowed.width);
        prefs.windowHeight = static_cast<int>(windowed.height);
    }
    prefs.fullscreen = backend.isFullscreen();
    // An unchanged choice causes no write.
    if (prefs == before)
        return;
    std::string error;
    if (!SaveDesktopPrefs(prefs, &error))
        std::fprintf(stderr, "zarn: %s: the window size is not remembered\n", error.c_str());
}

} // namespace

// `why` must not be null; it is written only when the result is false. This reads the environment
// alone, so a display that is named but cannot be opened still passes, and RunDesktop() checks the
// driver again after opening the window.
bool HasDisplay(std::string *why)
{
    const char *driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
        *why = std::string("SDL_VIDEODRIVER=") + driver + " draws to no screen";
        return false;
    }
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    return true;
}

namespace {

// SIGHUP (the terminal closed, a session ending) ends the game as SIGTERM does: SDL turns that
// one into a quit event, so the last saves are waited for and the window's size is remembered.
extern "C" void HangUpAsTerminate(int)
{
    kill(getpid(), SIGTERM); // async-signal-safe; SDL's own handler takes it from there
}

void HangUpLikeTerminate()
{
    struct sigaction hup
    {
    };
    struct sigaction term
    {
    };
    if (sigaction(SIGHUP, nullptr, &hup) != 0 || hup.sa_handler != SIG_DFL || (hup.sa_flags & SA_SIGINFO))
        return;
    if (sigaction(SIGTERM, nullptr, &term) != 0 || (term.sa_flags & SA_SIGINFO) || term.sa_handler == SIG_DFL ||
        term.sa_handler == SIG_IGN)
        return; // nobody turns SIGTERM into a quit (the JVM without -Xrs handles both itself)
    struct sigaction action
    {
    };
    action.sa_handler = HangUpAsTerminate;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

int RunDesktop(const DesktopOptions &options)
{
    // One game per data folder; the lock lives until the process ends.
    static zarn::DataFolderLock lock;
    zge::Director *director = zge::Director::getInstance();
    std::unique_ptr<zge::Backend> backend;
    DesktopPrefs prefs;
    std::string windowError; // the window could not be opened: no display after all

    if (!options.assetsDir.empty())
        zge::FileUtils::getInstance()->addSearchPath(options.assetsDir, true);
    zarn::StartSteps startSteps;
    startSteps.lock = &lock;
    startSteps.canShow = [](std::string *why) {
        std::string missing;
        if (HasDisplay(&missing))
            return true;
        *why = "no display to open the game window on: " + missing + ".";
        return false;
    };
    startSteps.warn = [](const std::string &line) { std::fprintf(stderr, "zarn: %s\n", line.c_str()); };
    startSteps.launch = [&](std::string *why) {
        zge::Application *app = zge::Application::getInstance();
        if (!app) {
            *why = "the application was not created";
            return false;
        }
        if (director->getBackend()) {
            *why = "the game is already running";
            return false;
        }
        app->initSurfaceAttributes();
        prefs = LoadDesktopPrefs();
        WindowRequest request;
        request.width = options.width;
        request.height = options.height;
        request.rememberedWidth = prefs.windowWidth;
        request.rememberedHeight = prefs.windowHeight;
        SDL_Rect area{};
        if (UsableArea(&area)) {
            request.usableWidth = area.w;
            request.usableHeight = area.h;
        }
        std::string notice;
        WindowSize size = ChooseWindowSize(request, &notice);
        zge::BackendOptions backendOptions;
        backendOptions.kind = zge::BackendKind::Window;
        backendOptions.width = std::max(1, size.width);
        backendOptions.height = std::max(1, size.height);
        backendOptions.fullscreen = options.fullscreen < 0 ? prefs.fullscreen : options.fullscreen > 0;
        backendOptions.title = "Zarn";
        ChooseRenderer();
        std::string error;
        backend = zge::createBackend(backendOptions, &error);
        if (!backend) {
            windowError = "cannot open the game window: " + error;
            return false;
        }
        // Without a usable display SDL falls back to drawing nowhere: that is no window either.
        const char *used = SDL_GetCurrentVideoDriver();
        if (used && (std::string(used) == "offscreen" || std::string(used) == "dummy")) {
            backend.reset();
            windowError = std::string("cannot open the game window: no display could be opened (SDL fell back to \"") +
                          used + "\")";
            return false;
        }
        // The frame is known once the window is shown: the size must fit the usable area with it.
        FitFramedWindow(*backend, request, area, &size, &notice);
        if (!notice.empty())
            std::fprintf(stderr, "%s\n", notice.c_str());
        HangUpLikeTerminate();
        if (options.timing)
            std::fprintf(stderr, "zarn: drawn by SDL's %s renderer\n", RendererName(backend->getSdlRenderer()).c_str());
        director->setBackend(backend.get());
        if (!app->applicationDidFinishLaunching()) {
            *why = director->getEndError();
            director->purge();
            return false;
        }
        return true;
    };
    const zarn::StartOutcome start = zarn::StartGame(startSteps);
    switch (start.status) {
    case zarn::StartStatus::kStarted:
        break;
    case zarn::StartStatus::kFolderBusy:
    case zarn::StartStatus::kFolderBlocked: {
        std::fprintf(stderr, "zarn: %s\n", start.line.c_str());
        std::string unused;
        if (HasDisplay(&unused)) {
            // A running game in its player's language; what blocks the lock file by its name.
            const std::string text = start.status == zarn::StartStatus::kFolderBusy
                                         ? zarn::DataFolderLock::BusyText(CGameData().getLaguage())
                                         : start.line;
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Zarn", text.c_str(), nullptr);
        }
        return kExitAlreadyRunning;
    }
    case zarn::StartStatus::kNoScreen:
        std::fprintf(stderr, "zarn: %s\n%s", start.line.c_str(), kHeadlessHint);
        return kExitNoDisplay;
    case zarn::StartStatus::kBrokenAssets:
    case zarn::StartStatus::kNotLaunched:
        if (!windowError.empty()) {
            std::fprintf(stderr, "zarn: %s\n%s", windowError.c_str(), kHeadlessHint);
            return kExitNoDisplay;
        }
        std::fprintf(stderr, "zarn: %s\n", start.line.c_str());
        return kExitFailed;
    }

    // The engine's loop step, called from this thread's blocking loop: it draws only when
    // something changed, and in between the thread sleeps on the window's event queue.
    zge::FrameLoop loop(*backend);
    IdleTrim trim;
    StepReport steps(options.timing ? WorstFramesWanted() : 0);
    if (options.timing)
        loop.setStepObserver([&steps, director](const zge::FrameStep &step) {
            zge::Scene *scene = director->getRunningScene();
            steps.add(step, scene, FindTable(scene) != nullptr, [scene] { return DescribeScreen(scene); });
        });
    bool reported = !options.timing;
    while (loop.tick(zge::FrameLoop::clock())) {
        zarn::DeliverNoticesFromOtherThreads(); // the leaderboards' thread may have kept a file aside
        trim.step(director->getDrawnFrames(), zge::FrameLoop::clock());
        if (!reported && director->getDrawnFrames() > 0) {
            reported = true;
            if (options.startMillis > 0)
                std::fprintf(stderr, "zarn: first frame drawn %lld ms after start\n",
                             static_cast<long long>(NowMillis() - options.startMillis));
        }
        backend->waitEvents(loop.waitTime(zge::FrameLoop::clock()));
    }
    if (options.timing) {
        std::fprintf(stderr, "%s\n", loop.stats().line().c_str());
        for (const std::string &line : steps.lines())
            std::fprintf(stderr, "%s\n", line.c_str());
    }
    zarn::FlushRecordSaves(); // the loop ends however the game was left: the last saves first
    RememberWindow(*backend, prefs);
    // The game ends itself when it cannot go on (an image it needs, a texture, memory).
    const std::string fault = director->getEndError();
    if (!fault.empty())
        std::fprintf(stderr, "zarn: the game cannot go on: %s\n", fault.c_str());
    director->purge();
    backend.reset();
    return fault.empty() ? kExitOk : kExitFailed;
}

} // namespace desktop
} // namespace zarn
