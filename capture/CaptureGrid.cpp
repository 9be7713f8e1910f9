/*
 * Computes the grid's geometry from the display size. SetDisplaySize fixes the cell size, and
 * Layout derives the column and row counts and the scroll sizes for a client area. Cell, Picture,
 * Caption and HitTest map between capture indexes and content rectangles. Layout must run before
 * Cell, HitTest or the slot positions are used, because they read the column count it stores.
 */
#include "capture/CaptureGrid.h"

#include <algorithm>

namespace pebblecast::capture {

void CaptureGrid::SetDisplaySize(ImageSize display) {
    // At the 220 by 76 capture size a cell is 226 wide (3 on each side) and 98 high (2 above, 20
    // for the caption below).
    m_cellWidth = display.width + 2 * kSideInset;
    m_cellHeight = display.height + kTopInset + kCaptionHeight;
}

GridScrollSizes CaptureGrid::Layout(int clientWidth, int clientHeight, int count) {
    // With a 226-wide cell the pitch is 234, so a 500-wide client gives (500 - 6) / 234 = 2
    // columns. A client of any width gets at least 1 column.
    const int columnsThatFit = std::max(1, (clientWidth - kViewBorder) / ColumnPitch());
    // Ceiling division: 5 captures in 2 columns fill 3 rows.
    const int filledRows = (count + columnsThatFit - 1) / columnsThatFit;
    GridScrollSizes sizes;
    // The content is one column wide, so the horizontal scroll bar only appears when not
    // even one column fits; rows scroll vertically.
    sizes.total = {ColumnPitch(), RowPitch() * filledRows + 1};
    // A page is the whole columns and rows that fit in the client. It is 0 when the client is
    // smaller than one pitch.
    sizes.page = {ColumnPitch() * (clientWidth / ColumnPitch()),
                  RowPitch() * (clientHeight / RowPitch())};
    sizes.line = {ColumnPitch(), RowPitch()};
    // The stored count uses the wider of content and client, so it follows the client width; rows
    // are the larger of the visible and the filled rows.
    m_columns =
        std::max(1, (std::max(sizes.total.width, clientWidth) - kViewBorder) / ColumnPitch());
    m_rows = std::max(1, std::max(sizes.total.height, clientHeight) / RowPitch());
    return sizes;
}

std::optional<CellRect> CaptureGrid::Cell(int index, int count) const {
    // Index 5 with 2 columns is column 1, row 2, which gives left = 4 + 234 = 238 and top = 4 + 2
    // * 106 = 216.
    if (index < 0 || index >= count) return std::nullopt;
    const int left = kMargin + index % m_columns * ColumnPitch();
    const int top = kMargin + index / m_columns * RowPitch();
    return CellRect{left, top, left + m_cellWidth, top + m_cellHeight};
}

CellRect CaptureGrid::Picture(const CellRect& cell) {
    return {cell.left + kSideInset, cell.top + kTopInset, cell.right - kSideInset,
            cell.bottom - kCaptionHeight};
}

CellRect CaptureGrid::Caption(const CellRect& cell) {
    return {cell.left, cell.bottom - kCaptionHeight, cell.right, cell.bottom};
}

int CaptureGrid::HitTest(int x, int y, int count) const {
    if (x < 0 || y < 0) return -1;
    const int column = x / ColumnPitch();
    if (column >= m_columns) return -1;
    // Dividing by the pitches finds the slot; Cell's exclusive bounds then reject points that fall
    // in the margin part of that slot.
    const int index = column + y / RowPitch() * m_columns;
    const std::optional<CellRect> cell = Cell(index, count);
    return cell && cell->Contains(x, y) ? index : -1;
}

}  // namespace pebblecast::capture
