// Sprite: a rectangle of a texture, centre-anchored, with mirroring, colour tint and opacity.
// Its content size is the size of its texture rectangle in pixels.
#ifndef ZGE_SPRITE_H
#define ZGE_SPRITE_H

#include "zge/Node.h"
#include "zge/Texture.h"

#include <string>

namespace zge {

class Sprite : public Node
{
public:
    // An image by asset name ("poker_back.png") or full path; null when it cannot be loaded
    // (a missing file is reported once, with the folders searched).
    static Sprite *create(const std::string &filename);
    // The whole texture / a rectangle of it (in texture pixels, origin at the image's top-left,
    // the way getTextureRect() returns it). Null texture: null result.
    static Sprite *createWithTexture(Texture *texture);
    static Sprite *createWithTexture(Texture *texture, const Rect &rect);
    // A sprite without an image (draws nothing until given a texture).
    ZGE_CREATE_FUNC(Sprite)

    bool init() override;
    bool init(const std::string &filename) { return initWithFile(filename); }
    bool init(Texture *texture, const Rect &rect) { return initWithTexture(texture, rect); }
    bool initWithFile(const std::string &filename);
    bool initWithTexture(Texture *texture, const Rect &rect);

    ~Sprite() override;

    Texture *getTexture() const { return _texture; }
    // Sets the texture and its whole rectangle (and the content size).
    void setTexture(Texture *texture);
    const Rect &getTextureRect() const { return _textureRect; }
    // Sets the rectangle (texture pixels, top-left origin) and the content size.
    void setTextureRect(const Rect &rect);

    void setFlippedX(bool on) { changeTo(_flipX, on); }
    void setFlippedY(bool on) { changeTo(_flipY, on); }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }

    void draw(Renderer &renderer, const DrawContext &ctx) override;

private:
    Texture *_texture = nullptr; // retained
    Rect _textureRect;
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace zge

#endif
