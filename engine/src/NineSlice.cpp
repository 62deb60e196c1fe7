/*
 * Draws an image whose corners keep their size while the edges and the middle stretch. draw()
 * works out how many pixels the node covers and, when that differs from the composition at hand,
 * asks reuseOrCompose() for another one. That either takes a composition kept by the source
 * texture or has compose() build it from the source pixels. The result is then drawn as a single
 * textured rectangle. Changing the insets or the content size drops the composition, so the next
 * visible draw obtains a new one.
 */
#include "zge/NineSlice.h"

#include "zge/Director.h"
#include "zge/Renderer.h"
#include "zge/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace zge {

NineSlice *NineSlice::create(const std::string &filename, const CapInsets &insets)
{
    Texture *t = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!t)
        return nullptr;
    return createWithTexture(t, {0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())}, insets);
}

NineSlice *NineSlice::createWithTexture(Texture *texture, const Rect &rect, const CapInsets &insets)
{
    if (!texture)
        return nullptr;
    return createAndInit<NineSlice>(texture, rect, insets);
}

NineSlice::~NineSlice()
{
    dropComposed();
    if (_texture)
        _texture->release();
}

bool NineSlice::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool NineSlice::init(Texture *texture, const Rect &rect, const CapInsets &insets)
{
    if (!texture || !init())
        return false;
    // Keep the rectangle inside the texture.
    float x = std::clamp(rect.origin.x, 0.0f, float(texture->getPixelsWide()));
    float y = std::clamp(rect.origin.y, 0.0f, float(texture->getPixelsHigh()));
    float w = std::clamp(rect.size.width, 0.0f, float(texture->getPixelsWide()) - x);
    float h = std::clamp(rect.size.height, 0.0f, float(texture->getPixelsHigh()) - y);
    texture->retain();
    _texture = texture;
    _rect = Rect(x, y, w, h);
    // _rect has to be set by now, because the insets are limited against its size.
    setCapInsets(insets);
    Node::setContentSize(_rect.size);
    return true;
}

// All-zero insets stand for a default split into thirds: a 100-pixel width gives left and right
// insets of 33 and leaves 34 for the middle.
void NineSlice::setCapInsets(const CapInsets &insets)
{
    const float w = _rect.size.width, h = _rect.size.height;
    dropComposed();
    noteSceneChange();
    if (insets.isZero()) {
        _insets = CapInsets(std::floor(w / 3), std::floor(h / 3), std::floor(w / 3), std::floor(h / 3));
        return;
    }
    // Whole pixels: the pieces are cut from the texture at integer positions.
    auto whole = [](float v) { return std::isfinite(v) ? std::max(0.0f, std::round(v)) : 0.0f; };
    CapInsets c(whole(insets.left), whole(insets.top), whole(insets.right), whole(insets.bottom));
    // Opposite insets may not overlap.
    if (c.left + c.right > w) {
        float k = w / (c.left + c.right);
        c.left = std::floor(c.left * k), c.right = std::floor(c.right * k);
    }
    if (c.top + c.bottom > h) {
        float k = h / (c.top + c.bottom);
        c.top = std::floor(c.top * k), c.bottom = std::floor(c.bottom * k);
    }
    _insets = c;
}

void NineSlice::setContentSize(const Size &size)
{
    // Negative sizes become 0, which draw() skips. An unchanged size returns early and so keeps
    // the composition.
    Size s{std::max(0.0f, size.width), std::max(0.0f, size.height)};
    if (s == getContentSize())
        return;
    Node::setContentSize(s);
    dropComposed(); // the corners take another share of the pixels
}

void NineSlice::dropComposed()
{
    if (_composed)
        _composed->release();
    _composed = nullptr;
    // draw() compares these with sizes of at least 1, so zeros force a new composition.
    _composedW = _composedH = 0;
}

// Nine-slices of the same image, insets and size share one composition, kept by the image.
bool NineSlice::reuseOrCompose(int width, int height)
{
    char key[320];
    const Size &size = getContentSize();
    // The content size is part of the key next to the pixel size, because compose() derives the
    // corner scale from both. Nine significant digits are enough to tell any two different floats
    // apart.
    std::snprintf(key, sizeof key, "nine:%.9g,%.9g,%.9g,%.9g:%.9g,%.9g,%.9g,%.9g:%.9g,%.9g:%dx%d", _rect.origin.x,
                  _rect.origin.y, _rect.size.width, _rect.size.height, _insets.left, _insets.top, _insets.right,
                  _insets.bottom, size.width, size.height, width, height);
    if (Texture *kept = _texture->findDerived(key)) {
        dropComposed();
        // This node's own reference, given back by dropComposed().
        kept->retain();
        _composed = kept;
        _composedW = width;
        _composedH = height;
        return true;
    }
    if (!compose(width, height))
        return false;
    _texture->keepDerived(key, _composed);
    return true;
}

