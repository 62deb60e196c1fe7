// Texture: an image and the copies of it made at the sizes it is drawn. TextureCache: one
// texture per image file, kept while something uses it.
//
// Artwork is authored larger than it is shown: a texture loaded from a file lets its full-size
// pixels go once it is drawn only from copies much smaller than them, and decodes the file
// again when a new size needs them. Copies are kept per size drawn (a few per texture).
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

class Texture : public Ref
{
public:
    ~Texture() override;
    // A texture holding a copy of the surface's pixels (the surface stays the caller's).
    // Null, with a message, when there is no renderer or the copy fails. The renderer gets
    // its own copy when it first draws the texture through SDL.
    static Texture *createWithSurface(SDL_Surface *surface);
    // The same, taking over an ARGB8888 surface (freed here on failure) instead of copying it.
    static Texture *createTakingSurface(SDL_Surface *argb);
    // Loads an image file by full path; null with a message when it cannot be decoded.
    static Texture *createWithFile(const std::string &fullPath);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {float(_width), float(_height)}; }
    const std::string &getPath() const { return _path; }

    // The full-size pixels (ARGB8888) for drawing them as they are, decoded again from the
    // file if they were let go; null when that fails (reported once).
    const SDL_Surface *getPixels();
    // The same, for making something else from them (a copy, a composition): does not count
    // as drawing them, so they may go again once only what was made is drawn.
    const SDL_Surface *readPixels();
    bool holdsPixels() const { return _pixels != nullptr; }

    // The runs of getPixels(), worked out on first use.
    const PixelRuns &getPixelRuns();

    // For direct drawing: the rectangle (x, y, w, h in texture pixels) scaled to dw × dh and
    // mirrored in x if asked (nearest sample), made once and kept (a few sizes per texture).
    // Null, and the caller draws from the image itself (the same pixels), while the size
    // changes from frame to frame (an animation), once this frame's share of copying is spent
    // (the copy is made on a later frame), and on failure. runs, if given, receives the copy's
    // runs. exactW × exactH is the size before rounding to whole pixels (0: dw × dh): a
    // sprite-sized copy small enough for the full-size pixels to go comes with the copies of
    // the neighbouring roundings, which a moving sprite lands on.
    const SDL_Surface *getScaledPixels(int x, int y, int w, int h, int dw, int dh, bool flipX,
                                       const PixelRuns **runs = nullptr, float exactW = 0, float exactH = 0);

    // The whole image uploaded to the renderer (on first use).
    SDL_Texture *getSdlTexture();
    // For drawing through SDL: the rectangle shrunk to dw × dh with an area filter, uploaded
    // once and kept (a few sizes per texture); as above, null while the size keeps changing.
    // ahead: asked ahead of the frame that draws it (Renderer::setPrepareOnly): made even while
    // the size changes, not counted as drawing, and kept until drawn.
    SDL_Texture *getSizedSdlTexture(int x, int y, int w, int h, int dw, int dh, bool ahead = false);
    // The same area-filtered copy kept as pixels, for drawing directly into a window's frame
    // what drawing through SDL would show.
    const SDL_Surface *getAreaScaledPixels(int x, int y, int w, int h, int dw, int dh, bool ahead = false);

    // Records that the texture was drawn from something made of it (a copy, a composition),
    // not from its full-size pixels.
    void noteCopyDrawn();
    // Images made from this one (e.g. compositions) kept for reuse by key, a few at a time.
    Texture *findDerived(const std::string &key);
    void keepDerived(const std::string &key, Texture *derived);

    // Keeps the full-size pixels at hand (decoding them now if they were let go) until the
    // texture is next drawn: for work prepared ahead of the frame that needs it.
    void prepare();
    // Bytes of pixels held: the full-size image (if held) and the copies.
    size_t heldBytes() const;
    // Called once per frame (by the cache): lets the full-size pixels go when the texture is
    // drawn only from copies much smaller than them and nothing asked for them lately, and
    // drops copies not drawn for a while that the full-size pixels can make again.
    void endFrame(uint64_t frame);
    // Frames drawn (the cache's count), for the texture's own bookkeeping.
    static uint64_t currentFrame();
    // Drops the sized copies (made again when next drawn).
    void dropCopies();

private:
    Texture() = default;
    bool initWithSurface(SDL_Surface *surface);
    bool reloadPixels();
    void dropPixels();

    SDL_Texture *_uploaded = nullptr; // the whole image, for drawing through SDL
    SDL_Surface *_pixels = nullptr;   // full size; may be let go when loaded from a file
    PixelRuns _runs;
    struct Scaled
    {
        int x, y, w, h, dw, dh;
        bool flipX;
        uint64_t lastUse;
        uint64_t lastFrame;   // drawn frames counted when last drawn
        SDL_Surface *surface; // direct drawing: nearest-sampled pixels
        SDL_Texture *sdl;     // drawing through SDL: area-filtered, uploaded
        PixelRuns runs;
        bool filtered; // surface holds area-filtered pixels (getAreaScaledPixels)
        bool waiting;  // made ahead and not drawn yet: kept
    };
    std::vector<Scaled> _scaled;
    struct Asked
    {
        int x, y, w, h, dw, dh;
        bool flipX, sdl;
        uint64_t frame;
    };
    Asked _lastMiss{0, 0, 0, 0, 0, 0, false, false, 0}; // the last size asked for and not kept
    bool churning(const Asked &a);
    Scaled *findScaled(int x, int y, int w, int h, int dw, int dh, bool flipX);
    // Keeps a copy, evicting the least recently drawn one when full.
    Scaled &keepCopy(Scaled copy);
    // A kept area-filtered copy asked for again (ahead: still not drawn).
    void touchFiltered(Scaled &s, bool ahead);
    // Makes and keeps the copy (evicting the least recently drawn one if full); null on failure.
    Scaled *makeScaled(const SDL_Surface *src, int x, int y, int w, int h, int dw, int dh, bool flipX);
    void freeScaled(std::vector<Scaled>::iterator it);
    struct Derived
    {
        std::string key;
        Texture *texture; // retained
        uint64_t lastUse;
    };
    std::vector<Derived> _derived;
    uint64_t _useClock = 0;
    uint64_t _pixelsFrame = 0; // frame the full-size pixels were last drawn as they are
    uint64_t _copyFrame = 0;   // frame a copy was last drawn
    uint64_t _madeFrame = 0;   // frame a copy was last made
    bool _fromFile = false;
    int _width = 0;
    int _height = 0;
    std::string _path;
};

class TextureCache
{
public:
    // The texture of a packaged image (asset name or full path), loaded once and kept.
    // A missing file is reported once with the folders searched; the result is then null.
    Texture *addImage(const std::string &nameOrPath);
    Texture *getTextureForKey(const std::string &fullPath) const;
    void removeTexture(Texture *texture);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds (another screen's images).
    void removeUnusedTextures();
    // Bytes of pixels the cached textures hold.
    size_t heldBytes() const;
    // Once per frame, after drawing: counts the frame and lets textures drop what they no
    // longer need; after a scene change, drops the textures the old scene alone used.
    void endFrame(bool sceneChanged, const Size &frameSize);
    // Drops every texture's sized copies (the sizes on screen changed).
    void dropCopies();
    size_t size() const { return _textures.size(); }
    ~TextureCache();

private:
    std::unordered_map<std::string, Texture *> _textures; // full path -> retained texture
    Size _frameSize;
};

} // namespace zge

#endif
