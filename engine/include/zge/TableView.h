// TableView: a vertically scrolling list of cells shown through a window of the view size.
//
// The data source gives the number of cells, each cell's size and the cell for an index;
// only cells that show in the window exist, and cells that scroll out go to a queue the
// data source takes them back from with dequeueCell(). The delegate hears of a touched cell
// (a touch that ends without having moved more than kTapSlop) and of scrolling.
//
// Geometry: the table's content size is the view size, anchor (0, 0). Cells are laid out
// in a container, index 0 at the top (TopDown, the default) or at the bottom (BottomUp).
// The container offset is the container's y in the table's space; it stays within
// [getMinOffset(), getMaxOffset()] (content shorter than the window does not scroll).
// A drag scrolls; lifting the finger while it moves lets the list glide to a stop. The mouse
// wheel over the window scrolls it too, and with setKeyScrolling(true) the keys do (while its
// listeners take input): Up/Down a wheel notch, Page Up/Page Down a window less a notch,
// Home/End to either end.
// Drawing is clipped to the window, and controls in the cells take only touches inside it.
#ifndef ZGE_TABLE_VIEW_H
#define ZGE_TABLE_VIEW_H

#include "zge/Button.h"
#include "zge/Event.h"
#include "zge/Node.h"

#include <cstddef>
#include <vector>

namespace zge {

class TableView;

class TableViewCell : public Node
{
public:
    static constexpr size_t kNoIndex = size_t(-1);
    ZGE_CREATE_FUNC(TableViewCell)
    TableViewCell() = default;
    // The index the cell shows, kNoIndex while queued for reuse.
    size_t getIndex() const { return _index; }

private:
    friend class TableView;
    size_t _index = kNoIndex;
};

class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual size_t cellCount(TableView *table) = 0;
    virtual Size cellSize(TableView *table, size_t index) = 0;
    // A cell for the index: dequeueCell() or a new TableViewCell. Null leaves the place empty.
    virtual TableViewCell *cellAt(TableView *table, size_t index) = 0;
};

class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    virtual void cellTouched(TableView *table, TableViewCell *cell) {}
    virtual void tableScrolled(TableView *table) {}
};

enum class TableFillOrder { TopDown, BottomUp };

class TableView : public Node, public TouchWindow
{
public:
    static constexpr float kTapSlop = 8.0f;

    // Loads the cells at once (the data source must be ready). Null source: an empty table.
    static TableView *create(TableViewDataSource *source, const Size &viewSize);

    TableView() = default;
    ~TableView() override;
    bool init(TableViewDataSource *source, const Size &viewSize);

    void setDataSource(TableViewDataSource *source);
    TableViewDataSource *getDataSource() const { return _source; }
    void setDelegate(TableViewDelegate *delegate) { _delegate = delegate; }
    TableViewDelegate *getDelegate() const { return _delegate; }

    // Also moves back to the start of the list.
    void setFillOrder(TableFillOrder order);
    TableFillOrder getFillOrder() const { return _order; }
    void setViewSize(const Size &size);
    const Size &getViewSize() const { return _viewSize; }
    void setContentSize(const Size &size) override { setViewSize(size); }

    // Asks the data source again for everything; keeps the scroll position where it can.
    void reloadData();
    // A cell that scrolled out (or was dropped by reloadData), or null.
    TableViewCell *dequeueCell();
    // A cell to fill: a dequeued one emptied of its children, or a new one (null only when none
    // can be made).
    TableViewCell *emptyCell();
    // The cell showing the index, or null when it is not in the window.
    TableViewCell *cellAtIndex(size_t index) const;
    std::vector<TableViewCell *> visibleCells() const;
    size_t queuedCellCount() const { return _queue.size(); }
    size_t getCellCount() const { return _sizes.size(); }

    // Total height of the cells.
    float getContentHeight() const { return _starts.empty() ? 0 : _starts.back(); }
    Node *getContainer() const { return _container; }
    float getContainerOffset() const;
    float getMinOffset() const;
    float getMaxOffset() const;
    // Moves the list (clamped) and updates the cells.
    void setContainerOffset(float y);
    // The offset of the list's start (index 0 at the top for TopDown).
    float getStartOffset() const;

    bool isDragging() const { return _dragging; }
    bool isGliding() const { return _velocity != 0; }
    void setTouchEnabled(bool on) { _touchEnabled = on; }
    bool isTouchEnabled() const { return _touchEnabled; }
    // The keys scroll the list (see above); off by default, so that the arrows move the
    // keyboard focus between the controls in the cells.
    void setKeyScrolling(bool on);
    bool isKeyScrolling() const { return _keyScrolling; }

    bool showsWorldPoint(const Vec2 &world) const override;
    void visit(Renderer &renderer, const DrawContext &parent) override;
    void update(float dt) override;

private:
    void relayoutContainer();
    void updateCells();
    void recycle(TableViewCell *cell);
    // Cell extent [bottom, top) in container space.
    void cellSpan(size_t index, float &bottom, float &top) const;
    // Index of the cell at a container-space y, or kNoIndex.
    size_t indexAtY(float y) const;
    void stopGliding();

    TableViewDataSource *_source = nullptr; // not owned
    TableViewDelegate *_delegate = nullptr; // not owned
    Node *_container = nullptr;             // child
    Size _viewSize;
    TableFillOrder _order = TableFillOrder::TopDown;
    std::vector<float> _sizes; // heights
    std::vector<float> _widths;
    std::vector<float> _starts;          // distance of each cell's start from the list's start; back(): total
    std::vector<TableViewCell *> _used;  // children of the container
    std::vector<TableViewCell *> _queue; // retained, not in the tree
    bool _touchEnabled = true;
    bool _keyScrolling = false;
    bool _keyListener = false; // registered
    // The step of one wheel notch or arrow key.
    float lineStep() const;
    // Whether the key scrolled the list (or would have, at an end).
    bool scrollByKey(KeyCode key);
    bool _tracking = false, _dragging = false, _stopTap = false;
    Vec2 _touchStart;
    float _offsetAtStart = 0;
    float _lastDelta = 0;
    unsigned _lastMoveFrame = 0;
    float _velocity = 0;
    bool _updating = false;
    bool _loaded = false;
};

} // namespace zge

#endif
