/*
 * Gives layers the visible screen size with the anchor at their origin, and lets a colour layer
 * fill its own rectangle with one colour through the renderer.
 */
#include "zge/Layer.h"

#include "zge/Director.h"
#include "zge/Renderer.h"

namespace zge {

bool Layer::init()
{
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

ColorLayer *ColorLayer::create(const Color4B &color)
{
    Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

ColorLayer *ColorLayer::create(const Color4B &color, float width, float height)
{
    return createAndInit<ColorLayer>(color, width, height);
}

bool ColorLayer::init(const Color4B &color, float width, float height)
{
    if (!Layer::init())
        return false;
    // Has to follow Layer::init(), which sets the visible size; the requested size replaces it
    // here.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Renderer &renderer, const DrawContext &ctx)
{
    const Size &s = getContentSize();
    if (s.width <= 0 || s.height <= 0 || ctx.opacity == 0)
        return;
    // Alpha comes from ctx.opacity, because init() stored color.a as the node's opacity.
    renderer.fillRect(ctx.toWorld.applyRect({0, 0, s.width, s.height}),
                      {ctx.color.r, ctx.color.g, ctx.color.b, ctx.opacity});
}

} // namespace zge
