// NineSlice: an image cut into a 3 × 3 grid by cap insets and drawn at any content size.
// The four corners keep their pixel size, the edges stretch along one axis and the centre
// along both. Centre-anchored like a sprite; node scale scales the whole (corners too).
//
// Insets are in image pixels from each edge. Without insets the image is cut in thirds.
// A content size smaller than the two corners together shrinks the corners to fit.
// The pieces are put together once per on-screen pixel size into a texture of that size,
// which is drawn as one image (made again when the size on screen changes); nine-slices of the
// same image, insets and size share it.
#ifndef ZGE_NINE_SLICE_H
#define ZGE_NINE_SLICE_H

#include "zge/Node.h"

#include <string>

namespace zge {

class Texture;

struct CapInsets
{
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr CapInsets() = default;
    constexpr CapInsets(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool isZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

class NineSlice : public Node
{
public:
    // An image by asset name or full path; null when it cannot be loaded (reported once).
    static NineSlice *create(const std::string &filename, const CapInsets &insets = CapInsets());
    // A rectangle of a texture (texture pixels, top-left origin, as Sprite::getTextureRect).
    static NineSlice *createWithTexture(Texture *texture, const Rect &rect, const CapInsets &insets = CapInsets());
    ZGE_CREATE_FUNC(NineSlice)

    NineSlice() = default;
    ~NineSlice() override;
    bool init() override;
    bool init(Texture *texture, const Rect &rect, const CapInsets &insets);

    Texture *getTexture() const { return _texture; }
    const Rect &getTextureRect() const { return _rect; }
    // The image's own size (the content size it starts with).
    Size getOriginalSize() const { return _rect.size; }
    // The insets in use (the thirds when none were given), clamped to the image.
    const CapInsets &getCapInsets() const { return _insets; }
    void setCapInsets(const CapInsets &insets);
    // The drawn size; same as setContentSize.
    void setPreferredSize(const Size &size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size &size) override;

    void draw(Renderer &renderer, const DrawContext &ctx) override;
    // How many times the pieces were put together (for tests).
    unsigned getComposeCount() const { return _composeCount; }

private:
    bool reuseOrCompose(int width, int height);
    bool compose(int width, int height);
    void dropComposed();

    Texture *_texture = nullptr; // retained
    Rect _rect;
    CapInsets _insets;
    Texture *_composed = nullptr; // retained; the image at _composedW × _composedH pixels
    int _composedW = 0, _composedH = 0;
    unsigned _composeCount = 0;
};

} // namespace zge

#endif
