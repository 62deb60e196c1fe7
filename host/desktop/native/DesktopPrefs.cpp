/*
 * Turns the window size and the full-screen flag into short text lines and back, and moves that
 * text to and from the writable folder. Loading goes through a size-limited read and then the
 * parser; saving formats first, has the old file dealt with, and only then writes. Parser and
 * formatter share one range check, so a size that would be refused on loading is not written
 * either.
 */
#include "DesktopPrefs.h"

#include "DataDir.h"
#include "PlayerFiles.h"
#include "Writer.h"

#include <cstdio>
#include <sstream>

namespace zarn {
namespace desktop {

const char kDesktopPrefsFile[] = "zarn_desktop.prefs";

namespace {

bool ValidSide(long long n)
{
    return n >= kMinWindowSide && n <= kMaxWindowSide;
}

} // namespace

DesktopPrefs ParseDesktopPrefs(const std::string &text)
{
    // Starts from the defaults, so a refused line leaves the value held so far; of two good lines
    // with the same key, the later wins.
    DesktopPrefs prefs;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, extra;
        words >> key;
        if (key == "window") {
            long long w = 0, h = 0;
            // Both sides are taken together or not at all: "window 1280 720 x" and "window 1280
            // 100" change nothing. The range check runs on the wide type, before the narrowing to
            // int.
            if (words >> w >> h && !(words >> extra) && ValidSide(w) && ValidSide(h)) {
                prefs.windowWidth = static_cast<int>(w);
                prefs.windowHeight = static_cast<int>(h);
            }
        } else if (key == "fullscreen") {
            std::string value;
            if (words >> value && !(words >> extra) && (value == "0" || value == "1"))
                prefs.fullscreen = value == "1";
        }
    }
    return prefs;
}

std::string FormatDesktopPrefs(const DesktopPrefs &prefs)
{
    std::string out;
    // The 0×0 that means "none remembered" fails this check, so no window line is written and the
    // next load gives 0 again.
    if (ValidSide(prefs.windowWidth) && ValidSide(prefs.windowHeight))
        out += "window " + std::to_string(prefs.windowWidth) + " " + std::to_string(prefs.windowHeight) + "\n";
    out += std::string("fullscreen ") + (prefs.fullscreen ? "1" : "0") + "\n";
    return out;
}

DesktopPrefs LoadDesktopPrefs()
{
    // A file of more than a few lines is not ours: it is not read, and kept aside before the
    // next save.
    const zarn::PlayerFileRead read = zarn::ReadPlayerFile(kDesktopPrefsFile, kMaxDesktopPrefsBytes);
    if (read.status == zarn::PlayerFileRead::kUnreadable) {
        std::fprintf(stderr, "zarn: %s (the window's defaults are used)\n", read.problem.c_str());
        return DesktopPrefs();
    }
    if (read.status != zarn::PlayerFileRead::kRead)
        return DesktopPrefs();
    return ParseDesktopPrefs(std::string(read.bytes.begin(), read.bytes.end()));
}

bool SaveDesktopPrefs(const DesktopPrefs &prefs, std::string *error)
{
    const std::string text = FormatDesktopPrefs(prefs);
    const std::string path = zarn::WritablePath(kDesktopPrefsFile);
    std::string problem;
    // This must come before the file is opened for writing; when keeping aside fails, the save
    // stops here and the old file is not replaced.
    if (path.empty() || !zarn::KeepAsideBeforeSave(path, &problem)) {
        if (error)
            *error = "cannot save " + (path.empty() ? std::string(kDesktopPrefsFile) : path) +
                     (problem.empty() ? "" : ": " + problem);
        return false;
    }
    CWriter writer;
    // Closing is part of the test: the save counts as done only once Close succeeds as well.
    if (!writer.OpenPath(path) || writer.WriteData(text.data(), text.size()) != 1 || !writer.Close()) {
        if (error)
            *error = writer.Problem().empty() ? "cannot save " + path : writer.Problem();
        return false;
    }
    return true;
}

} // namespace desktop
} // namespace zarn
