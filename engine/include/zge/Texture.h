// Texture: an image uploaded to the renderer. TextureCache: one texture per image file.
#ifndef ZGE_TEXTURE_H
#define ZGE_TEXTURE_H

#include "zge/Ref.h"
#include "zge/Types.h"

#include <string>
#include <unordered_map>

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

    // The texture as drawn with the given mirroring; mirrored copies are made once, on first use.
    SDL_Texture *getSdlTexture(bool flipX = false, bool flipY = false);

private:
    Texture() = default;
    bool initWithSurface(SDL_Surface *surface);

    SDL_Texture *_variants[4] = {nullptr, nullptr, nullptr, nullptr};
    SDL_Surface *_pixels = nullptr; // kept to build mirrored copies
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
