// A real SDL window (on the display, or on an Xvfb server started here): draw a frame, read
// it back, receive a real key press, and a click that gives the window the focus. Skips with
// the reason when no display can be had.
#include "EngineTestUtil.h"

#include "zge/Action.h"
#include "zge/Application.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"
#include "zge/Texture.h"
#include "zge/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zge;

namespace {

bool onPath(const char *tool)
{
    std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Starts Xvfb on a display number it picks itself (-displayfd: no race with parallel tests);
// the server is stopped by the destructor.
class Xvfb
{
public:
    bool start(std::string *why)
    {
        if (!onPath("Xvfb")) {
            *why = "no DISPLAY and no Xvfb on PATH";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            *why = "pipe failed";
            return false;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            *why = "fork failed";
            return false;
        }
        _pid = pid;
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c; // written once the server is ready
        close(fds[0]);
        if (number.empty()) {
            *why = "Xvfb did not start";
            return false;
        }
        _display = ":" + number;
        return true;
    }
    ~Xvfb()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
            unsetenv("DISPLAY"); // set by haveDisplay for this server only
        }
    }
    const std::string &display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

// A process started here and stopped by the destructor.
class Child
{
public:
    bool start(const char *program)
    {
        _pid = fork();
        if (_pid == 0) {
            execlp(program, program, static_cast<char *>(nullptr));
            _exit(127);
        }
        return _pid > 0;
    }
    ~Child()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }

private:
    pid_t _pid = -1;
};

// Generous deadline for anything a window test waits on (a loaded machine, sanitizers); the
// waits of one test stay within ctest's 120 s.
constexpr auto kDeadline = std::chrono::seconds(25);

// Runs frames until `done` holds or the deadline passes; true when it held.
bool pumpUntil(Backend &backend, const std::function<bool()> &done)
{
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Application::iterate(backend, 1.0f / 60);
        SDL_Delay(10);
    }
    return true;
}

// True once a window manager has announced itself on the root window.
bool windowManagerRunning()
{
    return std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'") == 0;
}

// Starts openbox in `wm` and waits until it has announced itself; false when it does not.
bool startWindowManager(Child &wm)
{
    if (!wm.start("openbox"))
        return false;
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!windowManagerRunning() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return windowManagerRunning();
}

// True while the window named `title` is viewable (mapped, not minimised).
bool windowViewable(const std::string &title)
{
    std::string cmd = "xwininfo -name '" + title + "' 2>/dev/null | grep -q IsViewable";
    return std::system(cmd.c_str()) == 0;
}

class LifecycleApp : public Application
{
public:
    int background = 0, foreground = 0;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
};

} // namespace

// A real window on the X11 driver, on the display in DISPLAY or on an Xvfb started here. A test
// calls haveDisplay() (then, if it needs one, starts the window manager) and openWindow(); both
// give the reason to skip when they fail. The director is purged and the window closed after it.
class WindowTest : public ::testing::Test
{
protected:
    bool haveDisplay()
    {
        const char *existing = std::getenv("DISPLAY");
        if (existing && *existing)
            return true;
        if (!m_xvfb.start(&m_skip))
            return false;
        setenv("DISPLAY", m_xvfb.display().c_str(), 1);
        return true;
    }
    // A w × h window titled "zge-NAME-PID", made the director's backend.
    bool openWindow(int w, int h, const std::string &name)
    {
        m_title = "zge-" + name + "-" + std::to_string(getpid());
        BackendOptions o;
        o.kind = BackendKind::Window;
        o.width = w;
        o.height = h;
        o.title = m_title;
        m_backend = createBackend(o, &m_skip);
        if (!m_backend) {
            m_skip = "no window: " + m_skip;
            return false;
        }
        Director::getInstance()->setBackend(m_backend.get());
        return true;
    }
    void TearDown() override
    {
        if (m_backend)
            Director::getInstance()->purge();
        m_backend.reset();
    }

    zge_test::ScopedEnv m_driver{"SDL_VIDEODRIVER", "x11"};
    Xvfb m_xvfb;
    std::string m_skip;
    std::string m_title;
    std::unique_ptr<Backend> m_backend;
};

