/*
 * Builds a number out of child sprites, one for each digit plus an optional sign, all sized by one
 * scale factor. A drawing call empties the layer, takes it off its parent, places glyphs along a
 * cursor by recursion over the decimal digits, and then adds the layer to the given parent. Left
 * drawing moves the cursor rightwards from the leading digit, right drawing moves it leftwards
 * from the last one, and centring shifts the result of a left drawing.
 */
#include "ImageNumberLayer.h"

#include "GameFault.h"

#include "zge/Action.h"
#include "zge/Log.h"
#include "zge/Ref.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
constexpr size_t kDigitCount = 10;
constexpr size_t kMinusIndex = 10;
constexpr size_t kPlusIndex = 11;
constexpr float kGlyphOpacity = 255.0f;
constexpr float kFadeInSeconds = 0.6f;
} // namespace

ImageNumberLayer::ImageNumberLayer(const std::vector<zge::Sprite *> &digitSprites, float scale, float alpha)
    : m_fScale(scale), m_fAlpha(alpha), m_vDigitSprite(digitSprites), m_fCursorX(0.0f)
{
    // Lets an opacity set on the layer reach its glyphs, which are its children.
    setCascadeOpacityEnabled(true);
}

ImageNumberLayer::~ImageNumberLayer() = default;

bool ImageNumberLayer::init()
{
    return zge::Layer::init();
}

ImageNumberLayer *ImageNumberLayer::create(const std::vector<zge::Sprite *> &digitSprites, float scale, float alpha)
{
    // The nothrow form gives null when memory runs out, so one test covers both failures, and
    // deleting null does nothing.
    ImageNumberLayer *layer = new (std::nothrow) ImageNumberLayer(digitSprites, scale, alpha);
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ImageNumberLayer::hasDigits() const
{
    // The size test has to come first: begin() + kDigitCount would lie past the end of a shorter
    // list.
    bool ok = m_vDigitSprite.size() >= kDigitCount &&
              std::none_of(m_vDigitSprite.begin(), m_vDigitSprite.begin() + kDigitCount,
                           [](zge::Sprite *s) { return s == nullptr; });
    if (!ok)
        zge::logOnce("ImageNumberLayer.digits",
                     "ImageNumberLayer: the glyph list lacks the ten digit images; nothing drawn");
    return ok;
}

float ImageNumberLayer::digitWidth() const
{
    // Glyph 0 sets the slot width for every digit, so the drawing methods check hasDigits before
    // they get here.
    return m_vDigitSprite[0]->getContentSize().width * m_fScale;
}

float ImageNumberLayer::digitHeight() const
{
    return m_vDigitSprite[0]->getContentSize().height * m_fScale;
}

void ImageNumberLayer::DrawImageScale(zge::Sprite *sprite, float x, float y, float width, float height, float opacity)
{
    if (!sprite)
        return;
    // A template without a parent is used directly. In 77 the first 7 is the template itself and
    // the second is a copy, because the template then has a parent.
    zge::Sprite *glyph = sprite;
    // A template already on screen stays where it is; the glyph is a copy of it.
    if (sprite->getParent())
        glyph = NewSpriteFrom(sprite);
    if (!glyph)
        return;
    const zge::Size size = glyph->getContentSize();
    glyph->setAnchorPoint({0.5f, 0.5f});
    glyph->setPosition(x, y);
    // Width and height are target sizes, turned here into factors of the image size; an empty
    // image keeps factor 1 instead of dividing by zero.
    glyph->setScale(size.width > 0 ? width / size.width : 1.0f, size.height > 0 ? height / size.height : 1.0f);
    // Clamped before the cast, since converting a float outside the range of uint8_t is undefined.
    glyph->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f)));
    addChild(glyph, 0);
}

float ImageNumberLayer::DrawSymbol(int value, float x, float y, bool alignRight)
{
    // Zero has no sign, and a list of eleven glyphs can show a minus but no plus.
    zge::Sprite *sign = nullptr;
    if (value < 0 && m_vDigitSprite.size() > kMinusIndex)
        sign = m_vDigitSprite[kMinusIndex];
    else if (value > 0 && m_vDigitSprite.size() > kPlusIndex)
        sign = m_vDigitSprite[kPlusIndex];
    if (!sign)
        return 0.0f;

    // With digits 40 high and a sign 10 high, the sign's centre goes (40 - 10) / 2 = 15 below y,
    // so both end 20 below it.
    const float sw = sign->getContentSize().width * m_fScale;
    const float sh = sign->getContentSize().height * m_fScale;
    if (alignRight)
        x -= sw;
    // Bottom edge level with the digits' bottom edge.
    DrawImageScale(sign, x, y - (digitHeight() - sh) / 2.0f, sw, sh, kGlyphOpacity);
    return sw;
}

