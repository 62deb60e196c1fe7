#include "zge/Texture.h"

#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/ImageCheck.h"
#include "zge/Log.h"
#include "zge/Renderer.h"

#include "ImageScale.h"
#include "SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zge {

namespace {
SDL_Renderer *currentRenderer()
{
    Backend *b = Director::getInstance()->getBackend();
    return b ? b->getSdlRenderer() : nullptr;
}

SDL_Texture *upload(SDL_Renderer *r, SDL_Surface *s)
{
    SDL_Texture *t = SDL_CreateTextureFromSurface(r, s);
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Surface *decode(const std::string &path)
{
    return decodeImageFile(path);
}

uint64_t g_frame = 1;
int64_t g_copiedThisFrame = 0; // pixels of copies made this frame
// Frames in which textures were drawn (idle frames draw nothing), for how long a copy went undrawn.
uint64_t g_drawnFrames = 0;
bool g_drewThisFrame = false;

// Sized copies kept per texture; queued draws keep pointers into the copies' runs.
constexpr size_t kMaxCopies = 8;
constexpr size_t kMaxDerived = 8;
// The full-size pixels go once the copies drawn together are at most this share of them, and
// not within this many frames of making a copy (sizes settle after a change).
constexpr int64_t kCopyShareDenominator = 2;
constexpr uint64_t kPixelsAfterCopyFrames = 60;
// Small images (digits, icons) keep their pixels: reading the file again costs more than they hold.
constexpr int64_t kMinDroppedPixels = 128 * 128;
// Copies made in one frame while the image can be drawn as it is instead: about a quarter of
// a 1080p frame (a larger copy is still made when it is the frame's first). Copies near full
// size are made up to this size only.
constexpr int64_t kCopyPixelsPerFrame = 1920 * 1080 / 4;
// Copies up to this size come with their neighbouring roundings (sprites, not backgrounds).
constexpr int64_t kSiblingMaxPixels = kCopyPixelsPerFrame / 2;
// A copy that the full-size pixels can make again goes after this many drawn frames without it.
constexpr uint64_t kIdleCopyFrames = 120;
} // namespace

uint64_t Texture::currentFrame()
{
    return g_frame;
}

Texture::~Texture()
{
    Renderer::flushActive();
    if (_uploaded)
        SDL_DestroyTexture(_uploaded);
    if (_pixels)
        SDL_FreeSurface(_pixels);
    for (Scaled &s : _scaled) {
        if (s.surface)
            SDL_FreeSurface(s.surface);
        if (s.sdl)
            SDL_DestroyTexture(s.sdl);
    }
    for (Derived &d : _derived)
        d.texture->release();
}

const SDL_Surface *Texture::getPixels()
{
    if (!readPixels())
        return nullptr;
    _pixelsFrame = g_frame;
    g_drewThisFrame = true;
    return _pixels;
}

const SDL_Surface *Texture::readPixels()
{
    if (!_pixels && !reloadPixels())
        return nullptr;
    return _pixels;
}

bool Texture::reloadPixels()
{
    if (!_fromFile)
        return false;
    SDL_Surface *s = decode(_path);
    if (!s)
        return false;
    if (s->w != _width || s->h != _height) {
        logOnce("image-changed:" + _path, "image \"" + _path + "\" changed size while in use; not reloaded");
        SDL_FreeSurface(s);
        return false;
    }
    _pixels = s;
    return true;
}

void Texture::dropPixels()
{
    if (!_pixels)
        return;
    Renderer::flushActive(); // a queued draw may still read them
    SDL_FreeSurface(_pixels);
    _pixels = nullptr;
    _runs = PixelRuns();
}

const PixelRuns &Texture::getPixelRuns()
{
    if (_runs.empty() && getPixels())
        _runs = PixelRuns::of(_pixels);
    return _runs;
}

void Texture::noteCopyDrawn()
{
    _copyFrame = g_frame;
}

void Texture::prepare()
{
    if (getPixels())
        _copyFrame = 0; // kept until drawn again
}

Texture::Scaled *Texture::findScaled(int x, int y, int w, int h, int dw, int dh, bool flipX)
{
    for (Scaled &s : _scaled)
        if (s.surface && !s.filtered && s.x == x && s.y == y && s.w == w && s.h == h && s.dw == dw && s.dh == dh &&
            s.flipX == flipX)
            return &s;
    return nullptr;
}

void Texture::freeScaled(std::vector<Scaled>::iterator it)
{
    Renderer::flushActive(); // a queued draw may still read the copy
    if (it->surface)
        SDL_FreeSurface(it->surface);
    if (it->sdl)
        SDL_DestroyTexture(it->sdl);
    _scaled.erase(it);
}

Texture::Scaled &Texture::keepCopy(Scaled copy)
{
    _scaled.reserve(kMaxCopies);
    if (_scaled.size() >= kMaxCopies)
        freeScaled(std::min_element(_scaled.begin(), _scaled.end(),
                                    [](const Scaled &a, const Scaled &b) { return a.lastUse < b.lastUse; }));
    _scaled.push_back(std::move(copy));
    return _scaled.back();
}

void Texture::touchFiltered(Scaled &s, bool ahead)
{
    s.lastUse = _useClock;
    s.lastFrame = g_drawnFrames;
    s.waiting = s.waiting && ahead;
    _copyFrame = g_frame;
}

Texture::Scaled *Texture::makeScaled(const SDL_Surface *src, int x, int y, int w, int h, int dw, int dh, bool flipX)
{
    SDL_Surface *made = scaledCopy(src, x, y, w, h, dw, dh, flipX);
    if (!made)
        return nullptr;
    Scaled &kept = keepCopy(
        {x, y, w, h, dw, dh, flipX, _useClock, g_drawnFrames, made, nullptr, PixelRuns::of(made), false, false});
    g_copiedThisFrame += int64_t(dw) * dh;
    _madeFrame = g_frame;
    return &kept;
}

const SDL_Surface *Texture::getScaledPixels(int x, int y, int w, int h, int dw, int dh, bool flipX,
                                            const PixelRuns **runs, float exactW, float exactH)
{
    ++_useClock;
    g_drewThisFrame = true;
    Scaled *found = findScaled(x, y, w, h, dw, dh, flipX);
    if (!found) {
        // A copy near full size saves drawing time only; a large one costs more memory than it saves.
        const int64_t area = int64_t(dw) * dh;
        const bool nearFullSize = area * kCopyShareDenominator > int64_t(_width) * _height;
        if (nearFullSize && area > kCopyPixelsPerFrame)
            return nullptr;
        if (churning({x, y, w, h, dw, dh, flipX, false, g_frame}))
            return nullptr;
        // Drawing from the image costs no more than this frame already pays; copying does.
        if (_pixels && g_copiedThisFrame > 0 && g_copiedThisFrame + area > kCopyPixelsPerFrame)
            return nullptr;
        const SDL_Surface *src = readPixels();
        found = src ? makeScaled(src, x, y, w, h, dw, dh, flipX) : nullptr;
        if (!found)
            return nullptr;
        if (!nearFullSize && area <= kSiblingMaxPixels) {
            // The full-size pixels may go: the neighbouring roundings of a sprite's size (which a
            // moving sprite lands on) are copied while they are here.
            const int w0 = exactW > 0 ? int(std::floor(exactW)) : dw, h0 = exactH > 0 ? int(std::floor(exactH)) : dh;
            for (int sw = std::max(w0, 1); sw <= w0 + 1; ++sw)
                for (int sh = std::max(h0, 1); sh <= h0 + 1; ++sh)
                    if (std::abs(sw - dw) <= 1 && std::abs(sh - dh) <= 1 && _scaled.size() < kMaxCopies &&
                        !findScaled(x, y, w, h, sw, sh, flipX))
                        makeScaled(src, x, y, w, h, sw, sh, flipX);
            found = findScaled(x, y, w, h, dw, dh, flipX);
        }
    }
    found->lastUse = _useClock;
    found->lastFrame = g_drawnFrames;
    // A copy near full size keeps the image as drawing it as it is would.
    if (int64_t(dw) * dh * kCopyShareDenominator > int64_t(_width) * _height)
        _pixelsFrame = g_frame;
    else
        _copyFrame = g_frame;
    if (runs)
        *runs = &found->runs;
    return found->surface;
}

SDL_Texture *Texture::getSizedSdlTexture(int x, int y, int w, int h, int dw, int dh, bool ahead)
{
    ++_useClock;
    for (Scaled &s : _scaled) {
        if (s.sdl && s.x == x && s.y == y && s.w == w && s.h == h && s.dw == dw && s.dh == dh) {
            touchFiltered(s, ahead);
            return s.sdl;
        }
    }
    if (!ahead && churning({x, y, w, h, dw, dh, false, true, g_frame}))
        return nullptr;
    SDL_Renderer *r = currentRenderer();
    const SDL_Surface *src = r ? readPixels() : nullptr;
    SDL_Surface *made = src ? areaScaledCopy(src, x, y, w, h, dw, dh) : nullptr;
    if (!made)
        return nullptr;
    SDL_Texture *t = upload(r, made);
    SDL_FreeSurface(made);
    if (!t)
        return nullptr;
    keepCopy({x, y, w, h, dw, dh, false, _useClock, g_drawnFrames, nullptr, t, PixelRuns(), false, ahead});
    _copyFrame = g_frame;
    return t;
}

const SDL_Surface *Texture::getAreaScaledPixels(int x, int y, int w, int h, int dw, int dh, bool ahead)
{
    ++_useClock;
    g_drewThisFrame = g_drewThisFrame || !ahead;
    for (Scaled &s : _scaled) {
        if (s.filtered && s.x == x && s.y == y && s.w == w && s.h == h && s.dw == dw && s.dh == dh) {
            touchFiltered(s, ahead);
            return s.surface;
        }
    }
    if (!ahead && churning({x, y, w, h, dw, dh, false, true, g_frame}))
        return nullptr;
    const SDL_Surface *src = readPixels();
    SDL_Surface *made = src ? areaScaledCopy(src, x, y, w, h, dw, dh) : nullptr;
    if (!made)
        return nullptr;
    keepCopy({x, y, w, h, dw, dh, false, _useClock, g_drawnFrames, made, nullptr, PixelRuns::of(made), true, ahead});
    _copyFrame = g_frame;
    return made;
}

// True when a size not kept is asked for on the frame after another such size was: the size is
// changing every frame, and copies made now would be thrown away.
bool Texture::churning(const Asked &a)
{
    const Asked &m = _lastMiss;
    const bool same = m.x == a.x && m.y == a.y && m.w == a.w && m.h == a.h && m.dw == a.dw && m.dh == a.dh &&
                      m.flipX == a.flipX && m.sdl == a.sdl;
    const bool churn = m.frame != 0 && m.frame + 1 == a.frame && !same;
    _lastMiss = a;
    return churn;
}

void Texture::dropCopies()
{
    if (_scaled.empty())
        return;
    Renderer::flushActive();
    for (Scaled &s : _scaled) {
        if (s.surface)
            SDL_FreeSurface(s.surface);
        if (s.sdl)
            SDL_DestroyTexture(s.sdl);
    }
    _scaled.clear();
    for (Derived &d : _derived)
        d.texture->release();
    _derived.clear();
}

Texture *Texture::findDerived(const std::string &key)
{
    ++_useClock;
    for (Derived &d : _derived) {
        if (d.key == key) {
            d.lastUse = _useClock;
            return d.texture;
        }
    }
    return nullptr;
}

void Texture::keepDerived(const std::string &key, Texture *derived)
{
    if (!derived)
        return;
    ++_useClock;
    derived->retain();
    if (_derived.size() >= kMaxDerived) {
        auto oldest = std::min_element(_derived.begin(), _derived.end(),
                                       [](const Derived &a, const Derived &b) { return a.lastUse < b.lastUse; });
        oldest->texture->release();
        _derived.erase(oldest);
    }
    _derived.push_back({key, derived, _useClock});
}

size_t Texture::heldBytes() const
{
    size_t n = _pixels ? size_t(_pixels->h) * size_t(_pixels->pitch) : 0;
    if (_uploaded)
        n += size_t(_width) * size_t(_height) * 4;
    for (const Scaled &s : _scaled)
        n += size_t(s.dw) * size_t(s.dh) * 4;
    for (const Derived &d : _derived)
        n += d.texture->heldBytes();
    return n;
}

void Texture::endFrame(uint64_t frame)
{
    // Copies the full-size pixels can make again go when not drawn for a while.
    if (_pixels) {
        for (auto it = _scaled.begin(); it != _scaled.end();) {
            if (it->surface && !it->waiting && it->lastFrame + kIdleCopyFrames < g_drawnFrames) {
                freeScaled(it);
                it = _scaled.begin();
            } else {
                ++it;
            }
        }
    }
    // Kept while drawn as they are (lately), prepared, not yet drawn at all, or making copies.
    if (!_pixels || !_fromFile || _copyFrame <= _pixelsFrame || frame < _pixelsFrame + 2 ||
        frame < _madeFrame + kPixelsAfterCopyFrames || int64_t(_width) * _height < kMinDroppedPixels)
        return;
    // Drawn through the renderer (the whole image or shrunk copies uploaded to it), nothing here
    // reads the pixels until a new size is asked for; drawn here, only much smaller copies are
    // worth the full-size pixels going.
    int64_t copies = 0;
    bool uploadedOnly = !_scaled.empty();
    for (const Scaled &s : _scaled) {
        copies += int64_t(s.dw) * s.dh;
        uploadedOnly = uploadedOnly && !s.surface;
    }
    if (_uploaded || uploadedOnly || copies * kCopyShareDenominator <= int64_t(_width) * _height)
        dropPixels();
}

Texture *Texture::createWithSurface(SDL_Surface *surface)
{
    Texture *t = new (std::nothrow) Texture();
    if (t && t->initWithSurface(surface)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

Texture *Texture::createTakingSurface(SDL_Surface *argb)
{
    if (!argb || !argb->format || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        Texture *t = createWithSurface(argb);
        if (argb)
            SDL_FreeSurface(argb);
        return t;
    }
    if (!currentRenderer()) {
        logOnce("texture:no-renderer", "cannot create a texture: no renderer (start the application or harness first)");
        SDL_FreeSurface(argb);
        return nullptr;
    }
    Texture *t = new (std::nothrow) Texture();
    if (!t) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    t->_pixels = argb;
    t->_width = argb->w;
    t->_height = argb->h;
    t->autorelease();
    return t;
}

bool Texture::initWithSurface(SDL_Surface *surface)
{
    if (!surface)
        return false;
    if (!currentRenderer()) {
        logOnce("texture:no-renderer", "cannot create a texture: no renderer (start the application or harness first)");
        return false;
    }
    _pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!_pixels) {
        logMessage(std::string("cannot convert an image: ") + SDL_GetError());
        return false;
    }
    _width = _pixels->w;
    _height = _pixels->h;
    return true;
}

Texture *Texture::createWithFile(const std::string &fullPath)
{
    if (!currentRenderer()) {
        logOnce("texture:no-renderer", "cannot create a texture: no renderer (start the application or harness first)");
        return nullptr;
    }
    SDL_Surface *s = decode(fullPath);
    if (!s)
        return nullptr;
    Texture *t = new (std::nothrow) Texture();
    if (!t) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    t->_pixels = s; // decoded as ARGB8888
    t->_width = s->w;
    t->_height = s->h;
    t->_path = fullPath;
    t->_fromFile = true;
    t->autorelease();
    return t;
}

SDL_Texture *Texture::getSdlTexture()
{
    if (!_uploaded) {
        SDL_Renderer *r = currentRenderer();
        if (!r || !readPixels())
            return nullptr;
        _uploaded = upload(r, _pixels);
        if (!_uploaded) {
            logOnce("texture:upload", std::string("cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
    }
    _copyFrame = g_frame;
    return _uploaded;
}

TextureCache::~TextureCache()
{
    removeAllTextures();
}

Texture *TextureCache::addImage(const std::string &nameOrPath)
{
    FileUtils *fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(nameOrPath);
    if (full.empty()) {
        fu->reportMissingAsset(nameOrPath);
        return nullptr;
    }
    auto it = _textures.find(full);
    if (it != _textures.end())
        return it->second;
    Texture *t = Texture::createWithFile(full);
    if (!t)
        return nullptr;
    t->retain();
    _textures.emplace(full, t);
    return t;
}

Texture *TextureCache::getTextureForKey(const std::string &fullPath) const
{
    auto it = _textures.find(fullPath);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture *texture)
{
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            Texture *t = it->second;
            _textures.erase(it);
            t->release();
            return;
        }
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextureCache::heldBytes() const
{
    size_t n = 0;
    for (const auto &kv : _textures)
        n += kv.second->heldBytes();
    return n;
}

void TextureCache::dropCopies()
{
    for (auto &kv : _textures)
        kv.second->dropCopies();
}

void TextureCache::endFrame(bool sceneChanged, const Size &frameSize)
{
    if (sceneChanged)
        removeUnusedTextures();
    if (!(frameSize == _frameSize)) {
        if (_frameSize.width > 0)
            dropCopies();
        _frameSize = frameSize;
    }
    for (auto &kv : _textures)
        kv.second->endFrame(g_frame);
    ++g_frame;
    g_copiedThisFrame = 0;
    g_drawnFrames += g_drewThisFrame ? 1 : 0;
    g_drewThisFrame = false;
}

void TextureCache::removeAllTextures()
{
    auto all = std::move(_textures);
    _textures.clear();
    for (auto &kv : all)
        kv.second->release();
}

} // namespace zge
