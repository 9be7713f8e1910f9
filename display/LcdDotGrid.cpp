/*
 * Turns the cell table's base coordinates into pixel positions at a given scale. The constructor
 * fixes the dot width, row tops, dot height and gap, and DotRect combines them for each dot.
 */
#include "display/LcdDotGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pebblecast {
namespace {

constexpr int kFirstDotRow = 1;
// Columns 6k are the points between character cells; the dots are the five columns after each.
constexpr int kCellStep = 6;
// A gap between separated dots is about this fraction of a dot.
constexpr double kGapFraction = 1.0 / 8;

// Rounds halves upward, so 28.5 becomes 29 and -1.5 becomes -1.
int Round(double value) {
    return int(std::floor(value + 0.5));
}

}  // namespace

LcdDotGrid::LcdDotGrid(LcdSizeIndex sizeIndex, double scaleX, double scaleY)
    : m_scaleX(scaleX), m_scaleY(scaleY), m_large(sizeIndex == LcdSizeIndex::Large) {
    const LcdSize dot = m_large ? kLargeDotSize : kFaceDotSize;
    m_dotWidth = std::max(1, Round(dot.width * scaleX));
    for (int row = kFirstDotRow; row < kLcdCellRows; ++row) {
        const LcdCell& cell = LcdCellAt(row, 1);
        // Column 1 is a dot column on every dot row, so its cell gives that row's top; row 0 keeps
        // 0.
        m_rowTop[row] = Y(m_large ? cell.y2 : cell.y1);
    }
    m_dotHeight = 1;
    m_closestRows = INT_MAX;
    for (int row = kFirstDotRow; row + 1 < kLcdCellRows; ++row) {
        const int step = m_rowTop[row + 1] - m_rowTop[row];
        // Face rows are 3 base pixels apart. At scaleY 1.5 the tops 24, 29, 33, 38 give steps of
        // 5, 4 and 5, so dots are 5 high and the closest rows are 4 apart.
        m_dotHeight = std::max(m_dotHeight, step);
        m_closestRows = std::min(m_closestRows, step);
    }
    m_gap = std::max(1, Round(std::min(m_dotWidth, m_closestRows) * kGapFraction));
}

int LcdDotGrid::X(int baseX) const {
    return Round(baseX * m_scaleX);
}

int LcdDotGrid::Y(int baseY) const {
    return Round(baseY * m_scaleY);
}

LcdPixelRect LcdDotGrid::DotRect(int row, int column, bool separated) const {
    // inCell counts dots from the cell's first dot (column 1, 7, 13, ...). That dot's scaled left
    // edge anchors all five dots at one pitch.
    const int inCell = (column - 1) % kCellStep;
    const LcdCell& first = LcdCellAt(row, column - inCell);
    const int left = X(m_large ? first.x2 : first.x1) + inCell * m_dotWidth;
    if (!separated) return {left, m_rowTop[row], m_dotWidth, m_dotHeight};
    return {left, m_rowTop[row], std::max(1, m_dotWidth - m_gap),
            std::max(1, m_closestRows - m_gap)};
}

}  // namespace pebblecast
