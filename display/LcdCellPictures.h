#pragma once
// The pictures of the LCD cells (LcdCellArt.h) and the two display backgrounds as images, black
// on white, made once in both display sizes.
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
    const QImage& Background(LcdSizeIndex sizeIndex) const {
        return m_backgrounds[size_t(sizeIndex)];
    }

private:
    LcdCellPictures();

    std::array<std::array<QImage, kCellPictureCount>, 2> m_pictures;
    std::array<QImage, 2> m_backgrounds;
};

}  // namespace pebblecast
