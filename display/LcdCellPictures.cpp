/*
 * Converts every CellArt of both display sizes into a black-on-white RGB32 QImage, once, when Get
 * is first called, and keeps the images in a static object for the life of the program.
 */
#include "display/LcdCellPictures.h"

#include "display/LcdCellArt.h"

namespace pebblecast {
namespace {

QImage White(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage ToImage(const CellArt& art) {
    QImage image = White(art.Width(), art.Height());
    for (int y = 0; y < art.Height(); ++y)
        for (int x = 0; x < art.Width(); ++x)
            if (art.Dark(x, y)) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

}  // namespace

const LcdCellPictures& LcdCellPictures::Get() {
    static const LcdCellPictures pictures;
    return pictures;
}

LcdCellPictures::LcdCellPictures() {
    // slot is used as the LcdSizeIndex value: 0 is Face and 1 is Large.
    for (int slot = 0; slot < 2; ++slot) {
        for (int picture = 0; picture < kCellPictureCount; ++picture)
            m_pictures[size_t(slot)][size_t(picture)] =
                ToImage(LcdCellArt(CellPicture(picture), LcdSizeIndex(slot)));
    }
}

}  // namespace pebblecast
