// What tells the frame loop that the next frame would look different from the last one drawn.
//
// One process-wide count, bumped by every change that can alter a drawn frame: the node
// setters that affect drawing (position, anchor, size, scale, visibility, opacity, colour,
// z-order), children added or removed, a sprite's texture or rectangle, a label's text or font,
// a drawing node's shapes, the view's mapping, a scene change, an action that steps, input
// that arrives (pointer motion only when it changes the hover look: EventDispatcher.h). The
// director draws (and the backend presents) only when the count moved since the last drawn
// frame or a redraw was asked for (the window was exposed, restored or resized).
//
// A new kind of drawable state must call noteSceneChange() wherever it changes; a missed call
// shows as a stale frame (Harness::setCheckSkippedFrames finds it in tests).
#ifndef ZGE_SCENE_CHANGES_H
#define ZGE_SCENE_CHANGES_H

#include <cstdint>

namespace zge {

namespace detail {
inline uint64_t g_sceneGeneration = 0;
} // namespace detail

// Marks the scene as changed: the next frame is drawn.
inline void noteSceneChange()
{
    ++detail::g_sceneGeneration;
}

// The count of changes so far (compare two readings; the value itself means nothing).
inline uint64_t sceneGeneration()
{
    return detail::g_sceneGeneration;
}

} // namespace zge

#endif
