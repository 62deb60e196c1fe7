// Texture: an image uploaded to the renderer. TextureCache: one texture per image file.
#ifndef ZGE_TEXTURE_H
#define ZGE_TEXTURE_H

#include "zge/PixelRuns.h"
#include "zge/Ref.h"
#include "zge/Types.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace zge {

class Texture : public Ref {
public:
    ~Texture() override;
    // A texture holding a copy of the surface's pixels (the surface stays the caller's).
    // Null, with a message, when there is no renderer or the upload fails.
    static Texture *createWithSurface(SDL_Surface *surface);
    // Loads an image file by full path; null with a message when it cannot be decoded.
    static Texture *createWithFile(const std::string &fullPath);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {float(_width), float(_height)}; }
    const std::string &getPath() const { return _path; }

    // The pixels (ARGB8888) kept beside the uploaded texture.
    const SDL_Surface *getPixels() const { return _pixels; }

    // The runs of getPixels(), worked out on first use.
    const PixelRuns &getPixelRuns();

    // For direct drawing: the rectangle (x, y, w, h in texture pixels) scaled to dw × dh and
    // mirrored in x if asked, made once and kept (a few sizes per texture); null on failure.
    // runs, if given, receives the copy's runs.
    const SDL_Surface *getScaledPixels(int x, int y, int w, int h, int dw, int dh, bool flipX,
                                       const PixelRuns **runs = nullptr);

    // The texture as drawn with the given mirroring; mirrored copies are made once, on first use.
    SDL_Texture *getSdlTexture(bool flipX = false, bool flipY = false);

private:
    Texture() = default;
    bool initWithSurface(SDL_Surface *surface);

    SDL_Texture *_variants[4] = {nullptr, nullptr, nullptr, nullptr};
    SDL_Surface *_pixels = nullptr; // kept to build mirrored and scaled copies
    PixelRuns _runs;
    struct Scaled {
        int x, y, w, h, dw, dh;
        bool flipX;
        uint64_t lastUse;
        SDL_Surface *surface;
        PixelRuns runs;
    };
    std::vector<Scaled> _scaled;
    uint64_t _useClock = 0;
    int _width = 0;
    int _height = 0;
    std::string _path;
};

class TextureCache {
public:
    // The texture of a packaged image (asset name or full path), loaded once and kept.
    // A missing file is reported once with the folders searched; the result is then null.
    Texture *addImage(const std::string &nameOrPath);
    Texture *getTextureForKey(const std::string &fullPath) const;
    void removeTexture(Texture *texture);
    void removeAllTextures();
    size_t size() const { return _textures.size(); }
    ~TextureCache();

private:
    std::unordered_map<std::string, Texture *> _textures; // full path -> retained texture
};

} // namespace zge

#endif
