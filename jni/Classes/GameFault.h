// What the screens do when something they cannot run without is missing at run time: an image
// that cannot be read, or a sprite or texture that cannot be made (memory). The game then ends
// after the current frame with one clear message, which the host prints with a failure status;
// the caller returns without using the missing object.
#ifndef ZARN_GAME_FAULT_H
#define ZARN_GAME_FAULT_H

#include <string>

namespace zge {
class Sprite;
}

// Ends the game with "what" as the reason (the first reason given is the one reported).
void GameCannotGoOn(const std::string &what);

// "the image \"name\" cannot be loaded" as the reason.
void GameCannotLoadImage(const std::string &name);

// The same for a language image "pattern" (one %d) whose English version (index 0), the last
// fallback, cannot be loaded.
void GameCannotLoadLanguageImage(const char *pattern);

// "pattern" (one %d, at most 127 characters once formatted) with the language index.
std::string FormatImageName(const char *pattern, int index);

// A new sprite over the template's texture and rectangle; null, after GameCannotGoOn, when the
// template is missing or the sprite cannot be made.
zge::Sprite *NewSpriteFrom(zge::Sprite *tmpl);

#endif
