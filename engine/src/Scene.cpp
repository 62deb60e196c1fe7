/*
 * Sizes a scene to the visible area, which is read after the view has adopted its frame size.
 */
#include "zge/Scene.h"

#include "zge/Director.h"
#include "zge/View.h"

namespace zge {

bool Scene::init()
{
    setAnchorPoint({0, 0});
    if (View *view = Director::getInstance()->getView())
        view->adoptFrameSize();
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

} // namespace zge
