/*
 * Shows a vertical list of cells through a window and holds only the cells that overlap it. The
 * cells sit in _container, whose y position is the scroll offset. Dragging, gliding, the wheel and
 * keys all end in setContainerOffset, which clamps the offset and calls updateCells. That pass
 * moves hidden cells from _used to _queue, then asks the data source for the missing ones, which
 * it may build from dequeueCell. reloadData rebuilds the height tables that these lookups depend
 * on, so it must run again whenever the source's count or sizes change.
 */
#include "zge/TableView.h"

#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Log.h"
#include "zge/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace zge {

namespace {
// Gliding: the speed falls by this factor per second and stops below kMinSpeed.
constexpr float kFriction = 0.02f;
// In units per second. A glide at 1000 has slowed to 1000 * 0.02 = 20 after one second, so it ends
// at about that time.
constexpr float kMinSpeed = 20.0f;
// Caps the launch speed, which comes from a single touch delta: 150 units in a 1/60 s frame would
// give 9000 and is cut to 6000.
constexpr float kMaxSpeed = 6000.0f;
} // namespace

TableView *TableView::create(TableViewDataSource *source, const Size &viewSize)
{
    return createAndInit<TableView>(source, viewSize);
}

// The queue holds a reference of its own on each cell, taken in recycle, and gives it back here.
// Shown cells belong to the container.
TableView::~TableView()
{
    for (TableViewCell *c : _queue)
        c->release();
}

bool TableView::init(TableViewDataSource *source, const Size &viewSize)
{
    _container = Node::create();
    if (!_container)
        return false;
    addChild(_container);
    _source = source;
    _viewSize = {std::max(0.0f, viewSize.width), std::max(0.0f, viewSize.height)};
    Node::setContentSize(_viewSize);

    auto *listener = EventListenerTouchOneByOne::create();
    if (!listener)
        return false;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch *t, Event *) {
        // A second finger is refused while one is being tracked, so the start point and offset
        // below belong to one touch.
        if (!_touchEnabled || _tracking || !showsWorldPoint(t->getLocation()))
            return false;
        _tracking = true;
        _dragging = false;
        _stopTap = isGliding(); // a touch that stops the list is not a tap
        stopGliding();
        _touchStart = t->getLocation();
        _offsetAtStart = getContainerOffset();
        _lastDelta = 0;
        return true;
    };
    listener->onTouchMoved = [this](Touch *t, Event *) {
        if (!_tracking)
            return;
        Vec2 d = t->getLocation() - _touchStart;
        // Movement within the slop still counts as a tap. Once passed, the touch stays a drag even
        // if the finger returns to its start.
        if (!_dragging && std::hypot(d.x, d.y) > kTapSlop)
            _dragging = true;
        if (!_dragging)
            return;
        _lastDelta = t->getDelta().y;
        _lastMoveFrame = Director::getInstance()->getTotalFrames();
        // Measured from the touch's start rather than summed from deltas, so a drag beyond an end
        // must come back the same distance before the list moves again.
        setContainerOffset(_offsetAtStart + d.y);
    };
    listener->onTouchEnded = [this](Touch *t, Event *) {
        if (!_tracking)
            return;
        _tracking = false;
        if (_dragging) {
            _dragging = false;
            // Glide on when the finger was still moving as it lifted.
            unsigned now = Director::getInstance()->getTotalFrames();
            float interval = Director::getInstance()->getAnimationInterval();
            // The last move must be at most two frames old, so a finger that rests before lifting
            // starts no glide. A delta of 10 units at an interval of 1/60 s launches at 600 units
            // per second.
            if (now - _lastMoveFrame <= 2 && _lastDelta != 0 && interval > 0 && getMaxOffset() > getMinOffset()) {
                _velocity = std::clamp(_lastDelta / interval, -kMaxSpeed, kMaxSpeed);
                scheduleUpdate();
            }
            return;
        }
        if (_stopTap || !_delegate || !showsWorldPoint(t->getLocation()))
            return;
        size_t index = indexAtY(_container->convertToNodeSpace(t->getLocation()).y);
        TableViewCell *cell = index == TableViewCell::kNoIndex ? nullptr : cellAtIndex(index);
        if (cell) {
            // The delegate may reload or remove cells while it handles the tap; this reference
            // keeps the cell alive until the call returns.
            RefPtr<TableViewCell> keep(cell);
            _delegate->cellTouched(this, cell);
        }
    };
    // Ends the touch with neither a tap nor a glide.
    listener->onTouchCancelled = [this](Touch *, Event *) {
        _tracking = false;
        _dragging = false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // The mouse wheel: a tenth of the window per notch (at least 40 units).
    auto *wheel = EventListenerScroll::create();
    if (!wheel)
        return false;
    wheel->onScroll = [this](const Vec2 &at, float notches, Event *) {
        if (!_touchEnabled || !showsWorldPoint(at) || getMaxOffset() <= getMinOffset())
            return false;
        stopGliding();
        // Positive notches lower the offset and so show what lies higher up. In a window 600 high,
        // two notches move the list by 120 units.
        setContainerOffset(getContainerOffset() - notches * lineStep());
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, this);
    // Comes last because it needs the container, the source and the view size set above.
    reloadData();
    return true;
}

