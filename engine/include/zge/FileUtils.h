// Files: the writable directory, packaged assets, and whole-file reads.
//
// Writable directory: the application chooses it and hands the engine a function that gives
// it (setWritablePathProvider); "" until then or when the application has none.
//
// Asset search folders, in order: $ZARN_ASSETS_DIR (if set), the host's folders (by default
// <executable dir>/assets/ and <install prefix>/share/zarn/assets/, replaceable with
// setSearchPaths), then the source tree's assets/ in development builds.
#ifndef ZGE_FILE_UTILS_H
#define ZGE_FILE_UTILS_H

#include <functional>
#include <string>
#include <vector>

namespace zge {

class FileUtils {
public:
    static FileUtils *getInstance();

    // The application's writable folder, ending with '/'; "" when none is usable.
    std::string getWritablePath() const;
    void setWritablePathProvider(std::function<std::string()> provider);

    // Full path of an asset, or "" when no search folder holds it. An absolute path is
    // returned as it is when the file exists. Names that climb out of the folder ("..")
    // are refused.
    std::string fullPathForFilename(const std::string &name) const;
    bool isFileExist(const std::string &path) const;
    // Whole file; false (out untouched) when it cannot be read.
    bool getContents(const std::string &path, std::string *out) const;
    // Whole file, "" when it cannot be read.
    std::string getStringFromFile(const std::string &path) const;
    bool removeFile(const std::string &path) const;

    // The host's folders (between $ZARN_ASSETS_DIR and the source tree's assets/).
    void setSearchPaths(const std::vector<std::string> &dirs);
    void addSearchPath(const std::string &dir, bool front = false);
    const std::vector<std::string> &getSearchPaths() const { return _hostPaths; }
    // Every folder searched, in order, each ending with '/'.
    std::vector<std::string> effectiveSearchPaths() const;

    // Reports once per name that a packaged file is missing, naming the folders searched.
    void reportMissingAsset(const std::string &name) const;

    static std::string executableDir();

private:
    FileUtils();
    std::vector<std::string> _hostPaths;
    std::function<std::string()> _writablePath;
};

} // namespace zge

#endif
