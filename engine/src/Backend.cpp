#include "zge/Backend.h"

#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/Log.h"
#include "zge/View.h"

#include <SDL.h>
#include <SDL_image.h>

namespace zge {

std::unique_ptr<Backend> createWindowBackend(const BackendOptions &options, std::string *error);
std::unique_ptr<Backend> createOffscreenBackend(const BackendOptions &options, std::string *error);

std::unique_ptr<Backend> createBackend(const BackendOptions &options, std::string *error) {
    if (options.width <= 0 || options.height <= 0) {
        if (error) *error = "the frame size must be positive";
        return nullptr;
    }
    if (options.kind == BackendKind::Window) return createWindowBackend(options, error);
    return createOffscreenBackend(options, error);
}

bool Backend::saveFrame(const std::string &path) {
    SDL_Surface *frame = readFrame();
    if (!frame) {
        logMessage("cannot save the frame to \"" + path + "\": no frame to read");
        return false;
    }
    bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!ok) logMessage("cannot save the frame to \"" + path + "\": " + IMG_GetError());
    SDL_FreeSurface(frame);
    return ok;
}

void Backend::pollEvents(BackendSignals &signals) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translateEvent(e, signals);
}

namespace {
KeyCode mapKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return KeyCode::Other;
    }
}
} // namespace

void Backend::translateEvent(const SDL_Event &e, BackendSignals &signals) {
    EventDispatcher *dispatcher = Director::getInstance()->getEventDispatcher();
    View *view = Director::getInstance()->getView();
    Size frame = getFrameSize();
    auto toWorld = [&](int x, int y) {
        return view ? view->pixelToWorld(float(x), float(y)) : Vec2(float(x), frame.height - float(y));
    };
    auto enterBackground = [&] {
        if (_inBackground) return;
        _inBackground = true;
        signals.enteredBackground = true;
        if (_mouseDown) {
            _mouseDown = false;
            dispatcher->queueInput({InputEvent::Kind::TouchCancelled, {}, KeyCode::Unknown});
        }
    };
    auto enterForeground = [&] {
        if (!_inBackground) return;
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
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE) signals.quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
            _mouseDown = true;
            dispatcher->queueInput({InputEvent::Kind::TouchBegan, toWorld(e.button.x, e.button.y), KeyCode::Unknown});
        }
        break;
    case SDL_MOUSEMOTION:
        if (_mouseDown)
            dispatcher->queueInput({InputEvent::Kind::TouchMoved, toWorld(e.motion.x, e.motion.y), KeyCode::Unknown});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
            _mouseDown = false;
            dispatcher->queueInput({InputEvent::Kind::TouchEnded, toWorld(e.button.x, e.button.y), KeyCode::Unknown});
        }
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat)
            dispatcher->queueInput({InputEvent::Kind::KeyPressed, {}, mapKey(e.key.keysym.sym)});
        break;
    case SDL_KEYUP:
        dispatcher->queueInput({InputEvent::Kind::KeyReleased, {}, mapKey(e.key.keysym.sym)});
        break;
    default:
        break;
    }
}

} // namespace zge
