/*
 * Turns SDL's events into the engine's input and signals, and holds what the window and offscreen
 * backends share: the choice between them, saving a frame as PNG and waiting for events.
 * pollEvents() drains SDL's queue through translateEvent(), which queues touches, hovers, scrolls
 * and keys on the director's dispatcher and raises flags in the caller's BackendSignals for
 * quitting, resizing, redrawing and background changes. The left mouse button plays the part of a
 * single touch. Flags kept between events pair each press with its release or cancellation and let
 * repeated background notices count once.
 */
#include "zge/Backend.h"

#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/Log.h"
#include "zge/View.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace zge {

std::unique_ptr<Backend> createWindowBackend(const BackendOptions &options, std::string *error);
std::unique_ptr<Backend> createOffscreenBackend(const BackendOptions &options, std::string *error);

std::unique_ptr<Backend> createBackend(const BackendOptions &options, std::string *error)
{
    // Tested before the kind is looked at, so neither backend is asked for an empty frame. error
    // may be null; the caller then gets only the null result.
    if (options.width <= 0 || options.height <= 0) {
        if (error)
            *error = "the frame size must be positive";
        return nullptr;
    }
    if (options.kind == BackendKind::Window)
        return createWindowBackend(options, error);
    return createOffscreenBackend(options, error);
}

bool Backend::saveFrame(const std::string &path)
{
    // The surface read here belongs to this method, which frees it whether or not the save
    // succeeds.
    SDL_Surface *frame = readFrame();
    if (!frame) {
        logMessage("cannot save the frame to \"" + path + "\": no frame to read");
        return false;
    }
    bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!ok)
        logMessage("cannot save the frame to \"" + path + "\": " + IMG_GetError());
    SDL_FreeSurface(frame);
    return ok;
}

void Backend::pollEvents(BackendSignals &signals)
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        translateEvent(e, signals);
}

void Backend::waitEvents(double seconds)
{
    // Written as a negated comparison so that NaN returns here too; seconds <= 0 would let it
    // through to the conversion to int.
    if (!(seconds > 0))
        return;
    // Whole milliseconds, rounded up: waking early would only wait again.
    const double ms = std::ceil(std::min(seconds, 3600.0) * 1000.0);
    // 0.0162 s becomes 16.2 and then 17 ms. The cap of an hour keeps the value at 3,600,000 at
    // most, which fits an int. Passing no event leaves the one that ends the wait in SDL's queue,
    // so the next pollEvents() still gets it.
    SDL_WaitEventTimeout(nullptr, int(ms));
}

namespace {
KeyCode mapKey(SDL_Keycode k)
{
    switch (k) {
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_KP_0:
        return KeyCode::Num0;
    default:
        // Needs the letters of KeyCode to stay consecutive from A, as SDL's are: for D the
        // difference is 3, giving A + 3. The digits below rely on the same from Num0.
        if (k >= SDLK_a && k <= SDLK_z)
            return KeyCode(int(KeyCode::A) + int(k - SDLK_a));
        if (k >= SDLK_0 && k <= SDLK_9)
            return KeyCode(int(KeyCode::Num0) + int(k - SDLK_0));
        // SDL numbers the keypad 1 to 9 and then 0, so keypad 0 lies outside this range and has
        // its own case above.
        if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
            return KeyCode(int(KeyCode::Num1) + int(k - SDLK_KP_1));
        return KeyCode::Other;
    }
}
// Each KMOD mask covers the left and right key, so either sets the bit; lock keys are dropped.
unsigned mapModifiers(Uint16 mod)
{
    unsigned m = 0;
    if (mod & KMOD_SHIFT)
        m |= kModShift;
    if (mod & KMOD_CTRL)
        m |= kModCtrl;
    if (mod & KMOD_ALT)
        m |= kModAlt;
    return m;
}

bool isEnter(SDL_Keycode k)
{
    return k == SDLK_RETURN || k == SDLK_KP_ENTER;
}
} // namespace

