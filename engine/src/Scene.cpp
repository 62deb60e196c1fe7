#include "zge/Scene.h"

#include "zge/Director.h"

namespace zge {

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

} // namespace zge
