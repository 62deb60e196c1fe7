/*
 * Works out the folders for packaged files from an environment variable and from where the running
 * code lies, and offers them to the engine as a callback, in order of preference.
 */
#include "AssetDirs.h"

#include "zge/FileUtils.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace zarn {
namespace {

// An empty path stays empty; adding a slash would turn it into the root folder.
std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// The folder of the library or program holding this code, ending with '/'.
std::string ModuleDir()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&PackagedAssetFoldersFor), &info) == 0 || !info.dli_fname)
        return "";
    std::error_code ec;
    // Resolves symbolic links, so code reached through a link is judged by its real place; on
    // failure the path is used as reported.
    std::filesystem::path p = std::filesystem::weakly_canonical(info.dli_fname, ec);
    if (ec)
        p = info.dli_fname;
    return WithSlash(p.parent_path().string());
}

bool StartsWith(const std::string &s, const std::string &head)
{
    return s.size() >= head.size() && s.compare(0, head.size(), head) == 0;
}

} // namespace

std::vector<std::string> PackagedAssetFoldersFor(const std::string &moduleDir)
{
    std::vector<std::string> out;
    const char *env = std::getenv("ZARN_ASSETS_DIR");
    if (env && *env)
        out.push_back(WithSlash(env));
    const std::string dir = WithSlash(moduleDir);
    // Installed: <prefix>/<libdir>/zarn/ holds the library, <prefix>/<datadir>/zarn/assets/ the files.
    const std::string installed = std::string("/") + ZARN_INSTALL_LIBDIR + "/zarn/";
    // With the libdir "lib", "/usr/lib/zarn/" ends in "/lib/zarn/", which leaves the prefix
    // "/usr".
    if (dir.size() > installed.size() && dir.compare(dir.size() - installed.size(), installed.size(), installed) == 0) {
        const std::string prefix = dir.substr(0, dir.size() - installed.size());
        out.push_back(prefix + "/" + ZARN_INSTALL_DATADIR + "/zarn/assets/");
    } else if (StartsWith(dir, WithSlash(ZARN_BUILD_DIR))) {
        out.push_back(WithSlash(ZARN_SOURCE_ASSETS_DIR));
    }
    return out;
}

std::vector<std::string> PackagedAssetFolders()
{
    // The module's place is computed once, while the environment variable is read at each call.
    static const std::string moduleDir = ModuleDir();
    return PackagedAssetFoldersFor(moduleDir);
}

void UsePackagedAssetFolders()
{
    zge::FileUtils *files = zge::FileUtils::getInstance();
    if (!files->hasSearchPathProvider())
        files->setSearchPathProvider([] { return PackagedAssetFolders(); });
}

} // namespace zarn
