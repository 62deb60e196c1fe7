#include "zge/Texture.h"

#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/ImageCheck.h"
#include "zge/Log.h"
#include "zge/Renderer.h"

#include "SoftwareBlit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace zge {

namespace {
SDL_Renderer *currentRenderer() {
    Backend *b = Director::getInstance()->getBackend();
    return b ? b->getSdlRenderer() : nullptr;
}

// A mirrored copy of an ARGB8888 surface.
SDL_Surface *mirrored(SDL_Surface *src, bool flipX, bool flipY) {
    SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    for (int y = 0; y < src->h; ++y) {
        const uint32_t *in = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(src->pixels) + y * src->pitch);
        int ty = flipY ? src->h - 1 - y : y;
        uint32_t *out = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(dst->pixels) + ty * dst->pitch);
        if (flipX) {
            for (int x = 0; x < src->w; ++x) out[src->w - 1 - x] = in[x];
        } else {
            std::memcpy(out, in, size_t(src->w) * 4);
        }
    }
    return dst;
}

SDL_Texture *upload(SDL_Renderer *r, SDL_Surface *s) {
    SDL_Texture *t = SDL_CreateTextureFromSurface(r, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
} // namespace

Texture::~Texture() {
    Renderer::flushActive();
    for (SDL_Texture *&t : _variants) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (_pixels) SDL_FreeSurface(_pixels);
    for (Scaled &s : _scaled) SDL_FreeSurface(s.surface);
}

const PixelRuns &Texture::getPixelRuns() {
    if (_runs.empty() && _pixels) _runs = PixelRuns::of(_pixels);
    return _runs;
}

const SDL_Surface *Texture::getScaledPixels(int x, int y, int w, int h, int dw, int dh, bool flipX,
                                            const PixelRuns **runs) {
    constexpr size_t kMaxCopies = 6;
    ++_useClock;
    for (Scaled &s : _scaled) {
        if (s.x == x && s.y == y && s.w == w && s.h == h && s.dw == dw && s.dh == dh && s.flipX == flipX) {
            s.lastUse = _useClock;
            if (runs) *runs = &s.runs;
            return s.surface;
        }
    }
    SDL_Surface *made = scaledCopy(_pixels, x, y, w, h, dw, dh, flipX);
    if (!made) return nullptr;
    _scaled.reserve(kMaxCopies); // queued draws keep pointers into the copies' runs
    if (_scaled.size() >= kMaxCopies) {
        auto oldest = std::min_element(_scaled.begin(), _scaled.end(),
                                       [](const Scaled &a, const Scaled &b) { return a.lastUse < b.lastUse; });
        Renderer::flushActive(); // a queued draw may still read the copy
        SDL_FreeSurface(oldest->surface);
        _scaled.erase(oldest);
    }
    _scaled.push_back({x, y, w, h, dw, dh, flipX, _useClock, made, PixelRuns::of(made)});
    if (runs) *runs = &_scaled.back().runs;
    return made;
}

Texture *Texture::createWithSurface(SDL_Surface *surface) {
    Texture *t = new (std::nothrow) Texture();
    if (t && t->initWithSurface(surface)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool Texture::initWithSurface(SDL_Surface *surface) {
    if (!surface) return false;
    SDL_Renderer *r = currentRenderer();
    if (!r) {
        logOnce("texture:no-renderer", "cannot create a texture: no renderer (start the application or harness first)");
        return false;
    }
    _pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!_pixels) {
        logMessage(std::string("cannot convert an image: ") + SDL_GetError());
        return false;
    }
    _variants[0] = upload(r, _pixels);
    if (!_variants[0]) {
        logMessage(std::string("cannot create a texture: ") + SDL_GetError());
        return false;
    }
    _width = _pixels->w;
    _height = _pixels->h;
    return true;
}

Texture *Texture::createWithFile(const std::string &fullPath) {
    // Read whole and checked first: the decoder never sees a truncated or damaged PNG (it can
    // keep reading past the end of a cut-short one for ever).
    std::string bytes, why;
    if (!FileUtils::getInstance()->getContents(fullPath, &bytes)) {
        logOnce("image:" + fullPath, "cannot load image \"" + fullPath + "\": it cannot be read");
        return nullptr;
    }
    if (looksLikePng(bytes.data(), bytes.size()) && !checkPng(bytes.data(), bytes.size(), PngCheck::Structure, &why)) {
        logOnce("image:" + fullPath, "cannot load image \"" + fullPath + "\": " + why);
        return nullptr;
    }
    SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface *s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        logOnce("image:" + fullPath, "cannot load image \"" + fullPath + "\": " + (bytes.empty() ? "the file is empty" : IMG_GetError()));
        return nullptr;
    }
    Texture *t = createWithSurface(s);
    SDL_FreeSurface(s);
    if (t) t->_path = fullPath;
    return t;
}

SDL_Texture *Texture::getSdlTexture(bool flipX, bool flipY) {
    int i = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    if (!_variants[i] && _pixels) {
        SDL_Renderer *r = currentRenderer();
        if (!r) return nullptr;
        SDL_Surface *m = mirrored(_pixels, flipX, flipY);
        if (m) {
            _variants[i] = upload(r, m);
            SDL_FreeSurface(m);
        }
    }
    return _variants[i];
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture *TextureCache::addImage(const std::string &nameOrPath) {
    FileUtils *fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(nameOrPath);
    if (full.empty()) {
        fu->reportMissingAsset(nameOrPath);
        return nullptr;
    }
    auto it = _textures.find(full);
    if (it != _textures.end()) return it->second;
    Texture *t = Texture::createWithFile(full);
    if (!t) return nullptr;
    t->retain();
    _textures.emplace(full, t);
    return t;
}

Texture *TextureCache::getTextureForKey(const std::string &fullPath) const {
    auto it = _textures.find(fullPath);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture *texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            Texture *t = it->second;
            _textures.erase(it);
            t->release();
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    auto all = std::move(_textures);
    _textures.clear();
    for (auto &kv : all) kv.second->release();
}

} // namespace zge
