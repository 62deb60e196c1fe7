#include "MenuTestUtil.h"

#include "zge/Director.h"
#include "zge/Scene.h"

namespace zarn_test {

UIMainMenu *RunningMenu(const zge::Harness &h)
{
    zge::Scene *scene = zge::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    return h.findFirstOf<UIMainMenu>({}, scene);
}

} // namespace zarn_test
