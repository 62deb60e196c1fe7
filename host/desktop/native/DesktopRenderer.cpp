/*
 * Decides from the device nodes this process can open whether SDL should draw in software, and
 * reports which renderer SDL ended up with. ChooseRenderer touches the hints only when
 * HasGraphicsDevice finds nothing, and it must run before the renderer is created, because SDL
 * reads the driver hint at that point.
 */
#include "DesktopRenderer.h"

#include <SDL.h>

#include <dirent.h>
#include <unistd.h>

namespace zarn {
namespace desktop {
namespace {

bool StartsWith(const std::string &s, const char *prefix)
{
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool CanOpen(const std::string &path)
{
    // Both rights are required, so a node that exists but is closed to this user counts as absent.
    return access(path.c_str(), R_OK | W_OK) == 0;
}

} // namespace

bool HasGraphicsDevice(const std::string &deviceDir)
{
    if (CanOpen(deviceDir + "/nvidiactl"))
        return true;
    const std::string dri = deviceDir + "/dri";
    DIR *dir = opendir(dri.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if ((StartsWith(name, "renderD") || StartsWith(name, "card")) && CanOpen(dri + "/" + name)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

bool ChooseRenderer(const std::string &deviceDir)
{
    if (HasGraphicsDevice(deviceDir))
        return false;
    // At default priority the same variables in the environment win. Without the second hint
    // SDL would make the window's frame buffer a GL texture.
    if (!SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT))
        return false;
    // Reached only when the driver hint was accepted; if the environment names a driver, this hint
    // is left alone too.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return true;
}

std::string RendererName(SDL_Renderer *renderer)
{
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name)
        return "none";
    return info.name;
}

} // namespace desktop
} // namespace zarn
