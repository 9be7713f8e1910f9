#pragma once
// Geometry of the key-press history view: 69 x 54 cells with a 1-pixel margin on every side,
// laid out left to right and top to bottom, in content coordinates (pixels from the top-left
// of the scrolled content). The pictures are drawn 2 pixels inside their cells.
namespace pebblecast::history_grid {

inline constexpr int kCellWidth = 69;
inline constexpr int kCellHeight = 54;
inline constexpr int kPitchX = kCellWidth + 2;   // 71
inline constexpr int kPitchY = kCellHeight + 2;  // 56
inline constexpr int kPictureInset = 2;

struct Cell {
    int x = 0;
    int y = 0;
    int width = kCellWidth;
    int height = kCellHeight;
    bool operator==(const Cell&) const = default;
};

// Columns that fit in a view client `clientWidth` wide (none when not even one fits).
int Columns(int clientWidth);
// Whole rows that fit in a view client `clientHeight` high.
int VisibleRows(int clientHeight);
Cell CellOf(int index, int columns);
// Height of the content: every row the entries fill, 0 without columns.
int ContentHeight(int count, int columns);
// The entry whose cell holds the point, -1 for a margin or empty space.
int EntryAt(int x, int y, int columns, int count);

// The entries whose rows meet the content rows [top, bottom); empty when first > last.
struct Range {
    int first = 0;
    int last = -1;
};
Range EntriesInRows(int top, int bottom, int columns, int count);

}  // namespace pebblecast::history_grid
