#pragma once
// Draws an LCD picture at any size: the panel's ground (inside a rounded frame for the large
// display), then every lit cell, the dots placed by LcdDotGrid so that they all have one size,
// and the other cells' pictures scaled pixel for pixel onto the same grid. Outside the large
// display's rounded frame nothing is drawn, so whatever lies behind shows through.
#include <QColor>
#include <QPoint>
#include <QSize>
#include <bitset>

#include "display/LcdCellTable.h"
#include "display/LcdDotGrid.h"

class QPainter;

namespace pebblecast {

struct LcdDrawing {
    LcdSizeIndex sizeIndex = LcdSizeIndex::Face;
    QSize size;           // the drawn picture
    double scaleX = 1.0;  // its width over the base picture's
    double scaleY = 1.0;  // its height over the base picture's
    LcdLook look;
};

// The colour of the dots and of the ground in a look.
QColor LcdInk(LcdLook look);
QColor LcdGround(LcdLook look);

// Draws the picture with its top-left corner at `topLeft`; `lit` holds the dark cells by
// cell index.
void DrawLcd(QPainter& painter, QPoint topLeft, const LcdDrawing& drawing,
             const std::bitset<kLcdCellCount>& lit);

}  // namespace pebblecast
