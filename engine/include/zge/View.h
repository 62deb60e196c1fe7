// The view: the drawing surface's frame size and the design resolution mapped onto it.
//
// The game sets the design resolution to the frame size, so one layout unit is one pixel and
// the visible size is the frame size. Other sizes are supported with the three policies.
//
// The frame size follows the backend (a resized window, a change of display density): the
// running layout is then mapped onto the new frame by the policy. With
// setDesignFollowsFrame(true) every scene created after the change is laid out for the new
// frame (creating a scene makes the design size the frame size), and until then the stale
// layout is shown whole, scaled to fit and letterboxed, whatever the policy: cropping a
// layout made for another frame would hide part of its screen.
#ifndef ZGE_VIEW_H
#define ZGE_VIEW_H

#include "zge/Ref.h"
#include "zge/Types.h"

#include <string>

namespace zge {

enum class ResolutionPolicy {
    ExactFit, // stretch to the frame
    NoBorder, // fill the frame keeping the aspect ratio, cropping what does not fit
    ShowAll,  // fit entirely, keeping the aspect ratio, with borders
};

class View : public Ref
{
public:
    // A view over the current backend's surface; null (with a message) when there is none.
    static View *create(const std::string &name);
    const std::string &getName() const { return _name; }

    Size getFrameSize() const { return _frameSize; }
    // The drawing surface's new size in pixels; true when it changed (zero sizes are ignored).
    bool setFrameSize(const Size &size);
    void setDesignFollowsFrame(bool on);
    bool designFollowsFrame() const { return _followFrame; }
    // When following the frame: the design size becomes the frame size (the scene calls this
    // on creation, before anything is laid out in it).
    void adoptFrameSize();
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The policy mapping the layout now (ShowAll while a followed frame differs from it).
    ResolutionPolicy getEffectivePolicy() const;
    // The part of the design area that shows on screen, and its bottom-left corner.
    Size getVisibleSize() const { return _visibleSize; }
    Vec2 getVisibleOrigin() const { return _visibleOrigin; }

    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // A point of the frame in pixels (y down from the top-left) to world coordinates.
    Vec2 pixelToWorld(float px, float py) const;
    // Pixel x of the world origin, pixel distance of the world origin above the frame's bottom.
    float originPixelX() const;
    float originPixelYFromBottom() const;

private:
    View() = default;
    void updateMapping();
    std::string _name;
    Size _frameSize, _designSize, _visibleSize;
    Vec2 _visibleOrigin;
    ResolutionPolicy _policy = ResolutionPolicy::NoBorder;
    bool _followFrame = false;
    float _scaleX = 1.0f, _scaleY = 1.0f;
};

} // namespace zge

#endif
