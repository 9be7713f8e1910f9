#include "display/LcdCellTable.h"

#include <algorithm>
#include <climits>

namespace pebblecast {
namespace {

using enum CellPicture;

// Separator columns are 6, 12, ... 66. In the large picture the gap between the eighth and the
// ninth is one pixel narrower than the others.
constexpr std::array<int, 11> kSeparatorX2 = {50, 78, 106, 134, 162, 190, 218, 246, 273, 301, 329};

// A separator is a square dot with a comma tail under it, at three heights of the panel.
struct SeparatorPart {
    int row;
    CellPicture picture;
    int y1, y2;
};
constexpr SeparatorPart kSeparatorParts[] = {
    {7, SeparatorSquare, 34, 55}, {8, CommaTail, 37, 60},         {11, SeparatorSquare, 46, 75},
    {12, CommaTail, 49, 80},      {16, SeparatorSquare, 64, 105}, {17, CommaTail, 67, 110},
};

struct PlacedCell {
    int row, column;
    CellPicture picture;
    int x1, y1, x2, y2;
};
constexpr PlacedCell kFixedCells[] = {
    // Minus signs in front of the three lines of the panel.
    {4, 0, MinusBar, 6, 25, 12, 40},
    {9, 0, MinusBar, 6, 40, 12, 65},
    {14, 0, MinusBar, 6, 55, 12, 90},
    // Indicator symbols.
    {0, 0, LeftArrow, 5, 6, 12, 12},
    {0, 2, Diamond, 19, 3, 30, 6},
    {0, 4, LetterN, 32, 6, 50, 10},
    {0, 6, LetterD, 38, 6, 60, 10},
    {0, 8, QPlus, 44, 6, 70, 10},
    {0, 27, LetterM, 90, 6, 146, 10},
    {0, 35, Op, 110, 6, 177, 10},
    {0, 43, Fix, 133, 6, 217, 10},
    {0, 44, SmallE, 144, 7, 237, 12},
    {0, 53, NOverD, 161, 2, 264, 5},
    {0, 55, SmallRightArrow, 169, 7, 275, 10},
    {0, 57, SmallNOverSmallD, 176, 3, 286, 6},
    {0, 66, RightArrow, 196, 6, 322, 12},
    {2, 0, UpArrow, 7, 13, 14, 23},
    {16, 0, DownArrow, 7, 65, 14, 108},
    {17, 0, QuotientRemainderBar, 37, 67, 61, 112},
};

constexpr std::array<LcdCell, kLcdCellCount> BuildCells() {
    std::array<LcdCell, kLcdCellCount> cells{};
    auto place = [&cells](int row, int column, CellPicture picture, int x1, int y1, int x2,
                          int y2) {
        cells[LcdCellIndex(row, column)] = {true, picture, x1, y1, x2, y2};
    };

    // Dots: 11 character cells of 5 dot columns on rows 1-17; neighbouring dots touch.
    for (int row = 1; row < kLcdCellRows; ++row) {
        for (int column = 1; column < kLcdCellColumns; ++column) {
            if (column % 6 == 0) continue;
            const int k = (column - 1) / 6, p = (column - 1) % 6;
            place(row, column, Dot, 20 + 17 * k + 2 * p, 16 + 3 * (row - 1), 31 + 28 * k + 3 * p,
                  25 + 5 * (row - 1));
        }
    }
    for (int k = 1; k <= 11; ++k) {
        for (const SeparatorPart& part : kSeparatorParts)
            place(part.row, 6 * k, part.picture, 31 + 17 * (k - 1), part.y1, kSeparatorX2[k - 1],
                  part.y2);
    }
    // Minus signs in front of the character cells of the middle line (not the last column).
    for (int k = 1; k <= 10; ++k)
        place(9, 6 * k, MinusBar, 30 + 17 * (k - 1), 40, 46 + 28 * (k - 1), 65);
    for (const PlacedCell& cell : kFixedCells)
        place(cell.row, cell.column, cell.picture, cell.x1, cell.y1, cell.x2, cell.y2);
    return cells;
}

constexpr std::array<LcdCell, kLcdCellCount> kCells = BuildCells();
constexpr LcdCell kAbsentCell{};

// Truncation toward zero, as the size arithmetic wants it.
int Truncate(double value) {
    return static_cast<int>(value);
}

}  // namespace

const std::array<LcdCell, kLcdCellCount>& LcdCells() {
    return kCells;
}

const LcdCell& LcdCellAt(int row, int column) {
    if (unsigned(row) >= unsigned(kLcdCellRows) || unsigned(column) >= unsigned(kLcdCellColumns))
        return kAbsentCell;
    return kCells[LcdCellIndex(row, column)];
}

LcdSize FitToArea(LcdSize base, int availableWidth, int availableHeight, double zoom) {
    // Written so that a NaN zoom also falls back to 1.
    if (!(zoom >= 1.0)) zoom = 1.0;
    if (zoom >= 3.0) zoom = 3.0;
    const LcdSize zoomed{Truncate(base.width * zoom), Truncate(base.height * zoom)};
    const LcdSize widthLimited{availableWidth,
                               Truncate(double(availableWidth) / base.width * base.height)};
    const LcdSize heightLimited{Truncate(double(availableHeight) / base.height * base.width),
                                availableHeight};
    if (zoomed.width > availableWidth)
        return widthLimited.height > availableHeight ? heightLimited : widthLimited;
    if (zoomed.height > availableHeight)
        return heightLimited.width > availableWidth ? widthLimited : heightLimited;
    return zoomed;
}

}  // namespace pebblecast
