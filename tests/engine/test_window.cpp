// A real SDL window (on the display, or on an Xvfb server started here): draw a frame, read
// it back, and receive a real key press. Skips with the reason when no display can be had.
#include "EngineTestUtil.h"

#include "zge/Application.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zge;

namespace {

bool onPath(const char *tool) {
    std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Starts Xvfb on a free display number; the server is stopped by the destructor.
class Xvfb {
public:
    bool start(std::string *why) {
        if (!onPath("Xvfb")) {
            *why = "no DISPLAY and no Xvfb on PATH";
            return false;
        }
        for (int n = 90; n < 140; ++n) {
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(sock) || std::filesystem::exists(lock)) continue;
            std::string display = ":" + std::to_string(n);
            pid_t pid = fork();
            if (pid == 0) {
                execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                       static_cast<char *>(nullptr));
                _exit(127);
            }
            if (pid < 0) break;
            for (int i = 0; i < 100 && !std::filesystem::exists(sock); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::filesystem::exists(sock)) {
                _pid = pid;
                _display = display;
                return true;
            }
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        *why = "Xvfb did not start";
        return false;
    }
    ~Xvfb() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string &display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

} // namespace

TEST(WindowTest, RealWindowDrawsReadsBackAndReceivesKeys) {
    Xvfb xvfb;
    const char *existing = std::getenv("DISPLAY");
    std::string why;
    if (!existing || !*existing) {
        if (!xvfb.start(&why)) GTEST_SKIP() << why;
        setenv("DISPLAY", xvfb.display().c_str(), 1);
    }
    zge_test::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    BackendOptions o;
    o.kind = BackendKind::Window;
    o.width = 320;
    o.height = 200;
    o.title = "zge-window-test-" + std::to_string(getpid());
    std::string error;
    std::unique_ptr<Backend> backend = createBackend(o, &error);
    if (!backend) GTEST_SKIP() << "no window: " << error;
    Director *d = Director::getInstance();
    d->setBackend(backend.get());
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

    for (int i = 0; i < 5; ++i) Application::iterate(*backend, 1.0f / 60);
    ASSERT_TRUE(d->drawScene());
    SDL_Surface *frame = backend->readFrame();
    ASSERT_NE(frame, nullptr) << SDL_GetError();
    auto px = [&](int x, int y) {
        uint32_t v = static_cast<uint32_t *>(frame->pixels)[y * (frame->pitch / 4) + x];
        return Color4B(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255);
    };
    EXPECT_TRUE(zge_test::near(px(40, 100), {255, 0, 0, 255})) << zge_test::str(px(40, 100));
    EXPECT_TRUE(zge_test::near(px(240, 50), {0, 0, 255, 255})) << "upper right (y up) " << zge_test::str(px(240, 50));
    EXPECT_TRUE(zge_test::near(px(240, 150), {0, 0, 0, 255})) << "lower right is empty " << zge_test::str(px(240, 150));
    SDL_FreeSurface(frame);
    backend->present();

    if (onPath("xdotool")) {
        std::string cmd = "xdotool search --sync --name '" + o.title + "' key Escape BackSpace >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        for (int i = 0; i < 60 && backKeys < 2; ++i) {
            Application::iterate(*backend, 1.0f / 60);
            SDL_Delay(10);
        }
        EXPECT_EQ(backKeys, 2) << "Escape and BackSpace reach the key listener as back keys";
    }
    d->purge();
    backend.reset();
}
