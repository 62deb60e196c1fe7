/*
 * Reduces nodes and screenshot names to plain strings that the dialog tests can compare, with an
 * empty string standing for no image or no wanted screenshot.
 */
#include "DialogTestSupport.h"

#include "zge/Button.h"
#include "zge/NineSlice.h"
#include "zge/Sprite.h"

#include <cstdlib>

namespace zarn_test {

std::string imageOf(const zge::Node *node)
{
    // A button has no texture of its own here, so the lookup recurses into its normal background;
    // a null one fails each cast and gives "".
    if (auto *button = dynamic_cast<const zge::Button *>(node))
        return imageOf(button->getBackgroundForState(zge::ButtonState::Normal));
    const zge::Texture *texture = nullptr;
    if (auto *sprite = dynamic_cast<const zge::Sprite *>(node))
        texture = sprite->getTexture();
    if (auto *slice = dynamic_cast<const zge::NineSlice *>(node))
        texture = slice->getTexture();
    if (!texture)
        return "";
    const std::string &path = texture->getPath();
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string screenshotPath(const std::string &name)
{
    const char *dir = std::getenv("ZARN_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return "";
    std::string path(dir);
    if (path.back() != '/')
        path += '/';
    return path + name;
}

} // namespace zarn_test
