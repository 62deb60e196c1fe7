/*
 * Shows a value between a minimum and a maximum with three sprites, a track, a progress part cut
 * to the value and a thumb, and turns touches and key steps into new values. Each change stores
 * the value or range and calls layoutParts(), which places the sprites from it. Touches and keys
 * send ValueChanged when the value read back differs; the setters send nothing.
 */
#include "zge/Slider.h"

#include "zge/Sprite.h"

#include <algorithm>
#include <cmath>

namespace zge {

Slider *Slider::create(const std::string &track, const std::string &progress, const std::string &thumb)
{
    Sprite *t = Sprite::create(track), *p = Sprite::create(progress), *th = Sprite::create(thumb);
    return create(t, p, th);
}

Slider *Slider::create(Sprite *track, Sprite *progress, Sprite *thumb)
{
    if (!track || !progress || !thumb)
        return nullptr;
    return createAndInit<Slider>(track, progress, thumb);
}

bool Slider::init(Sprite *track, Sprite *progress, Sprite *thumb)
{
    // Sprites that already have a parent are refused before anything is changed.
    if (track->getParent() || progress->getParent() || thumb->getParent())
        return false;
    if (!Control::init())
        return false;
    _track = track;
    _progress = progress;
    _thumb = thumb;
    // The full rectangle is kept because layoutParts() narrows the sprite's own one; each new
    // width is cut from this.
    _progressRect = progress->getTextureRect();
    addChild(_track, -3);
    addChild(_progress, -2);
    addChild(_thumb, -1);
    float h =
        std::max({track->getContentSize().height, progress->getContentSize().height, thumb->getContentSize().height});
    Node::setContentSize({track->getContentSize().width, h});
    layoutParts();
    return true;
}

void Slider::setMinimumValue(float v)
{
    if (!std::isfinite(v))
        return;
    _min = v;
    // The other bound is pushed along, so the range is not inverted: 0..10 given a minimum of 20
    // becomes 20..20. std::clamp in getValue() needs this order.
    if (_max < _min)
        _max = _min;
    layoutParts();
}

void Slider::setMaximumValue(float v)
{
    if (!std::isfinite(v))
        return;
    _max = v;
    if (_min > _max)
        _min = _max;
    layoutParts();
}

void Slider::setValue(float v)
{
    if (!std::isfinite(v))
        return;
    // Stored as given and clamped on reading: 50 in a range of 0..1 reads as 1, and as 50 once the
    // maximum is raised to 100.
    _value = v;
    layoutParts();
}

float Slider::getValue() const
{
    return std::clamp(_value, _min, _max);
}

Rect Slider::touchArea() const
{
    // The thumb stands out half its width at either end.
    const Size &s = getContentSize();
    float half = _thumb ? _thumb->getContentSize().width / 2 : 0;
    return {-half, 0, s.width + 2 * half, s.height};
}

void Slider::layoutParts()
{
    if (!_track)
        return;
    const Size &s = getContentSize();
    // An empty range counts as 0 and avoids dividing by zero. Value 4 in 0..10 gives 0.4, which
    // puts the thumb at 80 on a slider 200 wide.
    float fraction = _max > _min ? (getValue() - _min) / (_max - _min) : 0.0f;
    _track->setAnchorPoint({0, 0.5f});
    _track->setPosition(0, s.height / 2);
    // The progress image shows its left part, up to the thumb.
    Rect r = _progressRect;
    r.size.width = std::round(_progressRect.size.width * fraction);
    _progress->setTextureRect(r);
    _progress->setAnchorPoint({0, 0.5f});
    _progress->setPosition(0, s.height / 2);
    _progress->setVisible(r.size.width > 0);
    _thumb->setAnchorPoint({0.5f, 0.5f});
    _thumb->setPosition(s.width * fraction, s.height / 2);
}

void Slider::valueFromTouch(const Vec2 &world)
{
    float w = getContentSize().width;
    if (w <= 0)
        return;
    float fraction = std::clamp(convertToNodeSpace(world).x / w, 0.0f, 1.0f);
    float v = _min + fraction * (_max - _min);
    // Clamped values are compared, so dragging on past an end sends no further events.
    float before = getValue();
    _value = v;
    layoutParts();
    if (getValue() != before)
        sendEvents(ControlEvent::ValueChanged);
}

bool Slider::stepByKey(int direction)
{
    if (!isEnabled() || direction == 0)
        return false;
    float before = getValue();
    // One step is a tenth of the range, 5 for 0..50, taken from the clamped value and stopped at
    // the ends.
    _value = std::clamp(before + (direction > 0 ? 1.0f : -1.0f) * (_max - _min) / 10, std::min(_min, _max),
                        std::max(_min, _max));
    layoutParts();
    if (getValue() != before)
        sendEvents(ControlEvent::ValueChanged);
    // True even at an end, where the value stays and no event goes out.
    return true;
}

bool Slider::touchBegan(const Vec2 &world)
{
    Control::touchBegan(world);
    if (isTracking())
        valueFromTouch(world);
    return true;
}

void Slider::touchMoved(const Vec2 &world, bool inside)
{
    // The thumb follows the finger even when it leaves the slider.
    valueFromTouch(world);
    if (isTracking())
        Control::touchMoved(world, inside);
}

void Slider::updateLook()
{
    // The thumb dims while the slider is disabled.
    if (_thumb)
        _thumb->setOpacity(isEnabled() ? 255 : 128);
}

} // namespace zge
