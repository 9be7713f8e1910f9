#pragma once
// The pictures of the LCD cells (LcdCellArt.h) as images, black on white, made once in both
// display sizes. LcdPainter lays their black pixels onto the display.
#include <QImage>
#include <array>

#include "display/LcdCellTable.h"

namespace pebblecast {

class LcdCellPictures {
public:
    // Drawn on first use; call from the UI thread.
    static const LcdCellPictures& Get();

    const QImage& Picture(CellPicture picture, LcdSizeIndex sizeIndex) const {
        return m_pictures[size_t(sizeIndex)][int(picture)];
    }

private:
    LcdCellPictures();

    std::array<std::array<QImage, kCellPictureCount>, 2> m_pictures;
};

}  // namespace pebblecast
