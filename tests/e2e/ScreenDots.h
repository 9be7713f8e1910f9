#pragma once
// Reads the dots of a large display from a picture of the X screen and compares them with the
// panel text `zr480 run --lcd` prints ('#' for a dark dot), for the end-to-end checks.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>

#include <functional>

#include "display/LcdDotGrid.h"

namespace pebblecast {

struct DotComparison {
    int compared = 0;
    int lit = 0;    // dark in the panel text
    int wrong = 0;  // shown otherwise on the screen, each also told on stderr
};

// Compares every dot of the display drawn with `grid` at `origin` on `screen`, its dots apart
// or touching as `apart` says. `onDarkDot(row, column, middle)` is called for every dot the
// screen shows dark, with the screen position of the dot's middle.
DotComparison CompareDots(const QImage& screen, QPoint origin, const LcdDotGrid& grid, bool apart,
                          const QList<QByteArray>& rows,
                          const std::function<void(int, int, QPoint)>& onDarkDot = {});

bool IsDarkOnScreen(const QImage& screen, int x, int y);

}  // namespace pebblecast
