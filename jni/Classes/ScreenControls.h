// Small pieces the overlays share: an image button and the back key.
#ifndef ZARN_SCREEN_CONTROLS_H
#define ZARN_SCREEN_CONTROLS_H

#include "zge/Button.h"
#include "zge/Event.h"

#include <functional>

// A push button on the nine-slice image `up`, with `down` (when it loads) shown while held, both
// scaled by `scale`; `handler` fires on a touch that ends inside. Null when `up` is missing.
zge::Button *CreateImageButton(const char *up, const char *down, float scale, const zge::ControlHandler &handler);

// Calls `onBack` when the back key (or escape, or backspace) is released, and keeps the key from
// the listeners below `owner`.
void ListenForBackKey(zge::Node *owner, std::function<void()> onBack);
// The same, telling which of the back keys it was.
void ListenForBackKey(zge::Node *owner, std::function<void(zge::KeyCode)> onBack);

#endif
