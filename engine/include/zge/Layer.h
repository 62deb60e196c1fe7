// Layer: a node as large as the visible screen, anchored at its bottom-left corner.
// ColorLayer: a layer that fills its content rectangle with a colour.
#ifndef ZGE_LAYER_H
#define ZGE_LAYER_H

#include "zge/Node.h"

namespace zge {

class Layer : public Node
{
public:
    ZGE_CREATE_FUNC(Layer)
    // Content size = the director's visible size (0 × 0 before a view exists).
    bool init() override;
};

class ColorLayer : public Layer
{
public:
    // Visible-size layer of the colour; the colour's alpha becomes the layer's opacity.
    static ColorLayer *create(const Color4B &color);
    static ColorLayer *create(const Color4B &color, float width, float height);
    using Layer::init;
    bool init(const Color4B &color, float width, float height);
    void draw(Renderer &renderer, const DrawContext &ctx) override;
};

} // namespace zge

#endif
