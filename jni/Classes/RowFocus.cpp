/*
 * Saves which control of a table row has the keyboard focus as a row index and a rank, not as
 * pointers, so the place outlives the controls themselves. FocusedRow is called before the rows
 * are rebuilt and RestoreRowFocus after; both rank controls through RowControls, so the same
 * filter and order apply on each side.
 */
#include "RowFocus.h"

#include "zge/KeyboardFocus.h"
#include "zge/TableView.h"

#include <vector>

namespace zarn {
namespace {

// The row of the table view the node lies in, or null.
const zge::TableViewCell *RowOf(const zge::TableView *table, const zge::Node *node)
{
    for (; node; node = node->getParent()) {
        const auto *cell = dynamic_cast<const zge::TableViewCell *>(node);
        // A cell of another table nested inside a row fails this parent test, so the climb goes on
        // to the outer row.
        if (cell && cell->getParent() == table->getContainer())
            return cell;
    }
    return nullptr;
}

// The controls of a row that can take the focus now, in focus order.
std::vector<zge::Control *> RowControls(const zge::TableView *table, const zge::TableViewCell *row)
{
    std::vector<zge::Control *> out;
    for (zge::Control *c : zge::KeyboardFocus::instance().candidates())
        if (RowOf(table, c) == row)
            out.push_back(c);
    return out;
}

} // namespace

RowFocus FocusedRow(const zge::TableView *table)
{
    RowFocus place;
    zge::Control *focused = table ? zge::KeyboardFocus::instance().focused() : nullptr;
    const zge::TableViewCell *row = focused ? RowOf(table, focused) : nullptr;
    if (!row || row->getIndex() == zge::TableViewCell::kNoIndex)
        return place;
    const std::vector<zge::Control *> controls = RowControls(table, row);
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == focused) {
            place.inTable = true;
            place.row = row->getIndex();
            place.rank = i;
        }
    }
    return place;
}

bool RestoreRowFocus(const zge::TableView *table, const RowFocus &place)
{
    if (!table || !place.inTable)
        return false;
    const zge::TableViewCell *row = table->cellAtIndex(place.row);
    if (!row)
        return false;
    const std::vector<zge::Control *> controls = RowControls(table, row);
    if (controls.empty())
        return false;
    // An empty row has returned above, since size() - 1 would wrap round; a saved rank of 2 with
    // two controls left focuses index 1.
    return zge::KeyboardFocus::instance().focus(controls[std::min(place.rank, controls.size() - 1)]);
}

} // namespace zarn