TEST_F(WindowTest, RealWindowDrawsReadsBackAndReceivesKeys)
{
    if (!haveDisplay())
        GTEST_SKIP() << m_skip;
    if (!openWindow(320, 200, "window-test"))
        GTEST_SKIP() << m_skip;
    Director *d = Director::getInstance();
    d->setView(View::create("GameScene"));
    EXPECT_EQ(d->getVisibleSize(), Size(320, 200));

    Scene *scene = Scene::create();
    ColorLayer *left = ColorLayer::create({255, 0, 0, 255}, 160, 200);
    ColorLayer *right = ColorLayer::create({0, 0, 255, 255}, 160, 100);
    right->setPosition(160, 100);
    scene->addChild(left);
    scene->addChild(right);
    int backKeys = 0;
    auto *keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode k, Event *) { backKeys += isBackKey(k) ? 1 : 0; };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    d->runWithScene(scene);

    for (int i = 0; i < 5; ++i)
        Application::iterate(*m_backend, 1.0f / 60);
    ASSERT_TRUE(d->drawScene());
    SDL_Surface *frame = m_backend->readFrame();
    ASSERT_NE(frame, nullptr) << SDL_GetError();
    auto px = [&](int x, int y) {
        uint32_t v = static_cast<uint32_t *>(frame->pixels)[y * (frame->pitch / 4) + x];
        return Color4B(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255);
    };
    EXPECT_TRUE(zge_test::near(px(40, 100), {255, 0, 0, 255})) << zge_test::str(px(40, 100));
    EXPECT_TRUE(zge_test::near(px(240, 50), {0, 0, 255, 255})) << "upper right (y up) " << zge_test::str(px(240, 50));
    EXPECT_TRUE(zge_test::near(px(240, 150), {0, 0, 0, 255})) << "lower right is empty " << zge_test::str(px(240, 150));
    SDL_FreeSurface(frame);
    m_backend->present();

    if (onPath("xdotool")) {
        std::string cmd = "xdotool search --sync --name '" + m_title + "' key Escape BackSpace >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        pumpUntil(*m_backend, [&] { return backKeys >= 2; });
        EXPECT_EQ(backKeys, 2) << "Escape and BackSpace reach the key listener as back keys";
    }
}

TEST_F(WindowTest, MinimiseAndRestoreAreTheApplicationsBackgroundAndForeground)
{
    if (!onPath("openbox") || !onPath("xdotool") || !onPath("xprop") || !onPath("xwininfo"))
        GTEST_SKIP() << "needs openbox, xdotool, xprop and xwininfo";
    if (!haveDisplay())
        GTEST_SKIP() << m_skip;
    Child wm; // minimising needs a window manager
    ASSERT_TRUE(startWindowManager(wm)) << "openbox did not start";
    if (!openWindow(200, 120, "lifecycle-test"))
        GTEST_SKIP() << m_skip;
    LifecycleApp app;
    // Start-up shows, hides and shows the window again: no background.
    ASSERT_TRUE(pumpUntil(*m_backend, [&] { return windowViewable(m_title); })) << "the window never became viewable";
    for (int i = 0; i < 30; ++i) {
        Application::iterate(*m_backend, 1.0f / 60);
        SDL_Delay(10);
    }
    EXPECT_EQ(app.background, 0);
    std::string minimise = "xdotool search --sync --name '" + m_title + "' windowminimize >/dev/null 2>&1";
    ASSERT_EQ(std::system(minimise.c_str()), 0);
    EXPECT_TRUE(pumpUntil(*m_backend, [&] { return app.background > 0; })) << "no background event after minimising";
    EXPECT_EQ(app.background, 1);
    std::string restore = "xdotool search --sync --name '" + m_title + "' windowactivate >/dev/null 2>&1";
    ASSERT_EQ(std::system(restore.c_str()), 0);
    EXPECT_TRUE(pumpUntil(*m_backend, [&] { return app.foreground > 0; })) << "no foreground event after restoring";
    EXPECT_EQ(app.foreground, 1);
    EXPECT_EQ(app.background, 1);
}

