// The LCD raster of the browser version: whole-pixel scaling of the cell pictures, the projector
// looks, and updates that redraw only what changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "display/LcdCellArt.h"
#include "display/LcdRaster.h"

namespace pebblecast {
namespace {

// Opaque white and black as the raster stores them, with alpha in the top byte and red, green and
// blue below it.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// The raster's pixels are row-major with Width() words per row. The size_t casts keep the index
// product from overflowing int at large scales.
uint32_t PixelAt(const LcdRaster& raster, int x, int y) {
    return raster.Pixels()[size_t(y) * size_t(raster.Width()) + size_t(x)];
}

// Each page byte holds eight rows of one column: row r is bit r % 8 of page r / 8. For example,
// {7, 1} sets 0x80 in pages[0][1].
zr480::LcdFrame FrameWith(std::initializer_list<std::pair<int, int>> dots) {
    zr480::LcdFrame frame;
    for (const auto& [row, column] : dots)
        frame.pages[size_t(row / 8)][size_t(column)] |= uint8_t(1 << (row % 8));
    return frame;
}

// The colours a rectangle holds.
std::set<uint32_t> Colours(const LcdRaster& raster, int x, int y, int width, int height) {
    // A set, so a result of exactly {kBlack} means every pixel of the rectangle is black, and
    // {kWhite} means every pixel is white.
    std::set<uint32_t> colours;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            colours.insert(PixelAt(raster, column, row));
    return colours;
}

TEST(LcdRasterTest, EveryDotIsTheSameWholeBlockOfScreenPixels) {
    // With separated dots off, the dot must fill the whole 3 × 5 block times the scale, with no
    // gap, and the panel must start right after it.
    const LcdCell& dot = LcdCellAt(1, 1);  // 3 x 5 in the large picture
    for (int scale : {1, 2, 3, 5}) {
        LcdRaster raster(LcdSizeIndex::Large, scale, {false, true});
        raster.Update(FrameWith({{1, 1}}));
        // The large picture is 359 × 128 at scale 1. Every scale multiplies both sides, for
        // example 718 × 256 at scale 2.
        EXPECT_EQ(raster.Width(), 359 * scale);
        EXPECT_EQ(raster.Height(), 128 * scale);
        // Whole-pixel scaling multiplies the cell's large-picture position by the scale as well.
        const int x = dot.x2 * scale, y = dot.y2 * scale;
        EXPECT_EQ(Colours(raster, x, y, 3 * scale, 5 * scale), std::set<uint32_t>{kBlack})
            << "scale " << scale;
        // The panel right of it and under it.
        EXPECT_EQ(PixelAt(raster, x + 3 * scale, y), kWhite) << "scale " << scale;
        EXPECT_EQ(PixelAt(raster, x, y + 5 * scale), kWhite) << "scale " << scale;
    }
}

TEST(LcdRasterTest, SeparatedDotsLeaveAThinGapOnTheirRightAndBottom) {
    struct Case {
        int scale, gap;
    };
    const LcdCell& dot = LcdCellAt(2, 7);
    // The gap grows with the scale but stays thin: one pixel at scales 1 and 4, two pixels at
    // scale 8.
    for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{8, 2}}) {
        LcdRaster raster(LcdSizeIndex::Large, c.scale, {true, true});
        raster.Update(FrameWith({{2, 7}}));
        const int x = dot.x2 * c.scale, y = dot.y2 * c.scale;
        const int width = 3 * c.scale, height = 5 * c.scale;
        // The dark part is the block less the gap on its right and bottom, for example 11 × 19 at
        // scale 4.
        EXPECT_EQ(Colours(raster, x, y, width - c.gap, height - c.gap), std::set<uint32_t>{kBlack});
        // The gap column on the right runs the full block height.
        EXPECT_EQ(Colours(raster, x + width - c.gap, y, c.gap, height), std::set<uint32_t>{kWhite});
        // The gap row at the bottom runs the full block width, so the corner pixel is covered by
        // both checks.
        EXPECT_EQ(Colours(raster, x, y + height - c.gap, width, c.gap), std::set<uint32_t>{kWhite});
    }
}

TEST(LcdRasterTest, IndicatorsScaleWithTheDotsPixelForPixel) {
    // The memory indicator, cell row 0 column 27, uses the M picture and is placed at its face
    // position (x1, y1). Each art pixel must become a 3 × 3 block, so x / 3 and y / 3 map a screen
    // pixel back to its art pixel.
    const LcdCell& memory = LcdCellAt(0, 27);
    const CellArt& art = LcdCellArt(CellPicture::LetterM, LcdSizeIndex::Face);
    LcdRaster raster(LcdSizeIndex::Face, 3, {false, true});
    raster.Update(FrameWith({{0, 27}}));
    for (int y = 0; y < art.Height() * 3; ++y)
        for (int x = 0; x < art.Width() * 3; ++x)
            ASSERT_EQ(PixelAt(raster, memory.x1 * 3 + x, memory.y1 * 3 + y),
                      art.Dark(x / 3, y / 3) ? kBlack : kWhite)
                << x << ", " << y;
}

