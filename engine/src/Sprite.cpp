/*
 * Draws a rectangle of a texture as a scene node. Both ways of loading end in initWithTexture, a
 * file name by way of the texture cache, and draw later maps the stored rectangle onto the node's
 * content box. The sprite holds one reference to its texture, taken in setTexture and dropped on
 * replacement or destruction.
 */
#include "zge/Sprite.h"

#include "zge/Director.h"
#include "zge/Renderer.h"

namespace zge {

Sprite *Sprite::create(const std::string &filename)
{
    return createAndInit<Sprite>(filename);
}

Sprite *Sprite::createWithTexture(Texture *texture)
{
    if (!texture)
        return nullptr;
    return createWithTexture(texture, {0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())});
}

Sprite *Sprite::createWithTexture(Texture *texture, const Rect &rect)
{
    if (!texture)
        return nullptr;
    return createAndInit<Sprite>(texture, rect);
}

Sprite::~Sprite()
{
    if (_texture)
        _texture->release();
}

bool Sprite::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string &filename)
{
    Texture *t = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!t)
        return false;
    return initWithTexture(t, {0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())});
}

bool Sprite::initWithTexture(Texture *texture, const Rect &rect)
{
    if (!texture || !init())
        return false;
    setTexture(texture);
    // Must follow setTexture, which resets the rectangle to the whole texture.
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture *texture)
{
    if (texture == _texture)
        return;
    // The new reference is taken before the old one is dropped. With the same texture, the early
    // return above also leaves a custom rectangle alone.
    if (texture)
        texture->retain();
    if (_texture)
        _texture->release();
    _texture = texture;
    noteSceneChange();
    if (_texture)
        setTextureRect({0, 0, float(_texture->getPixelsWide()), float(_texture->getPixelsHigh())});
}

void Sprite::setTextureRect(const Rect &rect)
{
    changeTo(_textureRect, rect);
    setContentSize(rect.size);
}

void Sprite::draw(Renderer &renderer, const DrawContext &ctx)
{
    if (!_texture || ctx.opacity == 0)
        return;
    const Size &s = getContentSize();
    if (s.width <= 0 || s.height <= 0)
        return;
    // A negative world scale mirrors the image as well.
    bool fx = _flipX != (ctx.toWorld.sx < 0);
    // Two mirrors cancel out: _flipY with a negative sy gives false.
    bool fy = _flipY != (ctx.toWorld.sy < 0);
    renderer.drawTexture(_texture, _textureRect, ctx.toWorld.applyRect({0, 0, s.width, s.height}), fx, fy, ctx.color,
                         ctx.opacity);
}

} // namespace zge
