// Input events: the single touch and keys. Locations are in world coordinates (y up).
#ifndef ZGE_EVENT_H
#define ZGE_EVENT_H

#include "zge/Types.h"

namespace zge {

enum class KeyCode {
    Unknown,
    Back, // the platform's back key (SDLK_AC_BACK)
    Escape,
    Backspace,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Tab,
    PageUp,
    PageDown,
    Home,
    End,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0, // the digit keys (the main row and the keypad)
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Other,
};

// Modifier keys held with a key (a bit set).
enum KeyModifier : unsigned { kModShift = 1u << 0, kModCtrl = 1u << 1, kModAlt = 1u << 2 };

// The letter key of 'a'..'z' (either case); Unknown for anything else.
constexpr KeyCode letterKey(char c)
{
    return (c >= 'a' && c <= 'z')   ? KeyCode(int(KeyCode::A) + (c - 'a'))
           : (c >= 'A' && c <= 'Z') ? KeyCode(int(KeyCode::A) + (c - 'A'))
                                    : KeyCode::Unknown;
}

// The digit key of '0'..'9'; Unknown for anything else.
constexpr KeyCode digitKey(char c)
{
    return (c >= '0' && c <= '9') ? KeyCode(int(KeyCode::Num0) + (c - '0')) : KeyCode::Unknown;
}

// The character a letter or digit key types ('A'..'Z', '0'..'9'); 0 for any other key.
constexpr char keyCharacter(KeyCode k)
{
    return (k >= KeyCode::A && k <= KeyCode::Z)         ? char('A' + (int(k) - int(KeyCode::A)))
           : (k >= KeyCode::Num0 && k <= KeyCode::Num9) ? char('0' + (int(k) - int(KeyCode::Num0)))
                                                        : '\0';
}

// The keys that act as "back": the back key, Escape and Backspace.
constexpr bool isBackKey(KeyCode k)
{
    return k == KeyCode::Back || k == KeyCode::Escape || k == KeyCode::Backspace;
}

class Touch
{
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

class Event
{
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type t) : _type(t) {}
    Type getType() const { return _type; }
    // No further listener receives this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // Keys: the modifiers held (KeyModifier bits).
    unsigned getModifiers() const { return _modifiers; }
    void setModifiers(unsigned m) { _modifiers = m; }

private:
    Type _type;
    bool _stopped = false;
    unsigned _modifiers = 0;
};

// One queued input event, as produced by a backend or synthesised by the test harness.
//   Hover: the pointer moved with no button held (location); HoverEnded: it left the window.
//   Scroll: the wheel turned over `location` by `scroll` notches (positive: away from the user).
struct InputEvent
{
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        Hover,
        HoverEnded,
        Scroll
    };
    Kind kind = Kind::TouchBegan;
    Vec2 location; // world coordinates, for touches, hover and scroll
    KeyCode key = KeyCode::Unknown;
    unsigned modifiers = 0; // keys: KeyModifier bits
    float scroll = 0;
};

} // namespace zge

#endif
