// Helpers for the engine tests: a fresh temporary folder and generated images.
#ifndef ZGE_ENGINE_TEST_UTIL_H
#define ZGE_ENGINE_TEST_UTIL_H

#include "zge/Types.h"

#include <string>
#include <vector>

namespace zge_test {

// A new empty directory under the system's temp folder, removed with its contents on destruction.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return _path; } // ends with '/'
    std::string file(const std::string &name) const { return _path + name; }

private:
    std::string _path;
};

// Sets an environment variable for the scope; restores the previous value (or unsets).
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const char *value); // value null: unset
    ~ScopedEnv();

private:
    std::string _name, _old;
    bool _had = false;
};

// While it lives the engine looks assets up in `dir` alone (as the host's folder); the
// previous folders come back afterwards.
class ScopedAssetDir
{
public:
    explicit ScopedAssetDir(const std::string &dir);
    ~ScopedAssetDir();

private:
    std::vector<std::string> _saved;
};

// Writes a PNG of w × h pixels split into bands: `colors` run left to right (vertical
// bands) or top to bottom (horizontal bands). Returns false on failure.
bool writeBandsPng(const std::string &path, int w, int h, const std::vector<zge::Color4B> &colors, bool vertical);

// Writes a PNG of w × h pixels in four quadrants: top-left, top-right, bottom-left, bottom-right.
bool writeQuadrantsPng(const std::string &path, int w, int h, const zge::Color4B &tl, const zge::Color4B &tr,
                       const zge::Color4B &bl, const zge::Color4B &br);

// Reads one pixel (x from the left, y from the top) of a PNG file; alpha 0 when unreadable.
zge::Color4B pngPixel(const std::string &path, int x, int y);

// Channel-wise closeness.
bool near(const zge::Color4B &a, const zge::Color4B &b, int tolerance = 2);
std::string str(const zge::Color4B &c);

} // namespace zge_test

#endif
