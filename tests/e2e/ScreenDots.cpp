/*
 * Reads a large display's dots back from a screen picture. CompareDots walks every present dot
 * cell of the LCD cell table, samples the screen at that dot's middle as placed by the grid, and
 * counts where it disagrees with the panel text.
 */
#include "tests/e2e/ScreenDots.h"

#include <cstdio>

#include "display/LcdCellTable.h"

namespace pebblecast {

// A point outside the picture counts as light, so dark runs stop at the picture's edge.
bool IsDarkOnScreen(const QImage& screen, int x, int y) {
    return screen.rect().contains(x, y) && qGray(screen.pixel(x, y)) < 128;
}

DotComparison CompareDots(const QImage& screen, QPoint origin, const LcdDotGrid& grid, bool apart,
                          const QList<QByteArray>& rows,
                          const std::function<void(int, int, QPoint)>& onDarkDot) {
    DotComparison result;
    for (int row = 0; row < kLcdCellRows; ++row) {
        for (int column = 0; column < kLcdCellColumns; ++column) {
            const LcdCell& cell = LcdCellAt(row, column);
            if (!cell.present || cell.picture != CellPicture::Dot) continue;
            const LcdPixelRect dot = grid.DotRect(row, column, apart);
            // Integer halves: a dot at x 10 and 5 pixels wide is sampled at x 12.
            const QPoint middle = origin + QPoint(dot.x + dot.width / 2, dot.y + dot.height / 2);
            const bool shown = IsDarkOnScreen(screen, middle.x(), middle.y());
            // A missing row or a short row reads as light.
            const bool expected =
                row < rows.size() && column < rows[row].size() && rows[row].at(column) == '#';
            ++result.compared;
            result.lit += expected;
            if (shown != expected) {
                ++result.wrong;
                std::fprintf(stderr, "row %d column %d: screen %s, expected %s\n", row, column,
                             shown ? "dark" : "light", expected ? "dark" : "light");
            }
            // Called for each dot shown dark, even one counted wrong.
            if (shown && onDarkDot) onDarkDot(row, column, middle);
        }
    }
    std::printf("%d dots compared, %d dark, %d wrong\n", result.compared, result.lit, result.wrong);
    return result;
}

}  // namespace pebblecast
