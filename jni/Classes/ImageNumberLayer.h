// A signed integer drawn with digit images: glyphs 0-9, then an optional minus (10) and plus (11).
#ifndef ZARN_IMAGE_NUMBER_LAYER_H
#define ZARN_IMAGE_NUMBER_LAYER_H

#include "zge/Layer.h"
#include "zge/Sprite.h"

#include <vector>

class ImageNumberLayer : public zge::Layer
{
public:
    // The templates are not owned: the caller keeps a reference to each for the layer's life.
    ImageNumberLayer(const std::vector<zge::Sprite *> &digitSprites, float scale, float alpha);
    ~ImageNumberLayer() override;
    bool init() override;

    // Constructs, initialises and autoreleases; null on failure.
    static ImageNumberLayer *create(const std::vector<zge::Sprite *> &digitSprites, float scale, float alpha);

    // Each drawing removes the previous glyphs and (re)adds the layer to `parent`.
    // Coordinates are in the parent's space; y is the centre line of the digits.
    void DrawNumberAtLeft(int value, float x, float y, zge::Node *parent);
    void DrawNumberAtRight(int value, float x, float y, zge::Node *parent);
    void DrawNumberAtCenter(int value, float x, float y, zge::Node *parent);

    // Draws the sign of value (if the list has it); returns its width, 0 when none.
    float DrawSymbol(int value, float x, float y, bool alignRight);
    void DrawNumberAtLeftRecursive(float &cursor, float y, long long n);
    float DrawNumberAtRightRecursive(float &cursor, float y, long long n);
    void DrawImageScale(zge::Sprite *sprite, float x, float y, float width, float height, float opacity);

    // Fades every glyph in over 0.6 s.
    void fadeIn();

private:
    // False (reported once) when the list lacks the ten digits.
    bool hasDigits() const;
    float digitWidth() const;
    float digitHeight() const;
    // Removes the old glyphs and takes the layer off its parent.
    void clearGlyphs();
    void attachTo(zge::Node *parent);

    float m_fScale;
    float m_fAlpha;
    std::vector<zge::Sprite *> m_vDigitSprite;
    float m_fCursorX;
};

#endif
