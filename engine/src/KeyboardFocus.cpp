/*
 * Moves a keyboard focus over the controls of the running scene and draws rings round the focused
 * and the hovered control. Once enabled, it gets keys through the dispatcher's fallback and paints
 * as the Director's overlay. The list of reachable controls is rebuilt from the scene tree on
 * demand; focused() checks the current control against it and settles a scene change, so methods
 * that act on the focus call it first. The focus can instead rest with an owner node, which lasts
 * while that owner has an active listener.
 */
#include "zge/KeyboardFocus.h"

#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/Node.h"
#include "zge/Renderer.h"
#include "zge/Scene.h"
#include "zge/SceneChanges.h"
#include "zge/View.h"

#include <algorithm>
#include <cmath>

namespace zge {

namespace {

Vec2 centreOf(const Control *c)
{
    Rect r = c->getWorldBoundingBox();
    return {r.getMidX(), r.getMidY()};
}

bool shown(const Node *n)
{
    for (; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

// Controls of the subtree in draw order (the last drawn is the topmost).
void collect(Node *node, std::vector<Control *> &out)
{
    if (!node->isVisible())
        return;
    const std::vector<Node *> &order = node->getChildrenInDrawOrder();
    size_t i = 0;
    // Children with a negative z-order lie behind their parent, so they go in before it: children
    // at -1, 0 and 2 give -1, the parent, 0, 2. This relies on the draw order being sorted by z.
    for (; i < order.size() && order[i]->getLocalZOrder() < 0; ++i)
        collect(order[i], out);
    if (auto *c = dynamic_cast<Control *>(node))
        out.push_back(c);
    for (; i < order.size(); ++i)
        collect(order[i], out);
}

// Rows from the top, left to right within a row: two controls share a row when their
// vertical spans overlap by half the smaller height.
bool readsBefore(const Control *a, const Control *b)
{
    Rect ra = a->getWorldBoundingBox(), rb = b->getWorldBoundingBox();
    // Negative when the spans are apart. Spans 0–40 and 10–30 overlap by 20, at least half of 20,
    // so they share a row; 0–40 and 35–75 overlap by 5, less than 20, so the higher one comes
    // first.
    float overlap = std::min(ra.getMaxY(), rb.getMaxY()) - std::max(ra.getMinY(), rb.getMinY());
    float smaller = std::min(ra.size.height, rb.size.height);
    if (overlap < smaller / 2)
        return ra.getMidY() > rb.getMidY();
    return ra.getMidX() < rb.getMidX();
}

// A rounded ring between `outer` and the rectangle `thickness` inside it, as triangles.
std::vector<Vec2> ringTriangles(const Rect &outer, float radius, float thickness)
{
    constexpr int kSegments = 6;
    // The corners run counter-clockwise from the top right, seven points to a quarter arc, which
    // makes 28 points. The count doesn't depend on the inset, so the outer and inner outlines can
    // be paired by index, even where the inner radius has shrunk to 0.
    auto outline = [&](float inset) {
        std::vector<Vec2> pts;
        const float r = std::max(0.0f, radius - inset);
        const float x0 = outer.getMinX() + inset, x1 = outer.getMaxX() - inset;
        const float y0 = outer.getMinY() + inset, y1 = outer.getMaxY() - inset;
        const Vec2 corners[4] = {{x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}, {x1 - r, y0 + r}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= kSegments; ++i) {
                float a = float(M_PI) / 2 * (float(c) + float(i) / kSegments);
                pts.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
            }
        return pts;
    };
    std::vector<Vec2> out = outline(0), in = outline(thickness), tris;
    // Two triangles fill the band between neighbouring point pairs, and the modulo joins the last
    // pair to the first, closing the ring.
    for (size_t i = 0; i < out.size(); ++i) {
        size_t j = (i + 1) % out.size();
        tris.insert(tris.end(), {out[i], out[j], in[i], in[i], out[j], in[j]});
    }
    return tris;
}

// Round icons get a round ring, other buttons rounded corners.
float ringRadius(const Rect &r)
{
    const float w = r.size.width, h = r.size.height;
    // 100 × 90 differs by 10, under 15, and gets radius 45; 200 × 50 differs by 150 and gets 15.
    return std::fabs(w - h) < 0.15f * std::max(w, h) ? std::min(w, h) / 2 : std::min(w, h) * 0.3f;
}

} // namespace

KeyboardFocus &KeyboardFocus::instance()
{
    static KeyboardFocus focus;
    return focus;
}

void KeyboardFocus::enable()
{
    // Without this check a repeated call would add a second shutdown hook.
    if (_enabled)
        return;
    _enabled = true;
    Director *d = Director::getInstance();
    d->getEventDispatcher()->setKeyFallback([this](const InputEvent &e, Node *) { handleKey(e); });
    d->getEventDispatcher()->setHoverWatcher([this] { hoverMoved(); });
    d->setOverlayPainter([this](Renderer &r) { draw(r); });
    d->addShutdownHook([this] { disable(); });
}

void KeyboardFocus::disable()
{
    if (!_enabled)
        return;
    _enabled = false;
    Director *d = Director::getInstance();
    d->getEventDispatcher()->setKeyFallback(nullptr);
    d->getEventDispatcher()->setHoverWatcher(nullptr);
    d->setOverlayPainter(nullptr);
    // With the scene forgotten as well, enabling again starts afresh at the first control of the
    // running scene.
    _focused.reset();
    _drawnHover = nullptr;
    _owner = nullptr;
    _scene = nullptr;
    _resting = false;
    _parkInCycle = false;
}

std::vector<Control *> KeyboardFocus::candidates() const
{
    std::vector<Control *> all, out;
    Scene *scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return out;
    collect(scene, all);
    for (Control *c : all) {
        if (!c->isFocusable() || !c->takesInput() || !shown(c) || c->getDisplayedOpacity() == 0)
            continue;
        Rect box = c->getWorldBoundingBox();
        if (box.size.width <= 0 || box.size.height <= 0)
            continue;
        if (!c->containsWorldPoint(centreOf(c)))
            continue; // scrolled out of a table view
        out.push_back(c);
    }
    // An explicit focus order wins; reading order decides between equal values.
    std::stable_sort(out.begin(), out.end(), [](const Control *a, const Control *b) {
        if (a->getFocusOrder() != b->getFocusOrder())
            return a->getFocusOrder() < b->getFocusOrder();
        return readsBefore(a, b);
    });
    return out;
}

bool KeyboardFocus::valid(Control *c, const std::vector<Control *> &list) const
{
    // Looks the pointer up without following it, so the control need not be in the scene any more.
    return c && std::find(list.begin(), list.end(), c) != list.end();
}

// Called as much for its side effects as for its result. Null means that the focus rests with an
// owner or that the scene has no candidate.
Control *KeyboardFocus::focused()
{
    Scene *scene = Director::getInstance()->getRunningScene();
    if (scene != _scene) { // a new screen: its first control
        _scene = scene;
        _focused.reset();
        _owner = nullptr;
        _resting = false;
        _parkInCycle = false;
    }
    if (resting())
        return nullptr;
    std::vector<Control *> list = candidates();
    if (!valid(_focused.get(), list)) {
        // Gone: back to the screen that holds the focus, or else the first control.
        const bool ownerTakesInput = _owner && Director::getInstance()->getEventDispatcher()->hasActiveListener(_owner);
        // A control that vanished hands the focus back to an owner that still listens. If nothing
        // was focused before, the first control is taken instead.
        if (ownerTakesInput && _focused) {
            _focused.reset();
            _resting = true;
            return nullptr;
        }
        _focused.reset(list.empty() ? nullptr : list.front());
    }
    return _focused.get();
}

bool KeyboardFocus::focus(Control *control)
{
    focused(); // settles the screen
    if (!valid(control, candidates()))
        return false;
    if (_indicators && (_resting || _focused.get() != control))
        noteSceneChange(); // the ring moves
    // The owner is kept, so the focus can return to it should this control disappear.
    _resting = false;
    _focused.reset(control);
    return true;
}

void KeyboardFocus::rest(Node *owner, bool takesKeys)
{
    // focused() has to run before the owner is stored: on a new scene it clears the owner, and a
    // later call would wipe the one set here.
    if (focused() && _indicators) // also settles the screen
        noteSceneChange();        // the ring goes
    _owner = owner;
    _resting = owner != nullptr;
    _ownerTakesKeys = takesKeys;
    if (owner)
        _focused.reset();
}

void KeyboardFocus::park(Node *owner)
{
    rest(owner, true);
}

void KeyboardFocus::hold(Node *owner)
{
    rest(owner, false);
}

void KeyboardFocus::forget(const Node *owner)
{
    // A late call from an earlier owner must not end the rest of the current one.
    if (!owner || owner != _owner)
        return;
    _owner = nullptr;
    _resting = false;
}

bool KeyboardFocus::resting() const
{
    // The flag alone is not enough: once the owner has no active listener the rest is over, and
    // focused() picks the first control.
    return _resting && _owner && Director::getInstance()->getEventDispatcher()->hasActiveListener(_owner);
}

void KeyboardFocus::step(int delta)
{
    const bool wasResting = (focused(), resting());
    std::vector<Control *> list = candidates();
    if (list.empty())
        return;
    // Leaving a rest enters the list at the end that suits the direction: Tab takes the first
    // control, Shift+Tab the last.
    if (wasResting) {
        _resting = false;
        _focused.reset(delta > 0 ? list.front() : list.back());
        return;
    }
    auto it = std::find(list.begin(), list.end(), _focused.get());
    long i = it == list.end() ? 0 : long(it - list.begin());
    long next = i + delta;
    // Here the owner is one more stop in the cycle, between the last control and the first, so a
    // step past either end goes back to it.
    if (_parkInCycle && _owner && (next < 0 || next >= long(list.size()))) {
        _resting = true;
        _focused.reset();
        return;
    }
    const long n = long(list.size());
    // The second modulo keeps the index from going negative: with 5 controls, -1 becomes 4, the
    // last, and 5 becomes 0.
    _focused.reset(list[size_t(((next % n) + n) % n)]);
}

// The nearest control whose centre lies in the direction, off-axis distance counting double.
void KeyboardFocus::moveSpatially(float dx, float dy)
{
    Control *from = focused();
    if (!from) {
        if (isParked())
            return;
        step((dx > 0 || dy < 0) ? 1 : -1); // held, or nothing focused: the first or the last
        return;
    }
    const Vec2 c = centreOf(from);
    Control *best = nullptr;
    float bestScore = 0;
    for (Control *o : candidates()) {
        if (o == from)
            continue;
        Vec2 v = centreOf(o) - c;
        // The direction is a unit vector along one axis, so this is the distance ahead. Controls
        // level with the current one or behind it are dropped.
        float along = v.x * dx + v.y * dy;
        if (along <= 1)
            continue;
        float across = std::fabs(v.x * dy - v.y * dx);
        // For Right, a control 100 ahead and 10 off scores 120 and beats one 60 ahead and 40 off,
        // which scores 140. On a tie the earlier in focus order stays.
        float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    if (best)
        _focused.reset(best);
    else
        step((dx > 0 || dy < 0) ? 1 : -1); // right or down: next; left or up: previous
}

bool KeyboardFocus::pressFocused()
{
    Control *c = focused();
    return c && c->activate();
}

Control *KeyboardFocus::hovered() const
{
    Vec2 at;
    if (!Director::getInstance()->getEventDispatcher()->getHoverLocation(&at))
        return nullptr;
    std::vector<Control *> list = candidates(); // topmost: the last drawn
    Control *top = nullptr;
    Scene *scene = Director::getInstance()->getRunningScene();
    // The candidates are in focus order, which says nothing about overlap, so a second list in
    // draw order finds the topmost.
    std::vector<Control *> drawn;
    if (scene)
        collect(scene, drawn);
    for (Control *c : drawn)
        if (valid(c, list) && c->containsWorldPoint(at))
            top = c;
    return top;
}

void KeyboardFocus::hoverMoved()
{
    // Compared with what draw() last used, so moving the pointer within one control asks for no
    // new frame.
    if (_indicators && hovered() != _drawnHover)
        noteSceneChange();
}

bool KeyboardFocus::handleKey(const InputEvent &e)
{
    if (!_enabled || e.kind != InputEvent::Kind::KeyPressed)
        return false;
    // Taken after focused() has settled the scene and before the key changes anything. Tab works
    // even when parked, since step() ends the rest.
    const bool wasParked = (focused(), isParked());
    switch (e.key) {
    case KeyCode::Tab:
        step((e.modifiers & kModShift) ? -1 : 1);
        return true;
    case KeyCode::Enter:
    case KeyCode::Space:
        return !wasParked && pressFocused(); // held: nothing has the focus, nothing is pressed
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::Up:
    case KeyCode::Down:
        if (wasParked)
            return false;
        // The focused control gets Left and Right first; if it has no use for them, they move the
        // focus.
        if ((e.key == KeyCode::Left || e.key == KeyCode::Right) && _focused &&
            _focused->stepByKey(e.key == KeyCode::Right ? 1 : -1))
            return true;
        moveSpatially(e.key == KeyCode::Left    ? -1.0f
                      : e.key == KeyCode::Right ? 1.0f
                                                : 0.0f,
                      e.key == KeyCode::Up     ? 1.0f
                      : e.key == KeyCode::Down ? -1.0f
                                               : 0.0f);
        return true;
    default:
        return false;
    }
}

void KeyboardFocus::draw(Renderer &renderer)
{
    if (!_enabled || !_indicators)
        return;
    View *view = Director::getInstance()->getView();
    // One line width, in world units: a pixel on a 720-row frame, more on taller ones.
    const float rows = view ? view->getFrameSize().height : 720.0f;
    // Dividing by the view scale turns pixels into world units: 1440 rows at scale 2 give 2 / 2 =
    // 1, and a 480-row frame still gets a full pixel.
    const float px = std::max(1.0f, rows / 720.0f) / (view && view->getScaleX() > 0 ? view->getScaleX() : 1.0f);
    Control *hover = hovered();
    Control *focus = focused();
    // Kept even when null, since hoverMoved() compares against it.
    _drawnHover = hover;
    if (hover && hover != focus) {
        Rect r = hover->getWorldBoundingBox();
        Rect outer{r.getMinX() - 2 * px, r.getMinY() - 2 * px, r.size.width + 4 * px, r.size.height + 4 * px};
        float radius = ringRadius(outer);
        renderer.fillTriangles(ringTriangles(outer, radius, 2 * px), {255, 248, 220, 150});
    }
    if (focus) {
        Rect r = focus->getWorldBoundingBox();
        Rect outer{r.getMinX() - 5 * px, r.getMinY() - 5 * px, r.size.width + 10 * px, r.size.height + 10 * px};
        float radius = ringRadius(outer);
        renderer.fillTriangles(ringTriangles(outer, radius, 5 * px), {40, 24, 8, 200}); // dark edge
        // The gold band starts one px inside the dark one and is 3 px wide, so of the 5 px a dark
        // line of 1 px is left on either side.
        Rect inner{outer.getMinX() + px, outer.getMinY() + px, outer.size.width - 2 * px, outer.size.height - 2 * px};
        renderer.fillTriangles(ringTriangles(inner, radius - px, 3 * px), {255, 214, 74, 255}); // gold
    }
}

} // namespace zge