// Puts the nine pieces together at width × height pixels (nearest sampling).
bool NineSlice::compose(int width, int height)
{
    dropComposed();
    const SDL_Surface *src = _texture ? _texture->readPixels() : nullptr;
    if (!src || width <= 0 || height <= 0)
        return false;
    const Size &size = getContentSize();
    const CapInsets &in = _insets;
    // Corners keep their size in content units (shrunk together when they do not fit),
    // expressed in the pixels of this composition.
    const float kx =
        (in.left + in.right > size.width ? size.width / (in.left + in.right) : 1.0f) * float(width) / size.width;
    const float ky =
        (in.top + in.bottom > size.height ? size.height / (in.top + in.bottom) : 1.0f) * float(height) / size.height;
    const int dx[4] = {0, int(std::lround(in.left * kx)), width - int(std::lround(in.right * kx)), width};
    const int dy[4] = {0, int(std::lround(in.top * ky)), height - int(std::lround(in.bottom * ky)),
                       height}; // from the top
    const int sx[4] = {int(_rect.origin.x), int(_rect.origin.x + in.left), int(_rect.getMaxX() - in.right),
                       int(_rect.getMaxX())};
    const int sy[4] = {int(_rect.origin.y), int(_rect.origin.y + in.top), int(_rect.getMaxY() - in.bottom),
                       int(_rect.getMaxY())};
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return false;
    // Target pixels without a source column or row stay fully transparent.
    SDL_FillRect(out, nullptr, 0);
    // The source column for each target column, worked out once and reused for every row; -1 means
    // there is nothing to copy. Stretching 3 source pixels over 6 gives offsets 0, 0, 1, 1, 2, 2.
    std::vector<int> column(size_t(width) + 1);
    for (int col = 0; col < 3; ++col) {
        int dw = dx[col + 1] - dx[col], sw = sx[col + 1] - sx[col];
        for (int x = dx[col]; x < dx[col + 1]; ++x)
            column[size_t(x)] = sw > 0 ? std::min(sx[col] + (x - dx[col]) * sw / std::max(1, dw), sx[col + 1] - 1) : -1;
    }
    for (int row = 0; row < 3; ++row) {
        int dh = dy[row + 1] - dy[row], sh = sy[row + 1] - sy[row];
        if (sh <= 0)
            continue;
        for (int y = dy[row]; y < dy[row + 1]; ++y) {
            int syy = std::min(sy[row] + (y - dy[row]) * sh / std::max(1, dh), sy[row + 1] - 1);
            // Pixels are copied as whole 32-bit values without conversion, so the source has to
            // use the same layout as the ARGB8888 target.
            const auto *in32 = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(src->pixels) +
                                                                  size_t(syy) * size_t(src->pitch));
            auto *o =
                reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(out->pixels) + size_t(y) * size_t(out->pitch));
            for (int x = 0; x < width; ++x)
                if (column[size_t(x)] >= 0)
                    o[x] = in32[column[size_t(x)]];
        }
    }
    _composed = Texture::createTakingSurface(out);
    if (!_composed)
        return false;
    _composed->retain();
    _composedW = width;
    _composedH = height;
    ++_composeCount;
    return true;
}

void NineSlice::draw(Renderer &renderer, const DrawContext &ctx)
{
    const Size &size = getContentSize();
    if (!_texture || ctx.opacity == 0 || size.width <= 0 || size.height <= 0)
        return;
    // The rectangle on screen, snapped to whole pixels.
    Rect world = ctx.toWorld.applyRect({0, 0, size.width, size.height});
    float p0x, p0y, p1x, p1y;
    renderer.toPixels({0, 0}, p0x, p0y);
    renderer.toPixels({1, 1}, p1x, p1y);
    // Pixel rows grow downwards while world y grows upwards, hence the swapped operands for y.
    const float pxPerX = p1x - p0x, pxPerY = p0y - p1y;
    if (pxPerX <= 0 || pxPerY <= 0)
        return;
    // The edges are rounded, not the width, so two nodes sharing an edge meet on the same pixel.
    // Edges at 10.4 and 20.6 become 10 and 21, a width of 11.
    float left = std::round(p0x + world.getMinX() * pxPerX), right = std::round(p0x + world.getMaxX() * pxPerX);
    // Rows counted upwards from the pixel row of the world origin.
    float bottom = std::round(world.getMinY() * pxPerY - p0y), top = std::round(world.getMaxY() * pxPerY - p0y);
    int w = int(right - left), h = int(top - bottom);
    if (w <= 0 || h <= 0)
        return;
    // Very large sizes are put together smaller and drawn scaled.
    constexpr int kMaxSide = 4096;
    // A width of 5000 pixels is composed at 4096, while dst below still spans all 5000.
    int cw = std::min(w, kMaxSide), ch = std::min(h, kMaxSide);
    if ((cw != _composedW || ch != _composedH) && !reuseOrCompose(cw, ch))
        return;
    _texture->noteCopyDrawn();
    // Reverses the pixel mapping. With p0y = 600 and 2 pixels per unit, a lower edge at 100.3
    // gives bottom = -399 and returns as 100.5, exactly on a pixel boundary.
    Rect dst((left - p0x) / pxPerX, (bottom + p0y) / pxPerY, float(w) / pxPerX, float(h) / pxPerY);
    // Mirroring is left to the draw call, so the composition does not depend on the sign of the
    // scale.
    renderer.drawTexture(_composed, {0, 0, float(cw), float(ch)}, dst, ctx.toWorld.sx < 0, ctx.toWorld.sy < 0,
                         ctx.color, ctx.opacity);
}

} // namespace zge
