/*
 * Funnels each failure message into one call on the director: the language variant formats a name
 * for the image variant, which builds a sentence for the general one, and the sprite helper
 * reports its own failures the same way.
 */
#include "GameFault.h"

#include "zge/Director.h"
#include "zge/Sprite.h"

#include <cstdio>

void GameCannotGoOn(const std::string &what)
{
    zge::Director::getInstance()->endWithError(what);
}

void GameCannotLoadImage(const std::string &name)
{
    GameCannotGoOn("the image \"" + name + "\" cannot be loaded");
}

std::string FormatImageName(const char *pattern, int index)
{
    char name[128];
    // snprintf cuts the name to 127 characters plus the terminator; a null pattern is replaced
    // because it cannot be formatted.
    std::snprintf(name, sizeof name, pattern ? pattern : "", index);
    return name;
}

void GameCannotLoadLanguageImage(const char *pattern)
{
    GameCannotLoadImage(FormatImageName(pattern, 0));
}

zge::Sprite *NewSpriteFrom(zge::Sprite *tmpl)
{
    // A null template skips the texture read, so s is null for two causes, which the message below
    // tells apart.
    zge::Sprite *s = tmpl ? zge::Sprite::createWithTexture(tmpl->getTexture(), tmpl->getTextureRect()) : nullptr;
    if (!s)
        GameCannotGoOn(tmpl ? "a sprite cannot be made (out of memory)" : "an image the table needs is missing");
    return s;
}
