// How the game window is drawn. With no graphics device this user can open, GL is only the
// driver drawing on the processor (with its code generator and its threads: about 90 MB more at
// 1920x1080, and more processor time); SDL's own software renderer draws the same frames for
// less. With a device, SDL's accelerated renderer is used as before.
#ifndef ZARN_DESKTOP_RENDERER_H
#define ZARN_DESKTOP_RENDERER_H

#include <string>

struct SDL_Renderer;

namespace zarn {
namespace desktop {

// True when the device folder holds a graphics device this user can open for drawing: a DRM
// node (dri/renderD*, dri/card*) or the NVIDIA driver's control device.
bool HasGraphicsDevice(const std::string &deviceDir = "/dev");

// Sets SDL's renderer hints at default priority before the window is made: without a graphics
// device, the software renderer drawing into the window's own frame buffer (no GL at all).
// SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still decide. Returns
// true when it chose the software renderer.
bool ChooseRenderer(const std::string &deviceDir = "/dev");

// The name of the renderer SDL made ("software", "opengl", ...), or "none".
std::string RendererName(SDL_Renderer *renderer);

} // namespace desktop
} // namespace zarn

#endif
