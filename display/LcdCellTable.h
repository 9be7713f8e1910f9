#pragma once
// The calculator's LCD is not a pixel grid: it is a fixed set of cells (dots, punctuation marks
// and indicator symbols), one per LCD RAM row and panel column, each with its own picture and
// position in the two display pictures. This is that table, and the zoom arithmetic of the large
// display. No Qt here, so both can be checked without a windowing system.
#include <array>
#include <cstdint>

namespace pebblecast {

inline constexpr int kLcdCellRows = 18;
inline constexpr int kLcdCellColumns = 67;
inline constexpr int kLcdCellCount = kLcdCellRows * kLcdCellColumns;

// Size index of a display: the face display is drawn over the calculator face picture, the
// large display beside it.
enum class LcdSizeIndex { Face, Large };

struct LcdSize {
    int width = 0;
    int height = 0;
    bool operator==(const LcdSize&) const = default;
};

inline constexpr LcdSize kFaceBaseSize{220, 76};
inline constexpr LcdSize kLargeBaseSize{359, 128};
// One dot of the panel in each base picture; the dots of a character cell and of neighbouring
// rows touch.
inline constexpr LcdSize kFaceDotSize{2, 3};
inline constexpr LcdSize kLargeDotSize{3, 5};

// What a cell shows; each kind has one picture per display size.
enum class CellPicture : uint8_t {
    Dot,
    SeparatorSquare,
    CommaTail,
    MinusBar,
    LeftArrow,
    Diamond,
    LetterN,
    LetterD,
    QPlus,
    LetterM,
    Op,
    Fix,
    SmallE,
    NOverD,
    SmallRightArrow,
    SmallNOverSmallD,
    RightArrow,
    UpArrow,
    DownArrow,
    QuotientRemainderBar,
};
inline constexpr int kCellPictureCount = int(CellPicture::QuotientRemainderBar) + 1;

struct LcdCell {
    bool present = false;  // absent cells are never drawn, whatever LCD RAM holds
    CellPicture picture = CellPicture::Dot;
    int x1 = 0, y1 = 0;  // top-left corner in the face display picture
    int x2 = 0, y2 = 0;  // top-left corner in the large display picture
};

inline constexpr int LcdCellIndex(int row, int column) {
    return row * kLcdCellColumns + column;
}

// The whole table, indexed by LcdCellIndex.
const std::array<LcdCell, kLcdCellCount>& LcdCells();
// The cell of an LCD RAM row and panel column; outside the panel, an absent cell.
const LcdCell& LcdCellAt(int row, int column);

// Display size of a picture of `base` size zoomed by `zoom` (kept within 1-3), shrunk to fit
// `availableWidth` x `availableHeight` with its aspect ratio kept.
LcdSize FitToArea(LcdSize base, int availableWidth, int availableHeight, double zoom);

}  // namespace pebblecast
