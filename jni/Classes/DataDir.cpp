/*
 * Chooses the writable folder from the environment or the account's home, creates it when needed
 * and builds record file paths inside it. WritablePath() calls WritableDirectory(), which takes
 * its candidate from ChooseDirectory() and looks at the held flag to decide whether a missing
 * folder may be made. The choice is made anew on each call, with no path kept between calls.
 */
#include "DataDir.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace zarn {
namespace {

std::atomic<bool> s_held{false};

std::string EnvValue(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeDirectory()
{
    std::string home = EnvValue("HOME");
    if (!home.empty())
        return home;
    const passwd *pw = getpwuid(getuid());
    return (pw && pw->pw_dir) ? std::string(pw->pw_dir) : std::string();
}

std::string ChooseDirectory(std::string *problem)
{
    std::string dir = EnvValue("ZARN_DATA_DIR");
    // Taken as given, even when relative, and without the "zarn" subfolder that the other choices
    // add.
    if (!dir.empty())
        return dir;
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    dir = EnvValue("XDG_DATA_HOME");
    if (!dir.empty() && dir[0] == '/')
        return dir + "/zarn";
    std::string home = HomeDirectory();
    if (home.empty()) {
        if (problem)
            *problem = "no data folder: HOME is not set and the account has no home folder (set ZARN_DATA_DIR)";
        return std::string();
    }
    return home + "/.local/share/zarn";
}

} // namespace

void SetDataFolderHeld(bool held)
{
    s_held = held;
}

bool DataFolderHeld()
{
    return s_held;
}

std::string WritableDirectory(std::string *problem)
{
    std::string dir = ChooseDirectory(problem);
    if (dir.empty())
        return dir;
    std::error_code ec;
    std::error_code isDir;
    if (s_held && !std::filesystem::exists(dir, isDir)) {
        if (dir.back() != '/')
            dir += '/';
        return dir; // removed while held: its files are missing, its saves retake the lock first
    }
    std::filesystem::create_directories(dir, ec);
    // The folder's presence decides, not ec. The message uses ec only when nothing stands at the
    // path; a file in the folder's place gives "it is not a folder".
    if (!std::filesystem::is_directory(dir, isDir)) {
        if (problem)
            *problem = "cannot create the data folder \"" + dir + "\": " +
                       (ec && !std::filesystem::exists(dir, isDir) ? ec.message() : std::string("it is not a folder"));
        return std::string();
    }
    if (dir.back() != '/')
        dir += '/';
    return dir;
}

std::string WritablePath(const std::string &fileName, std::string *problem)
{
    // A rejected name returns before *problem is written, so the caller's text stays as it was.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos)
        return std::string();
    std::string dir = WritableDirectory(problem);
    if (dir.empty())
        return dir;
    return dir + fileName;
}

} // namespace zarn
