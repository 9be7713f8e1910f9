#include "display/LcdPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "display/LcdCellPictures.h"

namespace pebblecast {
namespace {

// The large display's frame in its base picture: a dark line 3 pixels wide with rounded corners.
constexpr double kFrameWidth = 3;
constexpr double kFrameRadius = 8;
const QColor kFrameColour(0x30, 0x30, 0x30);
// A light grey-green, as the glass of the calculator's panel, and dots a little softer than
// black on it.
const QColor kPanelGround(0xD9, 0xE0, 0xCB);
const QColor kPanelInk(0x1E, 0x24, 0x1A);

void DrawGround(QPainter& painter, const LcdDrawing& drawing) {
    const QColor ground = LcdGround(drawing.look);
    if (drawing.sizeIndex == LcdSizeIndex::Face) {
        painter.fillRect(QRect(QPoint(0, 0), drawing.size), ground);
        return;
    }
    const double scale = std::min(drawing.scaleX, drawing.scaleY);
    const double line = kFrameWidth * scale;
    const QRectF outline(line / 2, line / 2, drawing.size.width() - line,
                         drawing.size.height() - line);
    QPainterPath frame;
    frame.addRoundedRect(outline, kFrameRadius * scale, kFrameRadius * scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(frame, ground);
    painter.strokePath(frame, QPen(kFrameColour, line));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// A cell's picture, black on white, laid onto the grid from its base position: each run of
// black pixels of a row becomes one rectangle between the grid positions of its edges.
void DrawCellPicture(QPainter& painter, const LcdDotGrid& grid, const QImage& picture, int baseX,
                     int baseY, const QColor& ink) {
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const int top = grid.Y(baseY + y), bottom = grid.Y(baseY + y + 1);
        for (int x = 0; x < picture.width();) {
            if (qGray(line[x]) >= 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && qGray(line[x]) < 128) ++x;
            const int left = grid.X(baseX + start);
            painter.fillRect(left, top, grid.X(baseX + x) - left, bottom - top, ink);
        }
    }
}

}  // namespace

QColor LcdInk(LcdLook look) {
    return look.highContrast ? QColor(Qt::black) : kPanelInk;
}

QColor LcdGround(LcdLook look) {
    return look.highContrast ? QColor(Qt::white) : kPanelGround;
}

void DrawLcd(QPainter& painter, QPoint topLeft, const LcdDrawing& drawing,
             const std::bitset<kLcdCellCount>& lit) {
    painter.save();
    painter.translate(topLeft);
    DrawGround(painter, drawing);
    const LcdDotGrid grid(drawing.sizeIndex, drawing.scaleX, drawing.scaleY);
    const LcdCellPictures& pictures = LcdCellPictures::Get();
    const QColor ink = LcdInk(drawing.look);
    const bool large = drawing.sizeIndex == LcdSizeIndex::Large;
    for (int row = 0; row < kLcdCellRows; ++row) {
        for (int column = 0; column < kLcdCellColumns; ++column) {
            const int index = LcdCellIndex(row, column);
            if (!lit[index]) continue;
            const LcdCell& cell = LcdCells()[index];
            if (cell.picture == CellPicture::Dot) {
                const LcdPixelRect dot = grid.DotRect(row, column, drawing.look.separatedDots);
                painter.fillRect(dot.x, dot.y, dot.width, dot.height, ink);
            } else {
                DrawCellPicture(painter, grid, pictures.Picture(cell.picture, drawing.sizeIndex),
                                large ? cell.x2 : cell.x1, large ? cell.y2 : cell.y1, ink);
            }
        }
    }
    painter.restore();
}

}  // namespace pebblecast
