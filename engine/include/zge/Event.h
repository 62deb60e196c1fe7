// Input events: the single touch and keys. Locations are in world coordinates (y up).
#ifndef ZGE_EVENT_H
#define ZGE_EVENT_H

#include "zge/Types.h"

namespace zge {

enum class KeyCode {
    Unknown,
    Back,      // the platform's back key (SDLK_AC_BACK)
    Escape,
    Backspace,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Other,
};

// The keys that act as "back": the back key, Escape and Backspace.
constexpr bool isBackKey(KeyCode k) { return k == KeyCode::Back || k == KeyCode::Escape || k == KeyCode::Backspace; }

class Touch {
public:
    int getId() const { return _id; }
    const Vec2 &getLocation() const { return _location; }
    const Vec2 &getPreviousLocation() const { return _previous; }
    const Vec2 &getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

private:
    friend class EventDispatcher;
    int _id = 0;
    Vec2 _location, _previous, _start;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type t) : _type(t) {}
    Type getType() const { return _type; }
    // No further listener receives this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    Type _type;
    bool _stopped = false;
};

// One queued input event, as produced by a backend or synthesised by the test harness.
struct InputEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Kind kind = Kind::TouchBegan;
    Vec2 location;   // world coordinates, for touches
    KeyCode key = KeyCode::Unknown;
};

} // namespace zge

#endif
