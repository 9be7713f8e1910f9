#pragma once
// The pictures of the LCD cells, black on white, drawn once in both display sizes. They are
// tiny, so they are drawn pixel by pixel: no anti-aliasing, no fonts, the same result on every
// machine. LcdPainter lays their black pixels onto the display.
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
    void Set(CellPicture picture, QImage face, QImage large);

    std::array<std::array<QImage, kCellPictureCount>, 2> m_pictures;
};

}  // namespace pebblecast
