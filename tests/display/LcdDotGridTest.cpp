// Where the dots land at any scale: one size for all, side by side within a character cell,
// no hole between rows, nothing outside the picture.
#include <gtest/gtest.h>

#include <cmath>

#include "display/LcdDotGrid.h"

namespace pebblecast {
namespace {

bool IsDot(int row, int column) {
    return row >= 1 && column >= 1 && column < kLcdCellColumns && column % 6 != 0;
}

TEST(LcdDotGridTest, AtBaseSizeEveryDotIsWhereTheTableHasIt) {
    for (LcdSizeIndex sizeIndex : {LcdSizeIndex::Face, LcdSizeIndex::Large}) {
        const LcdDotGrid grid(sizeIndex, 1.0, 1.0);
        const bool large = sizeIndex == LcdSizeIndex::Large;
        const LcdSize dot = large ? kLargeDotSize : kFaceDotSize;
        EXPECT_EQ(grid.DotWidth(), dot.width);
        EXPECT_EQ(grid.DotHeight(), dot.height);
        for (int row = 1; row < kLcdCellRows; ++row) {
            for (int column = 1; column < kLcdCellColumns; ++column) {
                if (!IsDot(row, column)) continue;
                const LcdCell& cell = LcdCellAt(row, column);
                const LcdPixelRect expected{large ? cell.x2 : cell.x1, large ? cell.y2 : cell.y1,
                                            dot.width, dot.height};
                ASSERT_EQ(grid.DotRect(row, column, false), expected)
                    << "row " << row << " column " << column;
            }
        }
    }
}

struct ScaleCase {
    LcdSizeIndex sizeIndex;
    double scale;
    int dotWidth, dotHeight;
};

class LcdDotGridAtScale : public testing::TestWithParam<ScaleCase> {};

// The zooms of the large display in the window, the face display's scales between the
// smallest window and a large one, and whole pixels per dot down as in the presentation.
INSTANTIATE_TEST_SUITE_P(Scales, LcdDotGridAtScale,
                         testing::Values(ScaleCase{LcdSizeIndex::Large, 1.35, 4, 7},
                                         ScaleCase{LcdSizeIndex::Large, 2.7, 8, 14},
                                         ScaleCase{LcdSizeIndex::Large, 8 / 5.0, 5, 8},
                                         ScaleCase{LcdSizeIndex::Large, 18 / 5.0, 11, 18},
                                         ScaleCase{LcdSizeIndex::Large, 51 / 5.0, 31, 51},
                                         ScaleCase{LcdSizeIndex::Face, 0.835, 2, 3},
                                         ScaleCase{LcdSizeIndex::Face, 1.5, 3, 5}));

TEST_P(LcdDotGridAtScale, DotsKeepOneSizeAndTheirNeighbours) {
    const ScaleCase c = GetParam();
    const LcdDotGrid grid(c.sizeIndex, c.scale, c.scale);
    EXPECT_EQ(grid.DotWidth(), c.dotWidth);
    EXPECT_EQ(grid.DotHeight(), c.dotHeight);
    const LcdSize base = c.sizeIndex == LcdSizeIndex::Large ? kLargeBaseSize : kFaceBaseSize;
    const int width = int(std::lround(base.width * c.scale));
    const int height = int(std::lround(base.height * c.scale));
    for (int row = 1; row < kLcdCellRows; ++row) {
        for (int column = 1; column < kLcdCellColumns; ++column) {
            if (!IsDot(row, column)) continue;
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const LcdPixelRect dot = grid.DotRect(row, column, false);
            const LcdPixelRect apart = grid.DotRect(row, column, true);
            EXPECT_EQ(dot.width, c.dotWidth);
            EXPECT_EQ(dot.height, c.dotHeight);
            EXPECT_TRUE(dot.x >= 0 && dot.y >= 0 && dot.x + dot.width <= width &&
                        dot.y + dot.height <= height);
            // Drawn apart, a dot keeps its corner and leaves the gap to its neighbours.
            EXPECT_EQ(apart.x, dot.x);
            EXPECT_EQ(apart.y, dot.y);
            if (IsDot(row, column + 1)) {  // the next dot of the same character cell
                const LcdPixelRect right = grid.DotRect(row, column + 1, false);
                EXPECT_EQ(right.x, dot.x + dot.width);
                EXPECT_EQ(right.x - (apart.x + apart.width), grid.Gap());
            } else if (IsDot(row, column + 2)) {  // the first dot of the next one
                EXPECT_GT(grid.DotRect(row, column + 2, false).x, dot.x + dot.width);
            }
            if (row + 1 < kLcdCellRows) {
                const LcdPixelRect below = grid.DotRect(row + 1, column, false);
                EXPECT_EQ(below.x, dot.x);
                EXPECT_LE(below.y, dot.y + dot.height);  // no hole in a vertical stroke
                EXPECT_GE(below.y, dot.y + dot.height - 1);
                EXPECT_GE(below.y - (apart.y + apart.height), grid.Gap());
            }
        }
    }
}

TEST(LcdDotGridTest, WholePixelsPerDotDownLeaveNoOverlapBetweenRows) {
    for (int pitch : {5, 8, 13, 18, 25, 37, 51}) {
        const LcdDotGrid grid(LcdSizeIndex::Large, pitch / 5.0, pitch / 5.0);
        EXPECT_EQ(grid.DotHeight(), pitch);
        for (int row = 1; row + 1 < kLcdCellRows; ++row)
            EXPECT_EQ(grid.DotRect(row + 1, 1, false).y - grid.DotRect(row, 1, false).y, pitch);
    }
}

}  // namespace
}  // namespace pebblecast