void ImageNumberLayer::DrawNumberAtLeftRecursive(float &cursor, float y, long long n)
{
    // Recursing before drawing puts the leading digit first: 305 goes down through 30 to 3, then
    // draws 3, 0, 5. Zero still draws one digit. n must not be negative, as n % 10 is the index.
    if (n / 10 > 0)
        DrawNumberAtLeftRecursive(cursor, y, n / 10);
    DrawImageScale(m_vDigitSprite[static_cast<size_t>(n % 10)], cursor, y, digitWidth(), digitHeight(), kGlyphOpacity);
    cursor += digitWidth();
}

float ImageNumberLayer::DrawNumberAtRightRecursive(float &cursor, float y, long long n)
{
    // Drawing before recursing gives 305 as 5, 0, 3; the cursor ends one slot left of the leading
    // digit, where the sign is placed from.
    DrawImageScale(m_vDigitSprite[static_cast<size_t>(n % 10)], cursor, y, digitWidth(), digitHeight(), kGlyphOpacity);
    cursor -= digitWidth();
    if (n / 10 > 0)
        return DrawNumberAtRightRecursive(cursor, y, n / 10);
    return cursor;
}

void ImageNumberLayer::clearGlyphs()
{
    // Also takes the templates off this layer, so that the next drawing can use them directly
    // again.
    removeAllChildrenWithCleanup(true);
    // Paused, not cleaned up: the layer goes straight back onto a parent.
    removeFromParentAndCleanup(false);
}

void ImageNumberLayer::attachTo(zge::Node *parent)
{
    if (parent)
        parent->addChild(this);
}

void ImageNumberLayer::DrawNumberAtLeft(int value, float x, float y, zge::Node *parent)
{
    // Taking the layer off its parent may drop the last reference held on it.
    zge::RefPtr<ImageNumberLayer> keep(this);
    clearGlyphs();
    if (hasDigits()) {
        m_fCursorX = x + DrawSymbol(value, x, y, false);
        // Widened before taking the absolute value, because that of the lowest int does not fit an
        // int.
        DrawNumberAtLeftRecursive(m_fCursorX, y, std::llabs(static_cast<long long>(value)));
    }
    attachTo(parent);
}

void ImageNumberLayer::DrawNumberAtRight(int value, float x, float y, zge::Node *parent)
{
    zge::RefPtr<ImageNumberLayer> keep(this);
    clearGlyphs();
    if (hasDigits()) {
        m_fCursorX = x;
        // The sign comes last here, as its place is known only after the leading digit is drawn.
        const float end = DrawNumberAtRightRecursive(m_fCursorX, y, std::llabs(static_cast<long long>(value)));
        DrawSymbol(value, end, y, true);
    }
    attachTo(parent);
}

void ImageNumberLayer::DrawNumberAtCenter(int value, float x, float y, zge::Node *parent)
{
    // The reference held inside DrawNumberAtLeft ends when it returns; with a null parent the
    // layer might not outlive that call.
    zge::RefPtr<ImageNumberLayer> keep(this);
    DrawNumberAtLeft(value, x, y, parent);
    const auto &glyphs = getChildren();
    // Without usable digit images there are no children, and front() needs one.
    if (glyphs.empty())
        return;
    float xmin = glyphs.front()->getPositionX();
    float xmax = xmin;
    for (zge::Node *g : glyphs) {
        xmin = std::min(xmin, g->getPositionX());
        xmax = std::max(xmax, g->getPositionX());
    }
    // Uses glyph centres, not outer edges: centres at 100, 120 and 140 have their middle at 120,
    // so for x = 100 each moves by -20.
    const float shift = x - (xmin + (xmax - xmin) / 2.0f);
    for (zge::Node *g : glyphs)
        g->setPositionX(g->getPositionX() + shift);
}

void ImageNumberLayer::fadeIn()
{
    // Affects only glyphs that exist now, so it has to follow the drawing call; a later drawing
    // replaces them.
    for (zge::Node *glyph : getChildren()) {
        glyph->setCascadeOpacityEnabled(true);
        glyph->setOpacity(0);
        glyph->runAction(zge::FadeIn::create(kFadeInSeconds));
    }
}
