/*
 * Gives the engine tests surroundings they can change freely and images whose pixels they know in
 * advance. The scope classes change something outside the test, such as a folder on disk, an
 * environment variable or the asset search paths, and undo it in their destructors, so nested
 * scopes must end in reverse order. The image writers and the pixel reader share one 32-bit ARGB
 * layout, so colours written to a PNG can be read back and compared within a tolerance.
 */
#include "EngineTestUtil.h"

#include "zge/FileUtils.h"
#include "zge/LabelFont.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace zge_test {

namespace {
// The engine's tests and benchmarks stand in for an application that names its label font
// "宋体": the family goes to a CJK serif face.
const char kTestFontAliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>宋体</family>
    <prefer><family>Noto Serif CJK SC</family><family>Noto Sans CJK SC</family><family>WenQuanYi Zen Hei</family></prefer>
  </alias>
</fontconfig>
)";

// The flag exists only so that its initialiser runs, which registers the font aliases during
// static initialisation, without a call from any test.
const bool kFontAliasesGiven = [] {
    zge::LabelFonts::instance().setAliasRules(kTestFontAliases);
    return true;
}();
} // namespace

// mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy. If it
// fails, the path stays empty.
TempDir::TempDir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "zge_test_XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()))
        _path = std::string(buf.data()) + "/";
}

// An empty path means that no folder was made, so nothing is deleted. The error_code overload
// keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir()
{
    if (_path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

// The old value is copied before the variable changes, because the pointer from getenv may not
// survive setenv. _had tells a variable that was unset from one that was empty.
ScopedEnv::ScopedEnv(const char *name, const char *value) : _name(name)
{
    if (const char *old = std::getenv(name)) {
        _had = true;
        _old = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (_had)
        setenv(_name.c_str(), _old.c_str(), 1);
    else
        unsetenv(_name.c_str());
}

ScopedAssetDir::ScopedAssetDir(const std::string &dir) : _saved(zge::FileUtils::getInstance()->getSearchPaths())
{
    zge::FileUtils::getInstance()->setSearchPaths({dir});
}

ScopedAssetDir::~ScopedAssetDir()
{
    zge::FileUtils::getInstance()->setSearchPaths(_saved);
}

bool writeBandsPng(const std::string &path, int w, int h, const std::vector<zge::Color4B> &colors, bool vertical)
{
    if (colors.empty())
        return false;
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return false;
    int n = int(colors.size());
    for (int y = 0; y < h; ++y) {
        uint32_t *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Integer division spreads the remainder and keeps the index below n: 10 pixels and 3
            // colours give bands of 4, 3 and 3.
            int band = vertical ? x * n / w : y * n / h;
            const zge::Color4B &c = colors[size_t(band)];
            row[x] = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool writeQuadrantsPng(const std::string &path, int w, int h, const zge::Color4B &tl, const zge::Color4B &tr,
                       const zge::Color4B &bl, const zge::Color4B &br)
{
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return false;
    for (int y = 0; y < h; ++y) {
        uint32_t *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // With an odd size the extra row or column goes to the bottom or right: a height of 5
            // gives 2 rows above and 3 below.
            const zge::Color4B &c = y < h / 2 ? (x < w / 2 ? tl : tr) : (x < w / 2 ? bl : br);
            row[x] = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Converting first lets one unpacking serve any format the file loads as. Coordinates outside the
// image give the same transparent black as an unreadable file.
zge::Color4B pngPixel(const std::string &path, int x, int y)
{
    SDL_Surface *raw = IMG_Load(path.c_str());
    if (!raw)
        return {0, 0, 0, 0};
    SDL_Surface *s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return {0, 0, 0, 0};
    zge::Color4B c{0, 0, 0, 0};
    if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
        uint32_t v = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(s->pixels) + y * s->pitch)[x];
        c = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
    }
    SDL_FreeSurface(s);
    return c;
}

bool near(const zge::Color4B &a, const zge::Color4B &b, int tol)
{
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

std::string str(const zge::Color4B &c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

} // namespace zge_test
