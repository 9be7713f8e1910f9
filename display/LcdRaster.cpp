#include "display/LcdRaster.h"

#include <algorithm>
#include <cmath>

#include "display/LcdCellArt.h"

namespace pebblecast {
namespace {

constexpr uint32_t Rgba(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 255) {
    return alpha << 24 | blue << 16 | green << 8 | red;
}

struct Palette {
    uint32_t ground;  // the panel between the dots
    uint32_t ink;     // dark dots and symbols
    uint32_t frame;   // the large display's rounded frame
};

// The tinted panel of an LCD, and pure black on white for a weak projector.
constexpr Palette kTinted{Rgba(0xCD, 0xD9, 0xC0), Rgba(0x1E, 0x26, 0x22), Rgba(0x30, 0x30, 0x30)};
constexpr Palette kHighContrast{Rgba(0xFF, 0xFF, 0xFF), Rgba(0, 0, 0), Rgba(0, 0, 0)};

const Palette& PaletteOf(LcdLook look) {
    return look.highContrast ? kHighContrast : kTinted;
}

// The large display's frame, in picture pixels: 3 wide, its outer edge rounded with a radius of
// 9.5 and its inner edge with 6.5, as a 3-pixel pen drawn along a rectangle rounded by 8.
constexpr double kFrameWidth = 3;
constexpr double kOuterRadius = 9.5;
constexpr double kInnerRadius = 6.5;

struct RoundedRect {
    double left, top, right, bottom, radius;

    bool Contains(double x, double y) const {
        if (x < left || x > right || y < top || y > bottom) return false;
        const double cx = std::clamp(x, left + radius, right - radius);
        const double cy = std::clamp(y, top + radius, bottom - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    }
};

// `a` and `b` mixed in the proportion weightA : weightB, with the given alpha.
uint32_t Mix(uint32_t a, int weightA, uint32_t b, int weightB, uint32_t alpha) {
    const int total = weightA + weightB;
    uint32_t mixed = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const int channel =
            (int((a >> shift) & 0xFF) * weightA + int((b >> shift) & 0xFF) * weightB + total / 2) /
            total;
        mixed |= uint32_t(channel) << shift;
    }
    return mixed;
}

}  // namespace

PixelRect PixelRect::United(const PixelRect& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::Intersected(const PixelRect& other) const {
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

LcdRaster::LcdRaster(LcdSizeIndex sizeIndex, int scale, LcdLook look)
    : m_sizeIndex(sizeIndex),
      m_scale(std::clamp(scale, 1, kMaxScale)),
      m_look(look),
      m_width((sizeIndex == LcdSizeIndex::Face ? kFaceBaseSize : kLargeBaseSize).width * m_scale),
      m_height((sizeIndex == LcdSizeIndex::Face ? kFaceBaseSize : kLargeBaseSize).height *
               m_scale) {
    m_tiles.reserve(kCellPictureCount);
    for (int picture = 0; picture < kCellPictureCount; ++picture)
        m_tiles.push_back(MakeTile(CellPicture(picture)));
    DrawBackground();
    m_pixels = m_background;
}

// Cells are copied whole, light pixels included, as the desktop windows copy them. With separated
// dots a dot loses its last columns and rows to the ground: one screen pixel, a quarter of the
// scale from 8 on.
LcdRaster::Tile LcdRaster::MakeTile(CellPicture picture) const {
    const CellArt& art = LcdCellArt(picture, m_sizeIndex);
    const Palette& palette = PaletteOf(m_look);
    Tile tile{art.Width() * m_scale, art.Height() * m_scale, {}};
    tile.pixels.resize(size_t(tile.width) * size_t(tile.height));
    const int gap =
        m_look.separatedDots && picture == CellPicture::Dot ? std::max(1, m_scale / 4) : 0;
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            const bool inGap = x >= tile.width - gap || y >= tile.height - gap;
            const bool dark = !inGap && art.Dark(x / m_scale, y / m_scale);
            tile.pixels[size_t(y) * size_t(tile.width) + size_t(x)] =
                dark ? palette.ink : palette.ground;
        }
    }
    return tile;
}

// The face display is the bare panel. The large one sits in a rounded frame: pixels on its edges
// are shaded by how much of them the frame and the panel cover (4 x 4 samples), and outside
// the corners they are transparent.
void LcdRaster::DrawBackground() {
    const Palette& palette = PaletteOf(m_look);
    m_background.assign(size_t(m_width) * size_t(m_height), palette.ground);
    if (m_sizeIndex == LcdSizeIndex::Face) return;
    const double s = m_scale, w = m_width, h = m_height;
    const RoundedRect outer{0, 0, w, h, kOuterRadius * s};
    const RoundedRect inner{kFrameWidth * s, kFrameWidth * s, w - kFrameWidth * s,
                            h - kFrameWidth * s, kInnerRadius * s};
    const int edge = int(std::ceil(kOuterRadius * s));  // beyond it, only straight edges
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            uint32_t& pixel = m_background[size_t(y) * size_t(m_width) + size_t(x)];
            const bool nearCorner =
                (x < edge || x >= m_width - edge) && (y < edge || y >= m_height - edge);
            if (!nearCorner) {
                const bool inFrame = x < kFrameWidth * s || x >= w - kFrameWidth * s ||
                                     y < kFrameWidth * s || y >= h - kFrameWidth * s;
                if (inFrame) pixel = palette.frame;
                continue;
            }
            int frame = 0, panel = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
                    if (inner.Contains(px, py))
                        ++panel;
                    else if (outer.Contains(px, py))
                        ++frame;
                }
            }
            pixel = frame + panel == 0 ? 0
                                       : Mix(palette.frame, frame, palette.ground, panel,
                                             uint32_t((frame + panel) * 255 / 16));
        }
    }
}

