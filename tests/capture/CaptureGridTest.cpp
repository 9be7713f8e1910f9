/*
 * Checks the capture grid's arithmetic: the cell size follows the display size, the column count
 * is fitted to a view width, cells sit by index, and hit tests fall inside cells but not in their
 * margins; each figure below is traced from these pitches.
 */
#include <gtest/gtest.h>

#include "capture/CaptureGrid.h"

namespace pebblecast::capture {
namespace {

TEST(CaptureGridTest, CellsFollowTheDisplaySize) {
    CaptureGrid grid;
    // The default cell is 226 x 98, which fits a 220 x 76 picture with a caption strip below it.
    EXPECT_EQ(grid.CellWidth(), 226);
    EXPECT_EQ(grid.CellHeight(), 98);
    grid.SetDisplaySize({440, 152});
    // At 440 x 152 the cell is 446 x 174, and each pitch adds 8: 454 and 182.
    EXPECT_EQ(grid.ColumnPitch(), 454);
    EXPECT_EQ(grid.RowPitch(), 182);
    grid.Layout(1000, 500, 5);  // (1000 - 6) / 454: two columns
    EXPECT_EQ(grid.Columns(), 2);
    // With two columns, index 3 is row 1, column 1: x = 454 + 4 = 458 and y = 182 + 4 = 186, a 446
    // x 174 cell.
    EXPECT_EQ(grid.Cell(3, 5), (CellRect{458, 186, 904, 360}));
    // The picture is inset 3 at each side and 2 at the top: 440 x 152, ending at 340 where the
    // 20-pixel caption strip starts.
    EXPECT_EQ(CaptureGrid::Picture(*grid.Cell(3, 5)), (CellRect{461, 188, 901, 340}));
    EXPECT_EQ(CaptureGrid::Caption(*grid.Cell(3, 5)), (CellRect{458, 340, 904, 360}));
    // Index 5 lies beyond the 5 captures, so it has no cell.
    EXPECT_EQ(grid.Cell(5, 5), std::nullopt);
    EXPECT_EQ(grid.SlotY(4), 2 * 182);
}

TEST(CaptureGridTest, NarrowViewHasOneColumnAndScrollsVertically) {
    CaptureGrid grid;
    // (473 - 6) / 234 rounds down to 1 column, so the 5 captures make 5 rows: 5 * 106 + 1 = 531
    // high.
    const GridScrollSizes sizes = grid.Layout(2 * 234 + 5, 200, 5);  // 6 short of two pitches
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_EQ(sizes.total, (ImageSize{234, 5 * 106 + 1}));
    EXPECT_EQ(sizes.page, (ImageSize{468, 106}));
    EXPECT_EQ(grid.Rows(), 5);
}

TEST(CaptureGridTest, HitTestFindsCellsButNotMargins) {
    CaptureGrid grid;
    // (1000 - 6) / 234 rounds down to 4; cell 0 spans x 4 to 230 and y 4 to 102.
    grid.Layout(1000, 500, 5);  // four columns of 234 x 106
    EXPECT_EQ(grid.HitTest(4, 4, 5), 0);
    EXPECT_EQ(grid.HitTest(229, 101, 5), 0);
    EXPECT_EQ(grid.HitTest(231, 50, 5), -1);  // right margin of the first cell
    EXPECT_EQ(grid.HitTest(240, 50, 5), 1);
    EXPECT_EQ(grid.HitTest(50, 104, 5), -1);  // bottom margin
    // Row 1 starts at y 110, so the first column there is index 4.
    EXPECT_EQ(grid.HitTest(50, 110, 5), 4);
    EXPECT_EQ(grid.HitTest(300, 110, 5), -1);  // past the last capture
    // A fifth column would start at x 940, but only four fit.
    EXPECT_EQ(grid.HitTest(950, 50, 5), -1);   // right of the last column
}

}  // namespace
}  // namespace pebblecast::capture