void Backend::translateEvent(const SDL_Event &e, BackendSignals &signals)
{
    EventDispatcher *dispatcher = Director::getInstance()->getEventDispatcher();
    View *view = Director::getInstance()->getView();
    Size frame = getFrameSize();
    // Window coordinates become frame pixels first, as the two differ on dense displays. Without a
    // view only y is turned over: pixel y 100 in a frame 600 high gives 500.
    auto toWorld = [&](int x, int y) {
        Vec2 p = windowToPixel(x, y);
        return view ? view->pixelToWorld(p.x, p.y) : Vec2(p.x, frame.height - p.y);
    };
    auto enterBackground = [&] {
        if (_inBackground)
            return;
        // Set before anything is signalled, so a minimise and an application notice for the same
        // change raise one signal.
        _inBackground = true;
        signals.enteredBackground = true;
        if (_mouseDown) {
            // The touch ends here as cancelled. Clearing the flag makes a later button release
            // pass unnoticed, so the touch is not ended twice.
            _mouseDown = false;
            dispatcher->queueInput({InputEvent::Kind::TouchCancelled, {}, KeyCode::Unknown});
        }
    };
    auto enterForeground = [&] {
        if (!_inBackground)
            return;
        _inBackground = false;
        signals.enteredForeground = true;
    };
    switch (e.type) {
    case SDL_QUIT:
        signals.quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        // HIDDEN/SHOWN also occur at start-up: only minimise/restore count.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            enterBackground();
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
            enterForeground();
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            signals.quit = true;
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            // Pointer events after this one map onto the new frame.
            if (Director::getInstance()->syncFrameSize())
                signals.resized = true;
            // Set even when syncFrameSize() reports no change.
            signals.exposed = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            signals.exposed = true;
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
            dispatcher->queueInput({InputEvent::Kind::HoverEnded, {}, KeyCode::Unknown});
        }
        // A separate switch because a restored window needs both the foreground handling above and
        // a redraw.
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            signals.redraw = true;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        signals.redraw = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the button counts as down is ignored, so one TouchBegan is followed
        // by one end or cancellation.
        if (e.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
            _mouseDown = true;
            dispatcher->queueInput({InputEvent::Kind::TouchBegan, toWorld(e.button.x, e.button.y), KeyCode::Unknown});
        }
        break;
    case SDL_MOUSEMOTION:
        if (_mouseDown)
            dispatcher->queueInput({InputEvent::Kind::TouchMoved, toWorld(e.motion.x, e.motion.y), KeyCode::Unknown});
        else
            dispatcher->queueInput({InputEvent::Kind::Hover, toWorld(e.motion.x, e.motion.y), KeyCode::Unknown});
        break;
    case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        // The wheel event's own x and y are scroll amounts, so the pointer's position is asked for
        // separately.
        SDL_GetMouseState(&mx, &my);
        float notches = float(e.wheel.y);
        // With a flipped direction SDL reports the opposite sign, so -1 becomes 1 and listeners
        // see one convention. A purely sideways scroll has y 0 and queues nothing.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches != 0) {
            InputEvent in{InputEvent::Kind::Scroll, toWorld(mx, my), KeyCode::Unknown};
            in.scroll = notches;
            dispatcher->queueInput(in);
        }
        break;
    }
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
            _mouseDown = false;
            dispatcher->queueInput({InputEvent::Kind::TouchEnded, toWorld(e.button.x, e.button.y), KeyCode::Unknown});
        }
        break;
    case SDL_KEYDOWN: {
        // F11 and Alt+Enter toggle full screen; the game does not see them.
        const SDL_Keycode sym = e.key.keysym.sym;
        if (sym == SDLK_F11 || (isEnter(sym) && (e.key.keysym.mod & KMOD_ALT))) {
            // Holding the keys down toggles once; the repeats still end at the break below and do
            // not reach the dispatcher.
            if (!e.key.repeat)
                setFullscreen(!isFullscreen());
            // Remembered because Alt may be up before Enter is, and the release alone would then
            // look like an ordinary Enter.
            if (isEnter(sym))
                _swallowEnterUp = true;
            break;
        }
        // A held key gives one KeyPressed, however long it is down.
        if (!e.key.repeat) {
            InputEvent in{InputEvent::Kind::KeyPressed, {}, mapKey(sym)};
            in.modifiers = mapModifiers(e.key.keysym.mod);
            dispatcher->queueInput(in);
        }
        break;
    }
    case SDL_KEYUP: {
        const SDL_Keycode sym = e.key.keysym.sym;
        // Its press was not queued, so a release would reach listeners unpaired.
        if (sym == SDLK_F11)
            break;
        if (isEnter(sym) && _swallowEnterUp) {
            _swallowEnterUp = false;
            break;
        }
        InputEvent in{InputEvent::Kind::KeyReleased, {}, mapKey(sym)};
        in.modifiers = mapModifiers(e.key.keysym.mod);
        dispatcher->queueInput(in);
        break;
    }
    default:
        break;
    }
}

} // namespace zge