PixelRect LcdRaster::CellRect(int cellIndex) const {
    const LcdCell& cell = LcdCells()[size_t(cellIndex)];
    const Tile& tile = m_tiles[size_t(cell.picture)];
    const bool face = m_sizeIndex == LcdSizeIndex::Face;
    return {(face ? cell.x1 : cell.x2) * m_scale, (face ? cell.y1 : cell.y2) * m_scale, tile.width,
            tile.height};
}

PixelRect LcdRaster::Update(const zr480::LcdFrame& frame) {
    std::bitset<kLcdCellCount> lit;
    const auto& cells = LcdCells();
    for (int row = 0; row < kLcdCellRows; ++row) {
        for (int column = 0; column < kLcdCellColumns; ++column) {
            const int index = LcdCellIndex(row, column);
            if (cells[size_t(index)].present && frame.Dot(row, column)) lit.set(size_t(index));
        }
    }
    PixelRect changed;
    if (!m_drawn) {
        changed = {0, 0, m_width, m_height};
    } else {
        const std::bitset<kLcdCellCount> flipped = lit ^ m_lit;
        for (int index = 0; index < kLcdCellCount; ++index)
            if (flipped[size_t(index)]) changed = changed.United(CellRect(index));
    }
    m_lit = lit;
    m_drawn = true;
    if (!changed.IsEmpty()) Redraw(changed);
    return changed;
}

// The background under `area`, then every lit cell that reaches into it, in cell order.
void LcdRaster::Redraw(PixelRect area) {
    area = area.Intersected({0, 0, m_width, m_height});
    for (int y = area.y; y < area.y + area.height; ++y) {
        const size_t at = size_t(y) * size_t(m_width) + size_t(area.x);
        std::copy_n(m_background.begin() + ptrdiff_t(at), area.width,
                    m_pixels.begin() + ptrdiff_t(at));
    }
    for (int index = 0; index < kLcdCellCount; ++index) {
        if (!m_lit[size_t(index)]) continue;
        const PixelRect cell = CellRect(index);
        const PixelRect part = cell.Intersected(area);
        if (part.IsEmpty()) continue;
        const Tile& tile = m_tiles[size_t(LcdCells()[size_t(index)].picture)];
        for (int y = part.y; y < part.y + part.height; ++y) {
            const size_t from = size_t(y - cell.y) * size_t(tile.width) + size_t(part.x - cell.x);
            std::copy_n(tile.pixels.begin() + ptrdiff_t(from), part.width,
                        m_pixels.begin() + ptrdiff_t(size_t(y) * size_t(m_width) + size_t(part.x)));
        }
    }
}

std::vector<uint32_t> LcdRaster::Copy(PixelRect rect) const {
    rect = rect.Intersected({0, 0, m_width, m_height});
    std::vector<uint32_t> out;
    out.reserve(size_t(std::max(0, rect.width)) * size_t(std::max(0, rect.height)));
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const auto row = m_pixels.begin() + ptrdiff_t(size_t(y) * size_t(m_width) + size_t(rect.x));
        out.insert(out.end(), row, row + rect.width);
    }
    return out;
}

}  // namespace pebblecast
