/*
 * Maps a design-sized coordinate space onto a frame measured in pixels. Changes to the frame, the
 * design size or the policy end in updateMapping, which stores the scales and visible area that
 * the pixel conversions read. When the design follows the frame, a resize first shows the old
 * design scaled to fit, until adoptFrameSize makes the two sizes equal.
 */
#include "zge/View.h"

#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/Log.h"
#include "zge/SceneChanges.h"

#include <algorithm>

namespace zge {

View *View::create(const std::string &name)
{
    Backend *b = Director::getInstance()->getBackend();
    if (!b) {
        logMessage("cannot create the view \"" + name + "\": no backend is running");
        return nullptr;
    }
    View *v = new (std::nothrow) View();
    if (!v)
        return nullptr;
    v->_name = name;
    v->_frameSize = b->getFrameSize();
    v->_designSize = v->_frameSize;
    v->updateMapping();
    v->autorelease();
    return v;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0) {
        logMessage("setDesignResolutionSize: the size must be positive (ignored)");
        return;
    }
    _designSize = {width, height};
    _policy = policy;
    updateMapping();
}

bool View::setFrameSize(const Size &size)
{
    if (size.width <= 0 || size.height <= 0)
        return false;
    // An unchanged size returns false too, so true means the mapping was really recomputed.
    if (size.width == _frameSize.width && size.height == _frameSize.height)
        return false;
    _frameSize = size;
    updateMapping();
    return true;
}

void View::setDesignFollowsFrame(bool on)
{
    _followFrame = on;
    updateMapping();
}

void View::adoptFrameSize()
{
    if (!_followFrame)
        return;
    if (_designSize.width == _frameSize.width && _designSize.height == _frameSize.height)
        return;
    _designSize = _frameSize;
    updateMapping();
}

ResolutionPolicy View::getEffectivePolicy() const
{
    // Until the design catches up with the frame, ShowAll keeps all of it in view whatever policy
    // was set.
    const bool stale = _designSize.width != _frameSize.width || _designSize.height != _frameSize.height;
    return _followFrame && stale ? ResolutionPolicy::ShowAll : _policy;
}

void View::updateMapping()
{
    noteSceneChange();
    const ResolutionPolicy policy = getEffectivePolicy();
    float fx = _designSize.width > 0 ? _frameSize.width / _designSize.width : 1.0f;
    float fy = _designSize.height > 0 ? _frameSize.height / _designSize.height : 1.0f;
    switch (policy) {
    case ResolutionPolicy::ExactFit:
        _scaleX = fx;
        _scaleY = fy;
        break;
    case ResolutionPolicy::NoBorder:
        // For a 960 x 640 design in a 1920 x 1080 frame, fx = 2 and fy = 1.6875. NoBorder takes 2
        // and sees 960 x 540 from (0, 50); ShowAll takes 1.6875 and leaves 150 pixels free on each
        // side.
        _scaleX = _scaleY = std::max(fx, fy);
        break;
    case ResolutionPolicy::ShowAll:
        _scaleX = _scaleY = std::min(fx, fy);
        break;
    }
    if (policy == ResolutionPolicy::NoBorder) {
        _visibleSize = {_frameSize.width / _scaleX, _frameSize.height / _scaleY};
        _visibleOrigin = {(_designSize.width - _visibleSize.width) / 2, (_designSize.height - _visibleSize.height) / 2};
    } else {
        _visibleSize = _designSize;
        _visibleOrigin = {0, 0};
    }
}

float View::originPixelX() const
{
    // The design's edge lies outside the frame when cropped, so this can be negative; otherwise it
    // is the margin, 0 for ExactFit.
    if (getEffectivePolicy() == ResolutionPolicy::NoBorder)
        return -_visibleOrigin.x * _scaleX;
    return (_frameSize.width - _designSize.width * _scaleX) / 2;
}

float View::originPixelYFromBottom() const
{
    if (getEffectivePolicy() == ResolutionPolicy::NoBorder)
        return -_visibleOrigin.y * _scaleY;
    return (_frameSize.height - _designSize.height * _scaleY) / 2;
}

Vec2 View::pixelToWorld(float px, float py) const
{
    // Pixel y runs down from the top, world y up from the bottom.
    float fromBottom = _frameSize.height - py;
    return {(px - originPixelX()) / _scaleX, (fromBottom - originPixelYFromBottom()) / _scaleY};
}

} // namespace zge
