/*
 * Identifies menu buttons by the picture they draw. ImageOf reduces a node's texture path to its
 * bare file name, and both button functions apply it to the normal-state background of shown
 * buttons. The menu search starts from the Director's running scene.
 */
#include "MenuTestUtil.h"

#include "zge/Director.h"
#include "zge/NineSlice.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"
#include "zge/Texture.h"

namespace zarn_test {

UIMainMenu *RunningMenu(const zge::Harness &h)
{
    zge::Scene *scene = zge::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    return h.findFirstOf<UIMainMenu>({}, scene);
}

std::string ImageOf(const zge::Node *node)
{
    // Stays null for a null node as well, since dynamic_cast of null yields null, so the result is
    // then "".
    const zge::Texture *texture = nullptr;
    if (auto *sprite = dynamic_cast<const zge::Sprite *>(node))
        texture = sprite->getTexture();
    else if (auto *slice = dynamic_cast<const zge::NineSlice *>(node))
        texture = slice->getTexture();
    if (!texture)
        return "";
    const std::string &path = texture->getPath();
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

zge::Button *FindButton(const zge::Harness &h, const std::string &image)
{
    return h.findFirstOf<zge::Button>([&](zge::Button *b) {
        return h.isShown(b) && ImageOf(b->getBackgroundForState(zge::ButtonState::Normal)) == image;
    });
}

std::vector<std::string> ShownButtonImages(const zge::Harness &h)
{
    std::vector<std::string> out;
    // The filter's dynamic_cast is what makes the static_cast in the loop body valid.
    for (zge::Node *n : h.findAll([&](zge::Node *n) { return dynamic_cast<zge::Button *>(n) && h.isShown(n); }))
        out.push_back(ImageOf(static_cast<zge::Button *>(n)->getBackgroundForState(zge::ButtonState::Normal)));
    return out;
}

} // namespace zarn_test
