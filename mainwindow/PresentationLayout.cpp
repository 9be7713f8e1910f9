#include "mainwindow/PresentationLayout.h"

#include <algorithm>
#include <cmath>

#include "display/LcdCellTable.h"
#include "mainwindow/HistoryGrid.h"

namespace pebblecast::presentation {

namespace {

// The margin around everything is this fraction of the screen's height.
constexpr int kMarginDivisor = 40;
constexpr int kMinimumMargin = 8;
// The key strip is this fraction of the screen's height: a key picture about 2 cm high on a
// projected picture 1.5 m high, readable from the back of a classroom.
constexpr int kStripDivisor = 9;
constexpr int kMinimumStripHeight = 40;
// Between two key pictures of the strip, this fraction of a picture's height.
constexpr int kStripGapDivisor = 10;

int Round(double value) {
    return int(std::floor(value + 0.5));
}

// The largest pitch whose display fits `width` x `height`; at least 1.
int FittingPitch(int width, int height) {
    // One more pitch adds 359 / 5 pixels across: start from the estimate and step down.
    int pitch = std::max(1, std::min(width * kLargeDotSize.height / kLargeBaseSize.width,
                                     height * kLargeDotSize.height / kLargeBaseSize.height) +
                                1);
    while (pitch > 1) {
        const Area size = DisplaySizeAt(pitch);
        if (size.width <= width && size.height <= height) break;
        --pitch;
    }
    return pitch;
}

}  // namespace

Area DisplaySizeAt(int dotPitch) {
    const double scale = double(dotPitch) / kLargeDotSize.height;
    return {0, 0, Round(kLargeBaseSize.width * scale), Round(kLargeBaseSize.height * scale)};
}

Layout PlaceOnScreen(int width, int height, Choices choices, FaceBase face) {
    Layout layout;
    const int margin = std::max(kMinimumMargin, height / kMarginDivisor);
    int left = margin;
    if (choices.withFace && face.height > 0) {
        layout.faceScale = double(height - 2 * margin) / face.height;
        layout.face = {margin, margin, int(face.width * layout.faceScale),
                       int(face.height * layout.faceScale)};
        left = layout.face.Right() + margin;
    }
    const int stripHeight =
        choices.keyStrip ? std::max(kMinimumStripHeight, height / kStripDivisor) : 0;
    const int stripGap = choices.keyStrip ? margin : 0;
    const int roomWidth = width - margin - left;
    const int roomHeight = height - 2 * margin - stripHeight - stripGap;

    layout.dotPitch = FittingPitch(roomWidth, roomHeight);
    layout.displayScale = double(layout.dotPitch) / kLargeDotSize.height;
    const Area size = DisplaySizeAt(layout.dotPitch);
    // The display and the strip under it, centred together in the room right of the face.
    const int top = (height - (size.height + stripGap + stripHeight)) / 2;
    layout.display = {left + (roomWidth - size.width) / 2, top, size.width, size.height};
    if (choices.keyStrip)
        layout.keyStrip = {layout.display.x, layout.display.Bottom() + stripGap, size.width,
                           stripHeight};
    return layout;
}

StripCells PlaceStripCells(int count, int width, int height) {
    StripCells cells;
    cells.cellWidth = height * history_grid::kCellWidth / history_grid::kCellHeight;
    cells.pitch = cells.cellWidth + height / kStripGapDivisor;
    if (cells.cellWidth <= 0 || width < cells.cellWidth) return cells;
    const int fit = 1 + (width - cells.cellWidth) / cells.pitch;
    cells.shown = std::min(std::max(count, 0), fit);
    cells.first = std::max(count, 0) - cells.shown;
    if (cells.shown > 0) cells.left = width - (cells.shown - 1) * cells.pitch - cells.cellWidth;
    return cells;
}

}  // namespace pebblecast::presentation
