// The desktop host's own preferences: the window size and full screen, remembered between
// runs in a small text file beside the saves ("zarn_desktop.prefs"). The game's settings file
// is not touched. A missing or unreadable file, or a bad line, gives the defaults for what it
// held.
#ifndef ZARN_DESKTOP_PREFS_H
#define ZARN_DESKTOP_PREFS_H

#include <cstddef>
#include <string>

namespace zarn {
namespace desktop {

struct DesktopPrefs
{
    int windowWidth = 0; // 0: none remembered
    int windowHeight = 0;
    bool fullscreen = false;
    bool operator==(const DesktopPrefs &o) const
    {
        return windowWidth == o.windowWidth && windowHeight == o.windowHeight && fullscreen == o.fullscreen;
    }
};

extern const char kDesktopPrefsFile[];
// A larger file is not one of ours.
constexpr size_t kMaxDesktopPrefsBytes = 4096;
// Remembered sizes outside this range are ignored.
constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 16384;

// Parses the file's text: lines "window WIDTH HEIGHT" and "fullscreen 0|1"; anything else is
// ignored.
DesktopPrefs ParseDesktopPrefs(const std::string &text);
std::string FormatDesktopPrefs(const DesktopPrefs &prefs);

// From and to the writable folder; saving writes a temporary file and renames it over the
// old one (a file that could not be read is kept aside first). False (with *error) when the
// file could not be written.
DesktopPrefs LoadDesktopPrefs();
bool SaveDesktopPrefs(const DesktopPrefs &prefs, std::string *error);

} // namespace desktop
} // namespace zarn

#endif
