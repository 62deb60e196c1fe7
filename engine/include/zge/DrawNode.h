// DrawNode: filled shapes in the node's own space.
//
// Shapes are kept until clear() and drawn in the order added. A shape's colour alpha is
// multiplied by the node's displayed opacity, its colour by the node's tint. Polygons may
// be concave (they are cut into triangles once, when added); self-intersecting outlines are
// filled as a fan and may show gaps.
//
// The shapes are filled as SDL_RenderGeometry fills them into an image once per size on screen
// (and again after a change of shapes, unless they are shapes the node showed lately); frames
// then draw that image, which costs far less than filling large translucent triangles every
// frame. The image lands on whole pixels.
#ifndef ZGE_DRAW_NODE_H
#define ZGE_DRAW_NODE_H

#include "zge/Node.h"

#include <vector>

namespace zge {

class Texture;

class DrawNode : public Node
{
public:
    ZGE_CREATE_FUNC(DrawNode)
    DrawNode() = default;

    // A filled polygon through the points (either winding). Fewer than three distinct
    // points add nothing.
    void drawPolygon(const std::vector<Vec2> &points, const Color4F &fill);
    void drawPolygon(const std::vector<Vec2> &points, const Color4B &fill);
    void drawSolidRect(const Vec2 &corner, const Vec2 &opposite, const Color4F &fill);
    void drawTriangle(const Vec2 &a, const Vec2 &b, const Vec2 &c, const Color4F &fill);
    void clear();

    size_t getShapeCount() const { return _shapes.size(); }
    // Triangles of shape i (node space, consecutive triples).
    const std::vector<Vec2> &getTriangles(size_t i) const { return _shapes.at(i).triangles; }

    void draw(Renderer &renderer, const DrawContext &ctx) override;
    // How many times shapes were filled into an image (for tests); shapes the node showed
    // lately take their image again without filling.
    unsigned getRasterCount() const { return _rasterCount; }

    ~DrawNode() override;

private:
    struct Shape
    {
        std::vector<Vec2> triangles;
        Color4B color;
    };
    bool rasterise(float pxPerUnitX, float pxPerUnitY);
    void dropImage();

    std::vector<Shape> _shapes;
    unsigned _version = 0;
    Texture *_image = nullptr; // retained
    struct Recent
    {
        std::vector<uint32_t> key; // what the pixels depend on
        Texture *image;            // retained
    };
    static constexpr size_t kRecentImages = 4;
    std::vector<Recent> _recent; // the last images filled, most recent last
    unsigned _imageVersion = 0;
    float _imageScaleX = 0, _imageScaleY = 0;
    Rect _imageArea; // node space covered by the image
    int _imageW = 0, _imageH = 0;
    unsigned _rasterCount = 0;
};

// Triangles (consecutive triples) covering a simple polygon; a convex outline becomes a
// fan, a concave one is cut by ear clipping. Repeated and collinear points are dropped.
std::vector<Vec2> triangulatePolygon(const std::vector<Vec2> &outline);

} // namespace zge

#endif
