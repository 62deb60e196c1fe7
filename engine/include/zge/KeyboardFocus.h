// Keyboard focus and hover over the running scene's controls.
//
// Once enabled, one control of the screen has the focus: the first in focus order (by
// Control::getFocusOrder, then reading order: rows from the top, left to right) among those
// that take input now (enabled, shown, listeners not paused, focusable). It is chosen again
// whenever the focused control stops taking input (a panel opened over it, the screen
// changed). Keys no listener stopped arrive here (on press):
//   Tab / Shift+Tab   next / previous control (wrapping)
//   arrow keys        the nearest control in that direction (else next / previous); on a
//                     slider Left/Right step its value (Control::stepByKey)
//   Enter, Space      press the focused control (Control::activate: the handlers of a tap)
// A screen that takes the keys itself (a hand of cards) parks the focus on its node: while
// that node's listeners take input no control shows the focus and only Tab / Shift+Tab are
// taken here, which move it to the first / last control; with setParkInCycle(true), moving
// past either end parks it again. A screen whose controls come and go on their own (a table
// in play) holds the focus on its node instead: no control has it until a key moves it there
// (Tab, Shift+Tab and the arrows go to the first or last control; Enter and Space press
// nothing), and a control the focus was moved to that goes away returns it to the node, so
// that Enter only ever presses a control the player moved to. A panel that pauses the node's
// listeners gets the focus as usual until it closes; then the node has it again.
//
// The ring around the focused control and the hover look (the control under a resting
// pointer) are drawn over the frame unless indicators are turned off; keys work either way.
// Pointer motion counts as a scene change only when it changes the control under the pointer
// from the one the last drawn frame showed.
#ifndef ZGE_KEYBOARD_FOCUS_H
#define ZGE_KEYBOARD_FOCUS_H

#include "zge/Button.h"
#include "zge/Event.h"
#include "zge/Ref.h"
#include "zge/SceneChanges.h"
#include "zge/Types.h"

#include <vector>

namespace zge {

class Node;
class Renderer;

class KeyboardFocus
{
public:
    static KeyboardFocus &instance();

    // Enabling takes the dispatcher's unhandled keys and draws over the director's frames;
    // the director's purge disables it again.
    void enable();
    void disable();
    bool isEnabled() const { return _enabled; }
    void setIndicatorsShown(bool on)
    {
        if (on != _indicators)
            noteSceneChange();
        _indicators = on;
    }
    bool indicatorsShown() const { return _indicators; }

    // The controls that can take the focus now, in focus order.
    std::vector<Control *> candidates() const;
    // The focused control (chosen when none is valid); null when parked or none can take it.
    Control *focused();
    // Moves the focus to the control (unparks); false when it cannot take it.
    bool focus(Control *control);
    // Steps the focus through the candidates (+1 next, -1 previous).
    void step(int delta);
    // Presses the focused control; false when there is none.
    bool pressFocused();
    // The control under the resting pointer, if it can take input.
    Control *hovered() const;

    // The owner is not retained: it calls forget(this) when it goes.
    void park(Node *owner);
    // Holds the focus on the owner (see above); also while it was parked there.
    void hold(Node *owner);
    // Lets a control take the focus again (first in focus order when none was moved to).
    void unpark()
    {
        _resting = false;
        _owner = nullptr;
    }
    bool isParked() const { return resting() && _ownerTakesKeys; }
    bool isHeld() const { return resting() && !_ownerTakesKeys; }
    void forget(const Node *owner);
    void setParkInCycle(bool on) { _parkInCycle = on; }

    // A key no listener stopped; true when it was used.
    bool handleKey(const InputEvent &event);
    // Draws the ring and the hover look in world coordinates.
    void draw(Renderer &renderer);

private:
    KeyboardFocus() = default;
    bool valid(Control *c, const std::vector<Control *> &list) const;
    void hoverMoved();
    void moveSpatially(float dx, float dy);
    void rest(Node *owner, bool takesKeys);
    // The focus rests on its owner (parked or held) and the owner takes input now.
    bool resting() const;

    bool _enabled = false;
    bool _indicators = true;
    bool _resting = false;       // at the owner rather than on a control
    bool _ownerTakesKeys = true; // parked (the owner's own keys) rather than held
    bool _parkInCycle = false;
    RefPtr<Control> _focused;
    Node *_owner = nullptr; // where the focus rests
    Node *_scene = nullptr; // the scene the focus was chosen in (compared, never used)
    // The control under the pointer when the last frame was drawn (compared, never used): a
    // control going away changes the scene, so the next draw renews it.
    const Control *_drawnHover = nullptr;
};

} // namespace zge

#endif
