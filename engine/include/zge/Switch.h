// Switch: an on/off control. The on and off backgrounds are cut to the mask's shape (the
// mask's alpha), the thumb slides between the two ends, and the on caption shows beside
// the thumb when on, the off caption when off.
//
// Content size: the mask's size; centre-anchored. A tap toggles; a drag moves the thumb and
// the switch settles on the side the thumb is nearer when the finger lifts. A change made
// by touch sends ValueChanged once; setOn() from code sends nothing. Animated changes take
// kSlideSeconds; the thumb jumps when the switch is not on the running scene.
#ifndef ZGE_SWITCH_H
#define ZGE_SWITCH_H

#include "zge/Button.h"

#include <string>

namespace zge {

class Label;
class Sprite;

class Switch : public Control
{
public:
    static constexpr float kSlideSeconds = 0.15f;

    // Images by asset name; captions may be null. Null when an image cannot be loaded
    // (reported once each) or a caption already has a parent.
    static Switch *create(const std::string &mask, const std::string &on, const std::string &off,
                          const std::string &thumb, Label *onCaption, Label *offCaption);

    Switch() = default;
    bool init(const std::string &mask, const std::string &on, const std::string &off, const std::string &thumb,
              Label *onCaption, Label *offCaption);

    void setOn(bool on, bool animated = false);
    bool isOn() const { return _on; }
    // Where the thumb stands: 0 at the off end, 1 at the on end.
    float getThumbPosition() const { return _position; }

    Sprite *getThumb() const { return _thumb; }
    Label *getOnCaption() const { return _onCaption; }
    Label *getOffCaption() const { return _offCaption; }

    void update(float dt) override;

protected:
    bool touchBegan(const Vec2 &world) override;
    void touchMoved(const Vec2 &world, bool inside) override;
    void touchEnded(const Vec2 &world, bool inside) override;
    void touchCancelled() override;
    void updateLook() override;
    bool acceptsFocus() const override { return true; }

private:
    void place(float position);
    void slideTo(bool on, bool animated);
    float travel() const;

    Sprite *_onBg = nullptr, *_offBg = nullptr, *_thumb = nullptr; // children
    Label *_onCaption = nullptr, *_offCaption = nullptr;           // children
    bool _on = false;
    float _position = 0, _target = 0;
    bool _sliding = false;
    float _startX = 0, _startPosition = 0;
    bool _dragged = false;
};

} // namespace zge

#endif
