// The desktop host's frame loop: opens the window, launches the application created at
// library load and runs it until the director ends or the window closes.
#ifndef ZARN_DESKTOP_LOOP_H
#define ZARN_DESKTOP_LOOP_H

#include <cstdint>
#include <string>

namespace zarn {
namespace desktop {

struct DesktopOptions
{
    // Asked for on the command line; 0 (or -1 for full screen): not given, the remembered
    // choice or the default holds.
    int width = 0;
    int height = 0;
    int fullscreen = -1;
    // Folder of the packaged files (searched first); "" keeps the engine's folders.
    std::string assetsDir;
    // Wall-clock start of the process in ms since the epoch (0: unknown); with `timing` the
    // time to the first drawn frame is printed.
    int64_t startMillis = 0;
    bool timing = false;
};

// Exit codes of the host.
enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitNoDisplay = 2, kExitAlreadyRunning = 3 };

// True when a window can be shown at all (a display is named and SDL is not told to draw
// nowhere); otherwise *why says what is missing.
bool HasDisplay(std::string *why);

// Runs the game; returns an ExitCode. Every failure is a message on stderr.
int RunDesktop(const DesktopOptions &options);

} // namespace desktop
} // namespace zarn

#endif