// End to end in a real window: the events of a window hidden and shown again (expose, shown, the
// pointer leaving) lead to a new frame; which event does it is checked offscreen (test_frame_loop).
TEST_F(WindowTest, AWindowShownAgainIsDrawnAgainWhileNothingChanges)
{
    if (!onPath("xdotool"))
        GTEST_SKIP() << "needs xdotool";
    if (!haveDisplay())
        GTEST_SKIP() << m_skip;
    if (!openWindow(160, 100, "redraw-test"))
        GTEST_SKIP() << m_skip;
    Director *d = Director::getInstance();
    d->setView(View::create("GameScene"));
    Scene *scene = Scene::create();
    scene->addChild(ColorLayer::create({0, 120, 0, 255}, 160, 100));
    d->runWithScene(scene);
    ASSERT_TRUE(pumpUntil(*m_backend, [&] { return windowViewable(m_title); }));
    // The start-up's events settle: then 30 frames in a row draw nothing.
    unsigned quiet = 0, seen = d->getDrawnFrames();
    EXPECT_TRUE(pumpUntil(*m_backend, [&] {
        quiet = d->getDrawnFrames() == seen ? quiet + 1 : 0;
        seen = d->getDrawnFrames();
        return quiet >= 30;
    })) << "a scene that does not change is not drawn again";
    EXPECT_GE(seen, 1u);
    const std::string hideShow =
        "xdotool search --sync --name '" + m_title + "' windowunmap --sync windowmap --sync >/dev/null 2>&1";
    ASSERT_EQ(std::system(hideShow.c_str()), 0);
    EXPECT_TRUE(pumpUntil(*m_backend, [&] { return d->getDrawnFrames() > seen; }))
        << "the window shown and exposed again is drawn again";
}

// Under a window manager that focuses on click: a click on the game window while another window
// has the focus reaches the game (the press comes with the focus, so it must not be dropped).
TEST_F(WindowTest, AClickThatGivesTheWindowTheFocusReachesTheGame)
{
    if (!onPath("openbox") || !onPath("xdotool") || !onPath("xprop") || !onPath("xwininfo"))
        GTEST_SKIP() << "needs openbox, xdotool, xprop and xwininfo";
    if (!haveDisplay())
        GTEST_SKIP() << m_skip;
    Child wm;
    ASSERT_TRUE(startWindowManager(wm)) << "openbox did not start";
    if (!openWindow(200, 120, "focus-click-test"))
        GTEST_SKIP() << m_skip;
    Director *d = Director::getInstance();
    d->setView(View::create("GameScene"));
    Scene *scene = Scene::create();
    scene->addChild(ColorLayer::create({0, 0, 120, 255}, 200, 120));
    int began = 0, ended = 0;
    auto *touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch *, Event *) { return ++began > 0; };
    touches->onTouchEnded = [&](Touch *, Event *) { ++ended; };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    d->runWithScene(scene);
    ASSERT_TRUE(pumpUntil(*m_backend, [&] { return windowViewable(m_title); }));

    // Another window (as the host's own windows are) takes the focus.
    const std::string otherTitle = m_title + "-other";
    SDL_Window *other = SDL_CreateWindow(otherTitle.c_str(), 0, 0, 80, 60, SDL_WINDOW_SHOWN);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    const std::string activate =
        "xdotool search --sync --name '" + otherTitle + "' windowactivate --sync >/dev/null 2>&1";
    ASSERT_EQ(std::system(activate.c_str()), 0);
    ASSERT_TRUE(pumpUntil(*m_backend, [&] { return SDL_GetKeyboardFocus() == other; }))
        << "the other window has the focus";

    // One click, press and release sent together, on the game window's far corner.
    const std::string click =
        "xdotool search --sync --name '^" + m_title + "$' mousemove --window %1 190 110 click 1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    EXPECT_TRUE(pumpUntil(*m_backend, [&] { return ended > 0; })) << "the click was dropped";
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    SDL_DestroyWindow(other);
}

