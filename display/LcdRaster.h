#pragma once
// One LCD display drawn as RGBA pixels without Qt, for the browser version's canvas: the cell
// table's pictures (LcdCellArt.h) enlarged by a whole number of screen pixels per picture pixel,
// so that every dot has the same size, in one of the projector looks. An update with a new frame
// redraws only where a cell changed and says where, so that a blinking cursor costs a few
// hundred pixels, not the whole picture.
#include <bitset>
#include <cstdint>
#include <vector>

#include "core/LcdFrame.h"
#include "display/LcdCellTable.h"

namespace pebblecast {

// The projector choices. Separated dots leave a thin gap between neighbouring dots, as on a
// real panel; high contrast draws pure black on white instead of the tinted panel.
struct LcdLook {
    bool separatedDots = false;
    bool highContrast = false;
    bool operator==(const LcdLook&) const = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect United(const PixelRect& other) const;
    PixelRect Intersected(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

class LcdRaster {
public:
    // Screen pixels per picture pixel are kept within 1 to kMaxScale.
    static constexpr int kMaxScale = 12;

    LcdRaster(LcdSizeIndex sizeIndex, int scale, LcdLook look);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Scale() const { return m_scale; }
    // One word per pixel, rows from the top, 0xAABBGGRR: in memory the bytes red, green, blue
    // and alpha of a canvas' image data (on a little-endian machine). Outside the large
    // display's rounded corners the pixels are transparent.
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

    // Brings the picture to `frame` and returns the part that changed: all of it on the first
    // update, nothing when no cell changed.
    PixelRect Update(const zr480::LcdFrame& frame);
    // The pixels of `rect` (cut to the picture), rows from the top.
    std::vector<uint32_t> Copy(PixelRect rect) const;

private:
    // A cell picture enlarged to the scale, in the look's colours.
    struct Tile {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
    };

    Tile MakeTile(CellPicture picture) const;
    void DrawBackground();
    PixelRect CellRect(int cellIndex) const;
    void Redraw(PixelRect area);

    LcdSizeIndex m_sizeIndex;
    int m_scale;
    LcdLook m_look;
    int m_width;
    int m_height;
    std::vector<Tile> m_tiles;  // by CellPicture
    std::vector<uint32_t> m_background;
    std::vector<uint32_t> m_pixels;
    std::bitset<kLcdCellCount> m_lit;
    bool m_drawn = false;
};

}  // namespace pebblecast
