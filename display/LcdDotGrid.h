#pragma once
// Where the cells of an LCD picture land when it is drawn larger or smaller than its base
// picture, so that every dot gets the same whole number of pixels across and down at any
// scale and a stroke one dot wide always has one width.
//
// Across, the five dots of a character cell stand side by side at one pitch from the cell's
// scaled left edge; the gaps between character cells take up what the rounding leaves. Down,
// every dot row starts at its scaled top and every dot is as high as the largest step between
// two rows, so that a vertical stroke has no hole (rows may overlap by a pixel when the scale
// does not divide evenly). Everything else (indicators, points, minus signs, the frame) is
// scaled with the picture through X and Y. No Qt here.
#include <array>

#include "display/LcdCellTable.h"

namespace pebblecast {

struct LcdPixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const LcdPixelRect&) const = default;
};

// How the dots are drawn, a choice of the user that applies to every display.
struct LcdLook {
    // A thin gap between neighbouring dots, as on a real panel; otherwise they touch.
    bool separatedDots = false;
    // Pure black dots on white; otherwise dark dots on the panel's tint.
    bool highContrast = false;
    bool operator==(const LcdLook&) const = default;
};

class LcdDotGrid {
public:
    // The picture of `sizeIndex` drawn `scaleX` times as wide and `scaleY` times as high as its
    // base picture (both positive).
    LcdDotGrid(LcdSizeIndex sizeIndex, double scaleX, double scaleY);

    // Pixels across and down of a dot drawn touching its neighbours.
    int DotWidth() const { return m_dotWidth; }
    int DotHeight() const { return m_dotHeight; }
    // The gap left between neighbouring dots drawn apart.
    int Gap() const { return m_gap; }

    // The block of the dot at `row` (1-17) and `column` (a column that is not a multiple of 6).
    LcdPixelRect DotRect(int row, int column, bool separated) const;
    // A position in the base picture, in pixels of the drawn picture.
    int X(int baseX) const;
    int Y(int baseY) const;

private:
    double m_scaleX;
    double m_scaleY;
    bool m_large;
    int m_dotWidth;
    int m_dotHeight;
    // The smallest step between two dot rows: separated dots leave the gap under it.
    int m_closestRows;
    int m_gap;
    std::array<int, kLcdCellRows> m_rowTop{};
};

}  // namespace pebblecast