// A window's frame draws shrunk images from area-filtered copies. Prepared ahead, the copy is
// made without drawing anything, kept while the image waits to be shown, and the image is then
// drawn from it without its file being read again; preparations asked for later run one a
// frame, and a new scene drops those still waiting.
TEST_F(WindowTest, ImagesPreparedAheadAreDrawnFromTheCopyMadeBefore)
{
    if (!haveDisplay())
        GTEST_SKIP() << m_skip;
    zge_test::TempDir assets;
    ASSERT_TRUE(zge_test::writeQuadrantsPng(assets.file("big.png"), 300, 180, {255, 0, 0, 255}, {0, 255, 0, 255},
                                            {0, 0, 255, 128}, {255, 255, 0, 0}));
    zge_test::ScopedAssetDir assetDir(assets.path());
    // SDL's software renderer: the engine writes the window's frame itself (as without a GPU).
    zge_test::ScopedEnv software{"SDL_RENDER_DRIVER", "software"};
    zge_test::ScopedEnv noGl{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    if (!openWindow(320, 200, "prepare-test"))
        GTEST_SKIP() << m_skip;
    Director *d = Director::getInstance();
    if (!m_backend->getDirectTarget())
        GTEST_SKIP() << "SDL's software renderer cannot be drawn directly here";
    d->setView(View::create("GameScene"));
    Scene *scene = Scene::create();
    // Something moves: every frame is drawn, as at a busy table.
    ColorLayer *moving = ColorLayer::create({0, 120, 0, 255}, 40, 40);
    moving->runAction(MoveTo::create(1.0e6f, {1.0e6f, 0}));
    scene->addChild(moving);
    d->runWithScene(scene);
    auto runFrames = [&](unsigned n) { // drawn frames
        const unsigned until = d->getDrawnFrames() + n;
        return pumpUntil(*m_backend, [&] { return d->getDrawnFrames() >= until; });
    };
    ASSERT_TRUE(runFrames(2));

    Sprite *card = Sprite::create("big.png");
    ASSERT_NE(card, nullptr);
    card->retain(); // until shown
    Texture *t = card->getTexture();
    card->setScale(1.0f / 3); // 100 x 60 on the window
    card->setPosition(160, 100);
    const unsigned drawnBefore = d->getDrawnFrames();
    d->prepareDrawing(card, scene->getNodeToWorldTransform());
    EXPECT_EQ(d->getDrawnFrames(), drawnBefore) << "preparing draws no frame";
    EXPECT_EQ(t->heldBytes(), size_t(300 * 180 + 100 * 60) * 4) << "the image and its 100 x 60 copy";

    ASSERT_TRUE(runFrames(200)); // longer than an unused copy is kept (120)
    EXPECT_FALSE(t->holdsPixels()) << "the full-size pixels go: only the much smaller copy is wanted";
    EXPECT_EQ(t->heldBytes(), size_t(100 * 60) * 4) << "the prepared copy stays while the image waits";

    scene->addChild(card);
    card->release();
    ASSERT_TRUE(runFrames(3));
    EXPECT_FALSE(t->holdsPixels()) << "drawn from the prepared copy: the file is not read again";
    EXPECT_EQ(t->heldBytes(), size_t(100 * 60) * 4);

    // Shown at full size too, the image keeps its pixels, and a copy prepared at another size
    // still waits for its first draw however long that takes.
    Sprite *whole = Sprite::create("big.png"), *half = Sprite::create("big.png");
    ASSERT_TRUE(whole && half);
    half->retain();
    whole->setPosition(160, 100);
    scene->addChild(whole);
    half->setScale(0.5f); // 150 x 90
    d->prepareDrawing(half, scene->getNodeToWorldTransform());
    ASSERT_TRUE(runFrames(200));
    EXPECT_EQ(t->heldBytes(), size_t(300 * 180 + 100 * 60 + 150 * 90) * 4)
        << "the image drawn as it is, the shown copy and the prepared one";
    half->release();

    // Later: one a frame.
    Sprite *a = Sprite::create("big.png"), *b = Sprite::create("big.png");
    ASSERT_TRUE(a && b);
    a->setScale(0.25f); // 75 x 45
    b->setScale(0.2f);  // 60 x 36
    d->prepareDrawingSoon(a, scene->getNodeToWorldTransform());
    d->prepareDrawingSoon(b, scene->getNodeToWorldTransform());
    EXPECT_EQ(d->pendingPreparations(), 2u);
    EXPECT_TRUE(pumpUntil(*m_backend, [&] { return d->pendingPreparations() == 0; }));
    EXPECT_EQ(t->heldBytes(), size_t(300 * 180 + 100 * 60 + 150 * 90 + 75 * 45 + 60 * 36) * 4) << "both copies made";

    Sprite *c = Sprite::create("big.png");
    ASSERT_NE(c, nullptr);
    c->setScale(0.15f);
    d->prepareDrawingSoon(c, scene->getNodeToWorldTransform());
    d->replaceScene(Scene::create());
    ASSERT_TRUE(pumpUntil(*m_backend, [&] { return d->getRunningScene() != scene; }));
    EXPECT_EQ(d->pendingPreparations(), 0u) << "a new scene drops the old one's preparations";
}
