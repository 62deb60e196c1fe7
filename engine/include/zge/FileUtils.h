// Files: the writable directory, packaged assets, and whole-file reads.
//
// Writable directory: the application chooses it and hands the engine a function that gives
// it (setWritablePathProvider); "" until then or when the application has none.
//
// Asset search folders: the application's (a function it hands in, asked at every lookup so
// that they can follow its settings), then the host's (setSearchPaths, addSearchPath). The
// engine searches nowhere else.
#ifndef ZGE_FILE_UTILS_H
#define ZGE_FILE_UTILS_H

#include <functional>
#include <string>
#include <vector>

namespace zge {

class FileUtils
{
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

    // The application's folders, searched first; none until it hands them in.
    void setSearchPathProvider(std::function<std::vector<std::string>()> provider);
    bool hasSearchPathProvider() const { return bool(_searchPaths); }
    // The host's folders, searched after the application's.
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
    std::function<std::vector<std::string>()> _searchPaths;
};

} // namespace zge

#endif
