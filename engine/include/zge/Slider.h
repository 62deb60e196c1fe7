// Slider: a track, the filled part of the track (progress) up to the thumb, and the thumb.
//
// Content size: the track's width by the tallest of the three images; centre-anchored.
// The thumb's centre runs from the track's left end (minimum) to its right end (maximum).
// A touch on the track (or on the thumb standing out at either end) jumps the value there,
// and dragging moves it; every change made by touch sends ValueChanged. Values set by code
// send nothing. The value is kept as set and read clamped to [minimum, maximum], so range
// and value may be set in any order.
#ifndef ZGE_SLIDER_H
#define ZGE_SLIDER_H

#include "zge/Button.h"

#include <string>

namespace zge {

class Sprite;

class Slider : public Control
{
public:
    // Images by asset name; null when any cannot be loaded (reported once each).
    static Slider *create(const std::string &track, const std::string &progress, const std::string &thumb);
    // Sprites that have no parent yet; null when any is null.
    static Slider *create(Sprite *track, Sprite *progress, Sprite *thumb);

    Slider() = default;
    bool init(Sprite *track, Sprite *progress, Sprite *thumb);

    void setMinimumValue(float v);
    void setMaximumValue(float v);
    float getMinimumValue() const { return _min; }
    float getMaximumValue() const { return _max; }
    void setValue(float v);
    // The value within the range.
    float getValue() const;

    Sprite *getTrack() const { return _track; }
    Sprite *getProgress() const { return _progress; }
    Sprite *getThumb() const { return _thumb; }
    // A tenth of the range per key, as a drag there would (ValueChanged when it moved).
    bool stepByKey(int direction) override;
    // Enter or Space on a slider changes nothing (a tap at its centre would jump the value to
    // the middle): the keys that move it are Left and Right.
    bool activate() override { return isEnabled(); }

protected:
    bool acceptsFocus() const override { return true; }
    Rect touchArea() const override;
    bool touchBegan(const Vec2 &world) override;
    void touchMoved(const Vec2 &world, bool inside) override;
    void updateLook() override;

private:
    void layoutParts();
    void valueFromTouch(const Vec2 &world);
    Sprite *_track = nullptr, *_progress = nullptr, *_thumb = nullptr; // children
    Rect _progressRect;                                                // full texture rectangle
    float _min = 0, _max = 1, _value = 0;
};

} // namespace zge

#endif
