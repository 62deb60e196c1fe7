/*
 * Builds a button from up to two nine-slice images and ties back-key listeners to a node. Both
 * back-key overloads end in one keyboard listener: the plain one wraps its callback and drops the
 * key code.
 */
#include "ScreenControls.h"

#include "GameFault.h"

#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/NineSlice.h"

zge::Button *CreateImageButton(const char *up, const char *down, float scale, const zge::ControlHandler &handler)
{
    zge::NineSlice *normal = zge::NineSlice::create(up);
    if (!normal) {
        GameCannotLoadImage(up ? up : "");
        return nullptr;
    }
    normal->setScale(scale);
    zge::Button *button = zge::Button::create(normal);
    if (!button) {
        GameCannotGoOn("a button cannot be made (out of memory)");
        return nullptr;
    }
    // A missing pressed image is not an error: the button is still returned, just without a
    // highlighted background.
    if (zge::NineSlice *pressed = zge::NineSlice::create(down)) {
        pressed->setScale(scale);
        button->setBackgroundForState(pressed, zge::ButtonState::Highlighted);
    }
    button->addHandler(zge::ControlEvent::TouchUpInside, handler);
    return button;
}

void ListenForBackKey(zge::Node *owner, std::function<void()> onBack)
{
    ListenForBackKey(owner,
                     std::function<void(zge::KeyCode)>([onBack = std::move(onBack)](zge::KeyCode) { onBack(); }));
}

void ListenForBackKey(zge::Node *owner, std::function<void(zge::KeyCode)> onBack)
{
    zge::EventListenerKeyboard *keys = zge::EventListenerKeyboard::create();
    if (!keys)
        return;
    keys->onKeyReleased = [onBack = std::move(onBack)](zge::KeyCode key, zge::Event *event) {
        if (!zge::isBackKey(key))
            return;
        // Other keys return before this, so they still travel on to the listeners below.
        event->stopPropagation();
        onBack(key);
    };
    zge::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, owner);
}
