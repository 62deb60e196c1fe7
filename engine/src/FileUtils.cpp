/*
 * Finds asset files by name and reads or removes files on disk. A lookup gathers its folders
 * afresh, first from the search path provider and then from the stored host paths, and returns the
 * first regular file that matches. Folders get their trailing slash when they are stored or
 * gathered, so a path is made by plainly joining folder and name. Lookups that fail return an
 * empty string, and reading or removing reports failure as false.
 */
#include "zge/FileUtils.h"

#include "zge/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zge {

namespace {
std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// Relative names must stay inside the folder they are looked up in.
bool isSafeRelativeName(const std::string &name)
{
    if (name.empty() || name[0] == '/')
        return false;
    std::stringstream ss(name);
    std::string part;
    // Whole parts are compared, so "a/../b" is refused while "a..b/c" passes.
    while (std::getline(ss, part, '/'))
        if (part == "..")
            return false;
    return true;
}

bool isRegularFile(const std::string &path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts, while folders and devices
    // do not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

FileUtils *FileUtils::getInstance()
{
    // The instance is never deleted, so it can still be used by destructors that run at program
    // exit.
    static FileUtils *instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() = default;

std::string FileUtils::executableDir()
{
    std::error_code ec;
    // With the error code overload a failed read gives an empty result instead of throwing.
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "";
    return withSlash(p.parent_path().string());
}

void FileUtils::setWritablePathProvider(std::function<std::string()> provider)
{
    _writablePath = std::move(provider);
}

std::string FileUtils::getWritablePath() const
{
    if (!_writablePath)
        return "";
    return withSlash(_writablePath());
}

void FileUtils::setSearchPaths(const std::vector<std::string> &dirs)
{
    // This replaces the host folders only; the folders from the provider are kept apart and still
    // come first.
    _hostPaths.clear();
    for (const std::string &d : dirs)
        if (!d.empty())
            _hostPaths.push_back(withSlash(d));
}

void FileUtils::addSearchPath(const std::string &dir, bool front)
{
    if (dir.empty())
        return;
    std::string d = withSlash(dir);
    if (front)
        _hostPaths.insert(_hostPaths.begin(), d);
    else
        _hostPaths.push_back(d);
}

void FileUtils::setSearchPathProvider(std::function<std::vector<std::string>()> provider)
{
    _searchPaths = std::move(provider);
}

std::vector<std::string> FileUtils::effectiveSearchPaths() const
{
    std::vector<std::string> out;
    // The provider is called on each lookup, so a change in its answer takes effect without any
    // call here.
    if (_searchPaths)
        for (const std::string &d : _searchPaths())
            if (!d.empty())
                out.push_back(withSlash(d));
    for (const std::string &d : _hostPaths)
        out.push_back(d);
    return out;
}

std::string FileUtils::fullPathForFilename(const std::string &name) const
{
    if (name.empty())
        return "";
    // An absolute path skips the search folders and is returned unchanged if it names a regular
    // file.
    if (name[0] == '/')
        return isRegularFile(name) ? name : "";
    if (!isSafeRelativeName(name)) {
        logOnce("unsafe:" + name, "refused asset name \"" + name + "\" (it leaves the asset folder)");
        return "";
    }
    for (const std::string &dir : effectiveSearchPaths()) {
        std::string p = dir + name;
        if (isRegularFile(p))
            return p;
    }
    return "";
}

void FileUtils::reportMissingAsset(const std::string &name) const
{
    std::string folders;
    for (const std::string &d : effectiveSearchPaths())
        folders += (folders.empty() ? "" : ", ") + d;
    if (folders.empty())
        folders = "(none)";
    logOnce("missing:" + name, "missing packaged file \"" + name + "\"; searched: " + folders);
}

bool FileUtils::isFileExist(const std::string &path) const
{
    return !path.empty() && isRegularFile(path);
}

bool FileUtils::getContents(const std::string &path, std::string *out) const
{
    if (!out || !isRegularFile(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    // Inserting an empty file sets a fail flag on ss, not on in, so an empty file still counts as
    // read and gives an empty string.
    ss << in.rdbuf();
    if (in.bad())
        return false;
    *out = ss.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string &path) const
{
    std::string s;
    // The result is ignored because s stays empty on failure; callers that must tell a failure
    // from an empty file need getContents.
    getContents(path, &s);
    return s;
}

bool FileUtils::removeFile(const std::string &path) const
{
    if (path.empty())
        return false;
    return std::remove(path.c_str()) == 0;
}

} // namespace zge
