/*
 * Builds a sliding on/off control from masked images and moves it by tap, drag or code. One
 * number, _position, runs from 0 (off) to 1 (on), and place turns it into the thumb's spot, the
 * opacities and the caption positions. _on is the logical state and _target the end of the current
 * slide, so the picture may lag behind the state. A drag sets _position directly; on release
 * touchEnded settles _on, and slideTo leaves the remaining way to update.
 */
#include "zge/Switch.h"

#include "zge/FileUtils.h"
#include "zge/ImageCheck.h"
#include "zge/Label.h"
#include "zge/Log.h"
#include "zge/Sprite.h"
#include "zge/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace zge {

namespace {

// Drag distance (layout units) below which a touch counts as a tap.
constexpr float kTapSlop = 6.0f;

SDL_Surface *loadArgb(const std::string &name)
{
    FileUtils *fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(name);
    if (path.empty()) {
        fu->reportMissingAsset(name);
        return nullptr;
    }
    return decodeImageFile(path);
}

// The background scaled to the mask's size, its alpha multiplied by the mask's.
Sprite *masked(SDL_Surface *bg, SDL_Surface *mask)
{
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, mask->w, mask->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    for (int y = 0; y < mask->h; ++y) {
        const auto *m =
            reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(mask->pixels) + y * mask->pitch);
        // Nearest row by integer division: with 50 background rows and 100 mask rows, row 99
        // samples 99 * 50 / 100 = 49.
        int by = std::min(bg->h - 1, y * bg->h / mask->h);
        const auto *b = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(bg->pixels) + by * bg->pitch);
        auto *o = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(out->pixels) + y * out->pitch);
        for (int x = 0; x < mask->w; ++x) {
            uint32_t px = b[std::min(bg->w - 1, x * bg->w / mask->w)];
            // Adding 127 rounds the product to the nearest step: 128 and 128 give (16384 + 127) /
            // 255 = 64, and 255 leaves the other alpha unchanged.
            uint32_t a = ((px >> 24) * (m[x] >> 24) + 127) / 255;
            o[x] = (a << 24) | (px & 0x00FFFFFFu);
        }
    }
    Texture *t = Texture::createWithSurface(out);
    SDL_FreeSurface(out);
    return t ? Sprite::createWithTexture(t) : nullptr;
}

} // namespace

Switch *Switch::create(const std::string &mask, const std::string &on, const std::string &off, const std::string &thumb,
                       Label *onCaption, Label *offCaption)
{
    return createAndInit<Switch>(mask, on, off, thumb, onCaption, offCaption);
}

bool Switch::init(const std::string &mask, const std::string &on, const std::string &off, const std::string &thumb,
                  Label *onCaption, Label *offCaption)
{
    if ((onCaption && onCaption->getParent()) || (offCaption && offCaption->getParent())) {
        logMessage("Switch: a caption that already has a parent is refused");
        return false;
    }
    SDL_Surface *m = loadArgb(mask), *a = loadArgb(on), *b = loadArgb(off);
    Sprite *thumbSprite = Sprite::create(thumb);
    bool ok = m && a && b && thumbSprite && Control::init();
    if (ok) {
        _onBg = masked(a, m);
        _offBg = masked(b, m);
        ok = _onBg && _offBg;
    }
    if (ok) {
        Node::setContentSize({float(m->w), float(m->h)});
        _thumb = thumbSprite;
        // The on background lies above the off one, so its opacity alone fades between them.
        addChild(_offBg, -5);
        addChild(_onBg, -4);
        _onCaption = onCaption;
        _offCaption = offCaption;
        if (_onCaption)
            addChild(_onCaption, -3);
        if (_offCaption)
            addChild(_offCaption, -3);
        addChild(_thumb, -1);
        const Size &s = getContentSize();
        for (Sprite *bg : {_onBg, _offBg}) {
            bg->setAnchorPoint({0.5f, 0.5f});
            bg->setPosition(s.width / 2, s.height / 2);
        }
        place(0);
    }
    // Reached on success and failure alike; each surface that did load is freed here.
    for (SDL_Surface *s : {m, a, b})
        if (s)
            SDL_FreeSurface(s);
    return ok;
}

