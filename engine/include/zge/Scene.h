// Scene: the root of a scene graph, as large as the visible screen. The director runs one.
#ifndef ZGE_SCENE_H
#define ZGE_SCENE_H

#include "zge/Node.h"

#include <functional>

namespace zge {

class Scene : public Node
{
public:
    ZGE_CREATE_FUNC(Scene)
    bool init() override;
    // Called (while this scene runs) when the frame changed size; the view already maps the
    // scene onto the new frame. A screen with nothing to lose may rebuild itself for it.
    void setFrameResizedCallback(std::function<void(const Size &frame)> fn) { _frameResized = std::move(fn); }
    void frameResized(const Size &frame)
    {
        if (_frameResized)
            _frameResized(frame);
    }

private:
    std::function<void(const Size &)> _frameResized;
};

} // namespace zge

#endif
