// Scene: the root of a scene graph, as large as the visible screen. The director runs one.
#ifndef ZGE_SCENE_H
#define ZGE_SCENE_H

#include "zge/Node.h"

namespace zge {

class Scene : public Node {
public:
    ZGE_CREATE_FUNC(Scene)
    bool init() override;
};

} // namespace zge

#endif
