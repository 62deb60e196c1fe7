#include "AlsaQuiet.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace zge {

#ifdef __EMSCRIPTEN__
// The browser has no ALSA.
void quietAlsaErrors() {}
#else
namespace {

// libasound's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char *file, int line, const char *function, int err, const char *fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void silent(const char *, int, const char *, int, const char *, ...) {}

} // namespace

void quietAlsaErrors()
{
    // Loaded here (and kept) so that SDL's own dlopen of the library gets this same instance.
    static void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set)
        set(&silent);
}

#endif

} // namespace zge
