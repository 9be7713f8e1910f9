#pragma once
// Geometry of the capture grid view: cells of the display size plus a frame and a caption
// band, laid out left to right and top to bottom with a margin around each, in content
// coordinates (one unit is one pixel, the origin at the top-left of the scrolled content).
#include <optional>

#include "capture/CaptureRecord.h"

namespace pebblecast::capture {

struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive, as is bottom
    int bottom = 0;

    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const CellRect&) const = default;
};

struct GridScrollSizes {
    ImageSize total;
    ImageSize page;
    ImageSize line;
};

class CaptureGrid {
public:
    static constexpr int kMargin = 4;          // on each side of a cell
    static constexpr int kCaptionHeight = 20;  // the band under the picture
    static constexpr int kTopInset = 2;        // above the picture
    static constexpr int kSideInset = 3;       // left and right of the picture
    static constexpr int kViewBorder = 6;      // client width the view's border takes

    CaptureGrid() { SetDisplaySize({kCaptureWidth, kCaptureHeight}); }

    void SetDisplaySize(ImageSize display);
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    int ColumnPitch() const { return m_cellWidth + 2 * kMargin; }
    int RowPitch() const { return m_cellHeight + 2 * kMargin; }

    // Recomputes the columns and rows for a view client of the given size holding count
    // captures and returns the scroll sizes the view takes.
    GridScrollSizes Layout(int clientWidth, int clientHeight, int count);
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

    // The cell of capture index, none when there is no such capture.
    std::optional<CellRect> Cell(int index, int count) const;
    // The picture inside a cell, and the caption band under it.
    static CellRect Picture(const CellRect& cell);
    static CellRect Caption(const CellRect& cell);
    // The capture whose cell holds the point, -1 for a margin or empty grid space.
    int HitTest(int x, int y, int count) const;
    // Top-left of the grid slot of index (its column and row times the pitches): the scroll
    // position that shows that capture's row first.
    int SlotX(int index) const { return index % m_columns * ColumnPitch(); }
    int SlotY(int index) const { return index / m_columns * RowPitch(); }

private:
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_columns = 1;
    int m_rows = 1;
};

}  // namespace pebblecast::capture