TEST(LcdRasterTest, TheTintedPanelIsNeitherBlackNorWhite) {
    // An empty look gives the tinted colours. The ink is sampled at the dot's face position and
    // the ground at the top-left corner.
    LcdRaster raster(LcdSizeIndex::Face, 1, {});
    const LcdCell& dot = LcdCellAt(1, 1);
    raster.Update(FrameWith({{1, 1}}));
    const uint32_t ink = PixelAt(raster, dot.x1, dot.y1);
    const uint32_t ground = PixelAt(raster, 0, 0);
    EXPECT_NE(ink, ground);
    for (uint32_t colour : {ink, ground}) {
        EXPECT_NE(colour, kBlack);
        EXPECT_NE(colour, kWhite);
        EXPECT_EQ(colour >> 24, 0xFFu) << "opaque";
    }
}

TEST(LcdRasterTest, TheLargeDisplaySitsInARoundedFrameWithTransparentCorners) {
    // At scale 2, rows 0 to 5 at mid-width are the black frame and row 6 is the white panel. The
    // corners outside the rounding have alpha 0.
    LcdRaster raster(LcdSizeIndex::Large, 2, {false, true});
    raster.Update({});
    EXPECT_EQ(PixelAt(raster, 0, 0) >> 24, 0u) << "outside the rounded corner";
    EXPECT_EQ(PixelAt(raster, raster.Width() / 2, 0), kBlack) << "the frame's top edge";
    EXPECT_EQ(PixelAt(raster, raster.Width() / 2, 5), kBlack);
    EXPECT_EQ(PixelAt(raster, raster.Width() / 2, 6), kWhite) << "the panel inside";
    EXPECT_EQ(PixelAt(raster, raster.Width() - 1, raster.Height() - 1) >> 24, 0u);
}

TEST(LcdRasterTest, UpdatesRedrawOnlyTheCellsThatChanged) {
    LcdRaster raster(LcdSizeIndex::Large, 2, {});
    // The first update has no earlier picture to compare with, so it reports the whole 359 × 128
    // picture at scale 2.
    EXPECT_EQ(raster.Update({}), (PixelRect{0, 0, 718, 256})) << "the first update: everything";
    EXPECT_TRUE(raster.Update({}).IsEmpty());

    const LcdCell& a = LcdCellAt(3, 8);
    const LcdCell& b = LcdCellAt(5, 9);
    // Two changed dots give one rectangle bounding both: from a's corner to b's corner plus b's 3
    // × 5 size, all doubled.
    EXPECT_EQ(raster.Update(FrameWith({{3, 8}, {5, 9}})),
              (PixelRect{a.x2 * 2, a.y2 * 2, (b.x2 - a.x2 + 3) * 2, (b.y2 - a.y2 + 5) * 2}));
    // The ink colour of a lit dot at this look, used below to tell lit from unlit.
    const uint32_t ink = PixelAt(raster, a.x2 * 2, a.y2 * 2);
    // Switching one dot off redraws its place only; the other stays.
    EXPECT_EQ(raster.Update(FrameWith({{5, 9}})), (PixelRect{a.x2 * 2, a.y2 * 2, 6, 10}));
    EXPECT_NE(PixelAt(raster, a.x2 * 2, a.y2 * 2), ink);
    EXPECT_EQ(PixelAt(raster, b.x2 * 2, b.y2 * 2), ink);
    // Dots the panel has no cell for change nothing.
    EXPECT_TRUE(raster.Update(FrameWith({{5, 9}, {1, 0}})).IsEmpty());
}

TEST(LcdRasterTest, CopiesARectangleCutToThePicture) {
    LcdRaster raster(LcdSizeIndex::Face, 1, {false, true});
    raster.Update(FrameWith({{1, 1}}));
    const LcdCell& dot = LcdCellAt(1, 1);
    // The face dot is 2 × 3, so a copy of exactly that rectangle gives six black pixels.
    EXPECT_EQ(raster.Copy({dot.x1, dot.y1, 2, 3}), std::vector<uint32_t>(6, kBlack));
    // The face picture is 220 × 76, so the 10 × 10 rectangle at (218, 74) is cut to 2 × 2, which
    // is four pixels.
    EXPECT_EQ(raster.Copy({218, 74, 10, 10}).size(), 4u);
    // A rectangle that starts right of the 220-pixel width lies wholly outside and gives nothing.
    EXPECT_TRUE(raster.Copy({300, 0, 5, 5}).empty());
}

TEST(LcdRasterTest, ScaleIsKeptWithinItsLimits) {
    // A scale of 0 is raised to 1 and a huge scale is lowered to kMaxScale.
    EXPECT_EQ(LcdRaster(LcdSizeIndex::Face, 0, {}).Scale(), 1);
    EXPECT_EQ(LcdRaster(LcdSizeIndex::Face, 1000, {}).Scale(), LcdRaster::kMaxScale);
}

}  // namespace
}  // namespace pebblecast