// How far the thumb's centre can move: a 100 wide track with a 40 wide thumb gives 60. A thumb
// wider than the track gives 0, which touchMoved tests before dividing.
float Switch::travel() const
{
    float span = getContentSize().width - (_thumb ? _thumb->getContentSize().width : 0);
    return std::max(0.0f, span);
}

void Switch::place(float position)
{
    _position = std::clamp(position, 0.0f, 1.0f);
    const Size &s = getContentSize();
    const float thumbW = _thumb->getContentSize().width;
    const float left = std::min(thumbW, s.width) / 2;
    _thumb->setAnchorPoint({0.5f, 0.5f});
    _thumb->setPosition(left + travel() * _position, s.height / 2);
    const auto level = [](float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    _onBg->setOpacity(level(_position));
    // The free part of the track: left of the thumb when on, right of it when off.
    float freeW = travel();
    if (_onCaption) {
        _onCaption->setAnchorPoint({0.5f, 0.5f});
        // With a travel of 60 the centre goes from -30 at position 0 to 30 at position 1, moving
        // in step with the thumb.
        _onCaption->setPosition(freeW / 2 - travel() * (1 - _position), s.height / 2);
        _onCaption->setOpacity(level(_position));
    }
    if (_offCaption) {
        _offCaption->setAnchorPoint({0.5f, 0.5f});
        _offCaption->setPosition(s.width - freeW / 2 + travel() * _position, s.height / 2);
        _offCaption->setOpacity(level(1 - _position));
    }
}

// Sends no ValueChanged event itself; touchEnded does that.
void Switch::setOn(bool on, bool animated)
{
    _on = on;
    slideTo(on, animated);
}

void Switch::slideTo(bool on, bool animated)
{
    _target = on ? 1.0f : 0.0f;
    // A node that is not running jumps to the target at once instead of waiting for updates.
    if (animated && isRunning() && _position != _target) {
        if (!_sliding)
            scheduleUpdate();
        _sliding = true;
        return;
    }
    if (_sliding)
        unscheduleUpdate();
    _sliding = false;
    place(_target);
}

void Switch::update(float dt)
{
    if (!_sliding)
        return;
    float stepSize = dt / kSlideSeconds;
    // Limiting the step to _target means the equality test below is met exactly, without
    // overshoot.
    float next =
        _position < _target ? std::min(_target, _position + stepSize) : std::max(_target, _position - stepSize);
    place(next);
    if (_position == _target) {
        _sliding = false;
        unscheduleUpdate();
    }
}

bool Switch::touchBegan(const Vec2 &world)
{
    _startX = convertToNodeSpace(world).x;
    _startPosition = _position;
    _dragged = false;
    // The finger takes hold of the thumb where the slide had got to; _on already has the slide's
    // goal.
    if (_sliding) {
        _sliding = false;
        unscheduleUpdate();
    }
    return Control::touchBegan(world);
}

void Switch::touchMoved(const Vec2 &world, bool inside)
{
    float dx = convertToNodeSpace(world).x - _startX;
    if (std::fabs(dx) > kTapSlop)
        _dragged = true;
    // With a travel of 60, a drag of 36 from the off end gives 0.6, which touchEnded takes as on.
    if (_dragged && travel() > 0)
        place(_startPosition + dx / travel());
    Control::touchMoved(world, inside);
}

void Switch::touchEnded(const Vec2 &world, bool inside)
{
    bool was = _on;
    bool now = _dragged ? _position >= 0.5f : !was;
    if (!_dragged && !inside)
        now = was; // a tap that slid off changes nothing
    _on = now;
    slideTo(now, true);
    Control::touchEnded(world, inside);
    // Sent last, when _on holds the new value; a drag that returns to its old side sends nothing.
    if (now != was)
        sendEvents(ControlEvent::ValueChanged);
}

void Switch::touchCancelled()
{
    slideTo(_on, true);
    Control::touchCancelled();
}

void Switch::updateLook()
{
    if (_thumb)
        _thumb->setOpacity(isEnabled() ? 255 : 128);
}

} // namespace zge
