// The desktop host's choice of renderer: SDL's software renderer where no graphics device can be
// opened, SDL's default elsewhere, and the environment's choice over both.
#include "DesktopRenderer.h"

#include "TempDataDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace zarn::desktop;

namespace {

// A device folder holding the given entries ("dri/" a folder, others empty files).
void MakeEntries(const std::string &root, const std::vector<std::string> &entries)
{
    for (const std::string &e : entries) {
        const std::string path = root + e;
        if (!e.empty() && e.back() == '/') {
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
        } else {
            std::FILE *f = std::fopen(path.c_str(), "w");
            ASSERT_NE(f, nullptr) << path;
            std::fclose(f);
        }
    }
}

std::string Hint(const char *name)
{
    const char *v = SDL_GetHint(name);
    return v ? v : "(unset)";
}

} // namespace

TEST(DesktopRenderer, AGraphicsDeviceIsADrmNodeOrTheNvidiaControlDevice)
{
    struct Case
    {
        std::vector<std::string> entries;
        bool device;
    } cases[] = {
        {{}, false},                        // no dri folder (a container, a virtual X server)
        {{"dri/"}, false},                  // an empty one
        {{"dri/", "dri/by-path/"}, false},  // only links' folders
        {{"dri/", "dri/renderD128"}, true}, // a render node
        {{"dri/", "dri/card0"}, true},      // a primary node only
        {{"nvidiactl"}, true},              // the NVIDIA driver
        {{"null", "zero", "fb0"}, false},   // other devices
    };
    for (const Case &c : cases) {
        zarn_test::TempDataDir dir;
        MakeEntries(dir.path(), c.entries);
        std::string list;
        for (const std::string &e : c.entries)
            list += e + " ";
        EXPECT_EQ(HasGraphicsDevice(dir.path()), c.device) << "entries: " << list;
    }
}

TEST(DesktopRenderer, WithoutADeviceTheSoftwareRendererDrawsIntoTheWindowItself)
{
    SDL_ResetHints();
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    zarn_test::TempDataDir none;
    EXPECT_TRUE(ChooseRenderer(none.path()));
    EXPECT_EQ(Hint(SDL_HINT_RENDER_DRIVER), "software");
    EXPECT_EQ(Hint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    SDL_ResetHints();

    zarn_test::TempDataDir gpu;
    MakeEntries(gpu.path(), {"dri/", "dri/renderD128"});
    EXPECT_FALSE(ChooseRenderer(gpu.path()));
    EXPECT_EQ(Hint(SDL_HINT_RENDER_DRIVER), "(unset)");
    EXPECT_EQ(Hint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "(unset)");
}

TEST(DesktopRenderer, TheEnvironmentsChoiceWins)
{
    SDL_ResetHints();
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    zarn_test::TempDataDir none;
    EXPECT_FALSE(ChooseRenderer(none.path()));
    EXPECT_EQ(Hint(SDL_HINT_RENDER_DRIVER), "opengl");
    EXPECT_EQ(Hint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "(unset)");
    unsetenv("SDL_RENDER_DRIVER");
    SDL_ResetHints();
}

TEST(DesktopRenderer, TheRendererIsNamed)
{
    EXPECT_EQ(RendererName(nullptr), "none");
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer *renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    EXPECT_EQ(RendererName(renderer), "software");
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
