/*
 * Maps entry indices to fixed grid cells and points back to entries, in content coordinates; apart
 * from CellOf, zero columns means an empty grid.
 */
#include "mainwindow/HistoryGrid.h"

#include <algorithm>

namespace pebblecast::history_grid {

namespace {
// Client width the view's edges take before the first column.
constexpr int kEdgeWidth = 6;
}  // namespace

int Columns(int clientWidth) {
    return std::max(0, (clientWidth - kEdgeWidth) / kPitchX);
}

int VisibleRows(int clientHeight) {
    return std::max(0, clientHeight / kPitchY);
}

// Needs columns > 0. Index 4 in 3 columns lies at column 1, row 1, so at (72, 57).
Cell CellOf(int index, int columns) {
    return {1 + index % columns * kPitchX, 1 + index / columns * kPitchY};
}

int ContentHeight(int count, int columns) {
    if (columns <= 0) return 0;
    return (count + columns - 1) / columns * kPitchY;
}

// The cell test rejects the 1-pixel margins that the division alone would assign to an entry, e.g.
// x = 70.
int EntryAt(int x, int y, int columns, int count) {
    if (columns <= 0 || x < 0 || y < 0) return -1;
    const int column = x / kPitchX;
    const int index = y / kPitchY * columns + column;
    if (column >= columns || index >= count) return -1;
    const Cell cell = CellOf(index, columns);
    const bool inside =
        x >= cell.x && x < cell.x + cell.width && y >= cell.y && y < cell.y + cell.height;
    return inside ? index : -1;
}

// Whole rows count: top 0, bottom 100, 3 columns and 10 entries give entries 0-5.
Range EntriesInRows(int top, int bottom, int columns, int count) {
    if (columns <= 0 || count <= 0 || bottom <= top) return {};
    const int firstRow = std::max(0, top / kPitchY);
    const int lastRow = std::max(0, (bottom - 1) / kPitchY);
    return {std::min(count, firstRow * columns), std::min(count - 1, (lastRow + 1) * columns - 1)};
}

}  // namespace pebblecast::history_grid
