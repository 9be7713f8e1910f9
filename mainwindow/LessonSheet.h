#pragma once
// The printable lesson sheet: an A4 PDF with a French title and the date, then one row per
// step of the worked example: its number, the key's picture (with the count of a run) and
// caption, and the picture of the screen the calculator showed after it. Rows go on to a new
// page when one is full. The file is written through a temporary file renamed into place.
#include <QDate>
#include <QImage>
#include <QString>

#include <vector>

#include "core/Result.h"

namespace pebblecast {

struct SheetStep {
    QImage keyPicture;  // the history's 69 x 54 picture of the key
    QString caption;    // the key's caption
    int count = 1;      // presses of a run
    QImage screen;      // the LCD picture after the step
};

Result<void> WriteLessonSheet(const QString& path, const std::vector<SheetStep>& steps,
                              const QDate& date);

}  // namespace pebblecast
