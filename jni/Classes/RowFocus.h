// The keyboard focus kept on its place in a table view's rows while the rows are built again.
#ifndef ZARN_ROW_FOCUS_H
#define ZARN_ROW_FOCUS_H

#include <cstddef>

namespace zge {
class TableView;
} // namespace zge

namespace zarn {

// Where the focused control lies: its row and its rank among the row's controls in focus order.
struct RowFocus
{
    bool inTable = false; // false: the focus is elsewhere (or nowhere)
    size_t row = 0;
    size_t rank = 0;
};

// The place of the focused control in the table's rows.
RowFocus FocusedRow(const zge::TableView *table);

// Focuses the control at that place again (the last of the row when it has fewer now); false
// when the place was not in the table or the row has no control to take the focus.
bool RestoreRowFocus(const zge::TableView *table, const RowFocus &place);

} // namespace zarn

#endif
