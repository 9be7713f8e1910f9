#pragma once
// The pictures of the LCD cells as dark and light pixels, in both display sizes, without Qt:
// the desktop windows turn them into images (LcdCellPictures), the browser version draws them
// itself (LcdRaster). They are tiny, so they are drawn pixel by pixel: no anti-aliasing, no
// fonts, the same result on every machine.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/LcdCellTable.h"

namespace pebblecast {

// A small black-and-white picture, rows from the top; every pixel starts light.
class CellArt {
public:
    CellArt(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Dark(int x, int y) const { return m_dark[size_t(y * m_width + x)] != 0; }
    void SetDark(int x, int y) { m_dark[size_t(y * m_width + x)] = 1; }
    void SetLight(int x, int y) { m_dark[size_t(y * m_width + x)] = 0; }

    // The picture turned a quarter turn clockwise, and mirrored left to right or top to bottom.
    CellArt TurnedClockwise() const;
    CellArt MirroredLeftRight() const;
    CellArt MirroredTopBottom() const;

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_dark;
};

// The picture of a kind of cell in one display size; drawn on first use.
const CellArt& LcdCellArt(CellPicture picture, LcdSizeIndex sizeIndex);

}  // namespace pebblecast
