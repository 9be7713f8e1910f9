/*
 * Checks of the fixed table of LCD cells, looked up by row and column. Each cell has a present
 * flag, a picture kind and two rectangles, x1/y1 and x2/y2, one for each of the two pictures.
 * Out-of-range indices return a cell that is not present instead of failing. FitToArea clamps the
 * zoom to between 1 and 3 (NaN counts as 1), scales the base size and truncates, then shrinks the
 * result to the area while keeping its proportions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "display/LcdCellTable.h"

namespace pebblecast {
namespace {

TEST(LcdCellTableTest, DrawsTheSameNumberOfCellsAsThePanelHas) {
    const auto& cells = LcdCells();
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](const LcdCell& c) { return c.present; }),
              1030);
}

struct PlacedCase {
    int row, column;
    CellPicture picture;
    int x1, y1, x2, y2;
};

TEST(LcdCellTableTest, PlacesCellsInBothPictures) {
    using enum CellPicture;
    const PlacedCase cases[] = {
        {7, 1, Dot, 20, 34, 31, 55},     // first dot of the first character cell
        {1, 65, Dot, 198, 16, 323, 25},  // last dot of the last one
        {17, 66, CommaTail, 201, 67, 329, 110},
        {7, 54, SeparatorSquare, 167, 34, 273, 55},  // large step narrower before the ninth
        {7, 48, SeparatorSquare, 150, 34, 246, 55},
        {9, 60, MinusBar, 183, 40, 298, 65},
        {14, 0, MinusBar, 6, 55, 12, 90},
        {0, 53, NOverD, 161, 2, 264, 5},
        {16, 0, DownArrow, 7, 65, 14, 108},
        {17, 0, QuotientRemainderBar, 37, 67, 61, 112},
    };
    for (const PlacedCase& c : cases) {
        const LcdCell& cell = LcdCellAt(c.row, c.column);
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_TRUE(cell.present);
        EXPECT_EQ(cell.picture, c.picture);
        EXPECT_EQ((std::array{cell.x1, cell.y1, cell.x2, cell.y2}),
                  (std::array{c.x1, c.y1, c.x2, c.y2}));
    }
}

TEST(LcdCellTableTest, LeavesOutCellsThatAreNeverDrawn) {
    const std::pair<int, int> absent[] = {
        {0, 1}, {0, 65},  {1, 0},  {15, 0}, {1, 66}, {9, 66},
        {3, 6}, {13, 66}, {-1, 0}, {18, 0}, {0, 67}, {0, -1},
    };
    for (auto [row, column] : absent)
        EXPECT_FALSE(LcdCellAt(row, column).present) << "row " << row << " column " << column;
}

struct FitCase {
    int availableWidth, availableHeight;
    double zoom;
    LcdSize expected;
};

TEST(LcdCellTableTest, FitsTheZoomedPictureIntoTheArea) {
    const FitCase cases[] = {
        {2000, 2000, 0.5, {359, 128}},   // zoom below 1 counts as 1
        {2000, 2000, 4.0, {1077, 384}},  // and above 3 as 3
        {2000, 2000, 1.5, {538, 192}},   // truncated
        {500, 100, 2.0, {280, 100}},     // too wide, then too high at that width: height rules
        {300, 1000, 2.0, {300, 106}},    // width-limited
        {1000, 150, 2.0, {420, 150}},    // height-limited
        {718, 256, 2.0, {718, 256}},     // exactly the room there is
        {2000, 2000, std::nan(""), {359, 128}},
    };
    for (const FitCase& c : cases) {
        const LcdSize size = FitToArea(kLargeBaseSize, c.availableWidth, c.availableHeight, c.zoom);
        EXPECT_EQ(size, c.expected) << c.availableWidth << " x " << c.availableHeight << " zoom "
                                    << c.zoom << " gave " << size.width << " x " << size.height;
    }
}

}  // namespace
}  // namespace pebblecast