float TableView::lineStep() const
{
    return std::max(40.0f, _viewSize.height / 10);
}

// The listener is registered once, on the first switch on, and then stays. Switching off just
// clears the flag, which scrollByKey checks for each key.
void TableView::setKeyScrolling(bool on)
{
    _keyScrolling = on;
    if (!on || _keyListener)
        return;
    auto *keys = EventListenerKeyboard::create();
    if (!keys)
        return;
    keys->onKeyPressed = [this](KeyCode key, Event *event) {
        // Keys that did not scroll the list travel on to other listeners.
        if (scrollByKey(key))
            event->stopPropagation();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    _keyListener = true;
}

// Returns false, leaving the offset alone, when scrolling is off, the list fits its window or the
// key is not a scrolling key.
bool TableView::scrollByKey(KeyCode key)
{
    if (!_keyScrolling || !_touchEnabled || getMaxOffset() <= getMinOffset())
        return false;
    // A larger offset shows what lies further down, whichever way the cells are filled.
    const float page = std::max(lineStep(), _viewSize.height - lineStep());
    float to = getContainerOffset();
    switch (key) {
    case KeyCode::Down:
        to += lineStep();
        break;
    case KeyCode::Up:
        to -= lineStep();
        break;
    case KeyCode::PageDown:
        to += page;
        break;
    case KeyCode::PageUp:
        to -= page;
        break;
    case KeyCode::Home:
        // The smallest offset aligns the content's top with the window's top, so Home goes to the
        // visual top in both fill orders. For BottomUp that is the last cell.
        to = getMinOffset();
        break;
    case KeyCode::End:
        to = getMaxOffset();
        break;
    default:
        return false;
    }
    stopGliding();
    setContainerOffset(to);
    return true;
}

void TableView::setDataSource(TableViewDataSource *source)
{
    _source = source;
    reloadData();
}

void TableView::setFillOrder(TableFillOrder order)
{
    if (order == _order)
        return;
    _order = order;
    // The cells must be placed for the new order before the offset changes, since updateCells
    // leaves the positions of kept cells as they are.
    relayoutContainer();
    setContainerOffset(getStartOffset());
}

void TableView::setViewSize(const Size &size)
{
    changeTo(_viewSize, Size(std::max(0.0f, size.width), std::max(0.0f, size.height)));
    Node::setContentSize(_viewSize);
    setContainerOffset(getContainerOffset());
}

float TableView::getContainerOffset() const
{
    return _container ? _container->getPositionY() : 0;
}

// With a window of 300 and content of 1000 the offset ranges from -700 (top shown) to 0 (bottom
// shown). Content of 200 leaves 100 spare: both limits are then 100 for TopDown, which puts the
// list against the window's top, or 0 for BottomUp. The minimum therefore never exceeds the
// maximum, as std::clamp requires.
float TableView::getMinOffset() const
{
    float extra = _viewSize.height - getContentHeight();
    if (extra >= 0)
        return _order == TableFillOrder::TopDown ? extra : 0;
    return extra;
}

float TableView::getMaxOffset() const
{
    float extra = _viewSize.height - getContentHeight();
    if (extra >= 0)
        return _order == TableFillOrder::TopDown ? extra : 0;
    return 0;
}

float TableView::getStartOffset() const
{
    return _order == TableFillOrder::TopDown ? getMinOffset() : getMaxOffset();
}

void TableView::setContainerOffset(float y)
{
    if (!_container)
        return;
    // A NaN would pass through std::clamp unchanged, because its comparisons are false.
    if (!std::isfinite(y))
        y = getStartOffset();
    float clamped = std::clamp(y, getMinOffset(), getMaxOffset());
    bool moved = clamped != _container->getPositionY();
    _container->setPosition(0, clamped);
    updateCells();
    // Told after the cells are up to date, and not when clamping left the list where it was.
    if (moved && _delegate)
        _delegate->tableScrolled(this);
}

void TableView::relayoutContainer()
{
    _container->setContentSize({_viewSize.width, getContentHeight()});
    for (TableViewCell *c : _used) {
        float bottom, top;
        cellSpan(c->_index, bottom, top);
        c->setAnchorPoint({0, 0});
        c->setPosition(0, bottom);
    }
}

// Gives a cell's vertical extent in container space, where y grows upwards. TopDown measures from
// the content's top, so index 0 ends at the full height. The index must be below the cell count,
// as _starts[index + 1] is read.
void TableView::cellSpan(size_t index, float &bottom, float &top) const
{
    const float total = getContentHeight();
    if (_order == TableFillOrder::TopDown) {
        top = total - _starts[index];
        bottom = total - _starts[index + 1];
    } else {
        bottom = _starts[index];
        top = _starts[index + 1];
    }
}

size_t TableView::indexAtY(float y) const
{
    const float total = getContentHeight();
    if (_sizes.empty() || y < 0 || y > total)
        return TableViewCell::kNoIndex;
    float d = _order == TableFillOrder::TopDown ? total - y : y; // distance from the list's start
    // Finds the last cell starting at or before d. With starts 0, 50, 100, 150, a d of 60 gives
    // index 1. A d of 150 gives 3, one past the last cell, which the next line brings back to 2.
    size_t index = size_t(std::upper_bound(_starts.begin(), _starts.end(), d) - _starts.begin()) - 1;
    return std::min(index, _sizes.size() - 1);
}

void TableView::reloadData()
{
    if (!_container)
        return;
    stopGliding();
    // How far the window's start edge is from the list's start, kept across the reload.
    const float oldTotal = getContentHeight();
    // For TopDown, content of 1000 at offset -600 in a window of 300 is 100 from the start. If the
    // content grows to 1200, the formula below gives 100 - 1200 + 300 = -800, again 100 from the
    // start. The first load begins at the start.
    const float fromStart = !_loaded                            ? 0.0f
                            : _order == TableFillOrder::TopDown ? oldTotal + getContainerOffset() - _viewSize.height
                                                                : -getContainerOffset();
    _loaded = true;
    std::vector<TableViewCell *> used = std::move(_used);
    _used.clear();
    // Recycled before the new layout is filled, so the source can reuse these cells when
    // updateCells asks for them.
    for (TableViewCell *c : used)
        recycle(c);
    _sizes.clear();
    _widths.clear();
    // Running sums with one entry more than there are cells: heights 40 and 60 give 0, 40, 100.
    // Negative or non-finite heights count as 0, which keeps the sums ascending for the search in
    // indexAtY.
    _starts.assign(1, 0.0f);
    size_t n = _source ? _source->cellCount(this) : 0;
    for (size_t i = 0; i < n; ++i) {
        Size s = _source->cellSize(this, i);
        float h = std::isfinite(s.height) ? std::max(0.0f, s.height) : 0.0f;
        _sizes.push_back(h);
        _widths.push_back(std::isfinite(s.width) ? std::max(0.0f, s.width) : 0.0f);
        _starts.push_back(_starts.back() + h);
    }
    _container->setContentSize({_viewSize.width, getContentHeight()});
    float y = _order == TableFillOrder::TopDown ? fromStart - getContentHeight() + _viewSize.height : -fromStart;
    // Sets the position directly, so a reload does not call tableScrolled.
    _container->setPosition(0, std::clamp(y, getMinOffset(), getMaxOffset()));
    updateCells();
}

void TableView::recycle(TableViewCell *cell)
{
    // Taken before removal, since dropping the parent's reference could otherwise destroy the
    // cell. The queue keeps this reference.
    cell->retain();
    cell->removeFromParent();
    cell->_index = TableViewCell::kNoIndex;
    _queue.push_back(cell);
}

// The cell comes back with its former children and content, which the caller must replace;
// emptyCell removes the children. Null means the queue is empty and a new cell is needed.
TableViewCell *TableView::dequeueCell()
{
    if (_queue.empty())
        return nullptr;
    TableViewCell *c = _queue.back();
    _queue.pop_back();
    c->autorelease(); // the queue's reference goes; the caller's tree takes its own
    return c;
}

TableViewCell *TableView::emptyCell()
{
    TableViewCell *c = dequeueCell();
    if (!c)
        return TableViewCell::create();
    c->removeAllChildren();
    return c;
}

// Searches the shown cells, so a valid index outside the window gives null.
TableViewCell *TableView::cellAtIndex(size_t index) const
{
    for (TableViewCell *c : _used)
        if (c->_index == index)
            return c;
    return nullptr;
}

std::vector<TableViewCell *> TableView::visibleCells() const
{
    std::vector<TableViewCell *> out = _used;
    // _used is in the order cells were added, which differs from list order after scrolling back.
    std::sort(out.begin(), out.end(), [](TableViewCell *a, TableViewCell *b) { return a->_index < b->_index; });
    return out;
}

void TableView::updateCells()
{
    if (_updating || !_container)
        return; // a data source that scrolls from cellAt
    // A nested call returns above, so it cannot alter _used while this pass walks it.
    _updating = true;
    const float lo = -getContainerOffset(), hi = lo + _viewSize.height; // the window in container space
    auto shows = [&](size_t i) {
        float bottom, top;
        cellSpan(i, bottom, top);
        return top > lo && bottom < hi && top > bottom;
    };
    std::vector<TableViewCell *> keep;
    std::vector<TableViewCell *> gone;
    for (TableViewCell *c : _used)
        (c->_index < _sizes.size() && shows(c->_index) ? keep : gone).push_back(c);
    _used = keep;
    // Done before the loop below, so cells that just left the window can serve the ones entering
    // it.
    for (TableViewCell *c : gone)
        recycle(c);
    if (!_sizes.empty() && _viewSize.height > 0) {
        // The small step back keeps a cell that merely touches the window's upper edge out of the
        // range. The range may still be slightly wide; shows() decides for each cell.
        size_t first = indexAtY(std::min(hi, getContentHeight()) - 0.001f);
        size_t last = indexAtY(std::max(lo, 0.0f));
        if (_order == TableFillOrder::BottomUp)
            std::swap(first, last);
        if (first != TableViewCell::kNoIndex && last != TableViewCell::kNoIndex) {
            for (size_t i = std::min(first, last); i <= std::max(first, last) && i < _sizes.size(); ++i) {
                if (!shows(i) || cellAtIndex(i))
                    continue;
                TableViewCell *cell = _source ? _source->cellAt(this, i) : nullptr;
                if (!cell) {
                    logOnce("table:nullcell", "TableView: the data source gave no cell for index " + std::to_string(i));
                    continue;
                }
                if (cell->getParent() || std::find(_used.begin(), _used.end(), cell) != _used.end()) {
                    logOnce("table:usedcell", "TableView: the data source gave a cell that is already shown (ignored)");
                    continue;
                }
                // A cell taken from the queue by other means leaves it.
                auto q = std::find(_queue.begin(), _queue.end(), cell);
                if (q != _queue.end()) {
                    _queue.erase(q);
                    // Gives up the queue's reference. A plain release could destroy the cell
                    // before addChild takes its own.
                    cell->autorelease();
                }
                cell->_index = i;
                cell->setContentSize({_widths[i], _sizes[i]});
                float bottom, top;
                cellSpan(i, bottom, top);
                cell->setAnchorPoint({0, 0});
                cell->setPosition(0, bottom);
                _container->addChild(cell);
                _used.push_back(cell);
            }
        }
    }
    _updating = false;
}

bool TableView::showsWorldPoint(const Vec2 &world) const
{
    if (_viewSize.width <= 0 || _viewSize.height <= 0)
        return false;
    Vec2 p = convertToNodeSpace(world);
    if (!Rect(0, 0, _viewSize.width, _viewSize.height).containsPoint(p))
        return false;
    // Enclosing touch windows must show the point too, so a table scrolled out of an outer one
    // takes no touches there.
    for (const Node *n = getParent(); n; n = n->getParent()) {
        auto *window = dynamic_cast<const TouchWindow *>(n);
        if (window && !window->showsWorldPoint(world))
            return false;
    }
    return true;
}

void TableView::stopGliding()
{
    // A non-zero speed also means that update is scheduled, so the two are ended together.
    if (_velocity != 0)
        unscheduleUpdate();
    _velocity = 0;
}

void TableView::update(float dt)
{
    if (_velocity == 0)
        return;
    float before = getContainerOffset();
    setContainerOffset(before + _velocity * dt);
    // Scaling by the elapsed time makes the slowdown independent of the frame rate: two steps of
    // 0.05 s slow the glide as much as one of 0.1 s.
    _velocity *= std::pow(kFriction, dt);
    // Stops at an end or when slow.
    if (std::fabs(_velocity) < kMinSpeed || getContainerOffset() == before)
        stopGliding();
}

void TableView::visit(Renderer &renderer, const DrawContext &parent)
{
    if (!isVisible() || renderer.prepareOnly())
        return;
    Backend *backend = Director::getInstance()->getBackend();
    Transform2D toWorld = parent.toWorld.concat(getNodeToParentTransform());
    Rect world = toWorld.applyRect({0, 0, _viewSize.width, _viewSize.height});
    float x0, y0, x1, y1;
    renderer.toPixels({world.getMinX(), world.getMaxY()}, x0, y0);
    renderer.toPixels({world.getMaxX(), world.getMinY()}, x1, y1);
    // Rounds the edges and takes the size from their difference, so areas sharing an edge meet
    // without a gap. Edges at 10.4 and 20.6 give 10 to 21, a width of 11.
    SDL_Rect clip{int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)) - int(std::lround(x0)),
                  int(std::lround(y1)) - int(std::lround(y0))};
    SDL_Renderer *sdl = backend ? renderer.sdl() : nullptr;
    if (!sdl) {
        Node::visit(renderer, parent);
        return;
    }
    SDL_Rect old{0, 0, 0, 0};
    const bool hadClip = SDL_RenderIsClipEnabled(sdl) == SDL_TRUE;
    // Within another clipped node the table may draw only where both rectangles overlap; the outer
    // one is put back at the end.
    if (hadClip) {
        SDL_RenderGetClipRect(sdl, &old);
        SDL_Rect both;
        if (!SDL_IntersectRect(&old, &clip, &both))
            both = SDL_Rect{0, 0, 0, 0};
        clip = both;
    }
    if (clip.w <= 0 || clip.h <= 0)
        return; // nothing of the table shows
    // Children draw through SDL, which honours the clip rectangle.
    float p0x, p0y, p1x, p1y;
    // Two probe points recover the renderer's mapping. With scale 2, offsets 10 and 20 and a frame
    // height of 1080 they land at (10, 1060) and (12, 1058), which gives back scale 2 and offsets
    // 10 and 1080 - 1060 = 20.
    renderer.toPixels({0, 0}, p0x, p0y);
    renderer.toPixels({1, 1}, p1x, p1y);
    const float frameH = backend->getFrameSize().height;
    Renderer clipped(sdl, p1x - p0x, p0y - p1y, p0x, frameH - p0y, frameH);
    SDL_RenderSetClipRect(sdl, &clip);
    Node::visit(clipped, parent);
    SDL_RenderSetClipRect(sdl, hadClip ? &old : nullptr);
}

} // namespace zge
