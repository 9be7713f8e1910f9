/*
 * Builds the black-and-white pixel pictures of every kind of LCD cell, in both display sizes. Most
 * symbols are written as rows of '#' and '.', which Art checks at compile time and FromArt copies
 * into a CellArt. The dot, separator square and minus bar are solid blocks, and the diamond and
 * the quotient/remainder bar are computed. The right, up and down arrows are made from the left
 * arrow by mirroring and turning. DrawAll renders every CellPicture in enum order for one size,
 * and LcdCellArt keeps both sizes in a table built on its first call.
 */
#include "display/LcdCellArt.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

namespace pebblecast {
namespace {

// A small picture written out as rows of '#' (black) and '.' (white). Every row must be as wide
// as the first; a ragged picture fails to compile.
class Art {
public:
    // Taking the array by reference makes N and the strings known at compile time; since the
    // constructor is consteval, every Art must be built from a constant array.
    template <std::size_t N>
    consteval Art(const std::string_view (&rows)[N]) : m_rows(rows) {
        for (std::string_view row : rows) {
            // Reaching a throw during constant evaluation makes the program ill-formed, so a row
            // of another width stops the build instead of failing at run time.
            if (row.size() != rows[0].size()) throw "every row of a picture must be as wide";
        }
    }
    std::span<const std::string_view> Rows() const { return m_rows; }

private:
    // Views the caller's array without copying it; the pictures below are namespace-scope
    // constexpr arrays, so the view stays valid for the whole program.
    std::span<const std::string_view> m_rows;
};

// The pictures are kept one row per line.
// clang-format off

// The face display's symbols.
namespace face {
// Each face picture means the same as the large picture of the same name; Draw picks one of the
// two by display size.
constexpr std::string_view kCommaTail[] = {
    ".##",
    ".#.",
    "#..",
};
constexpr std::string_view kLeftArrow[] = {
    "..#....",
    ".##....",
    "#######",
    ".##....",
    "..#....",
};
constexpr std::string_view kLetterN[] = {
    "#...#",
    "##..#",
    "#.#.#",
    "#..##",
    "#...#",
    "#...#",
};
constexpr std::string_view kLetterD[] = {
    "####.",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "####.",
};
constexpr std::string_view kQPlus[] = {
    ".###.......",
    "#...#...#..",
    "#...#...#..",
    "#.#.#.#####",
    "#..#....#..",
    ".##.#...#..",
};
constexpr std::string_view kLetterM[] = {
    "#.....#",
    "##...##",
    "#.#.#.#",
    "#..#..#",
    "#.....#",
    "#.....#",
};
constexpr std::string_view kOp[] = {
    ".####.......",
    "#....#......",
    "#....#.####.",
    "#....#.#...#",
    "#....#.#...#",
    ".####..####.",
    ".......#....",
    ".......#....",
};
constexpr std::string_view kFix[] = {
    "####.#.....",
    "#..........",
    "###..#.#..#",
    "#....#..##.",
    "#....#..##.",
    "#....#.#..#",
};
constexpr std::string_view kSmallE[] = {
    ".##.",
    "#..#",
    "####",
    "#...",
    ".###",
};
constexpr std::string_view kNOverD[] = {
    "#....#",
    "##...#",
    "#.##.#",
    "#...##",
    "#....#",
    "......",
    "######",
    "......",
    "#####.",
    "#....#",
    "#....#",
    "#....#",
    "#####.",
};
constexpr std::string_view kSmallRightArrow[] = {
    "...#..",
    "...##.",
    "######",
    "...##.",
    "...#..",
};
constexpr std::string_view kSmallNOverSmallD[] = {
    "#.###.",
    "##...#",
    "#....#",
    "#....#",
    "......",
    "######",
    "......",
    ".....#",
    ".#####",
    "#....#",
    "#....#",
    ".#####",
};
}  // namespace face

// The large display's symbols.
namespace large {
constexpr std::string_view kCommaTail[] = {
    "..###",
    ".###.",
    "##...",
};
constexpr std::string_view kLeftArrow[] = {
    "....#........",
    "...##........",
    "..###........",
    ".############",
    "#############",
    ".############",
    "..###........",
    "...##........",
    "....#........",
};
constexpr std::string_view kLetterN[] = {
    "#.....#",
    "##....#",
    "#.#...#",
    "#.#...#",
    "#..#..#",
    "#...#.#",
    "#...#.#",
    "#....##",
    "#.....#",
};
constexpr std::string_view kLetterD[] = {
    "######..",
    "#.....#.",
    "#......#",
    "#......#",
    "#......#",
    "#......#",
    "#......#",
    "#.....#.",
    "######..",
};
constexpr std::string_view kQPlus[] = {
    ".#####...........",
    "#.....#.......#..",
    "#.....#.......#..",
    "#.....#.......#..",
    "#.....#...#######",
    "#..#..#.......#..",
    "#...#.#.......#..",
    "#....#........#..",
    ".####.#..........",
};
constexpr std::string_view kLetterM[] = {
    "##......##",
    "##......##",
    "#.#....#.#",
    "#.#....#.#",
    "#..#..#..#",
    "#..#..#..#",
    "#...##...#",
    "#........#",
    "#........#",
};
constexpr std::string_view kOp[] = {
    ".######...........",
    "#......#..........",
    "#......#..........",
    "#......#..#######.",
    "#......#..#......#",
    "#......#..#......#",
    "#......#..#......#",
    "#......#..#......#",
    ".######...#######.",
    "..........#.......",
    "..........#.......",
    "..........#.......",
};
constexpr std::string_view kFix[] = {
    "######..#..........",
    "#..................",
    "#.......#..#.....#.",
    "#####...#...#...#..",
    "#.......#....#.#...",
    "#.......#.....#....",
    "#.......#....#.#...",
    "#.......#...#...#..",
    "#.......#..#.....#.",
};
constexpr std::string_view kSmallE[] = {
    ".####.",
    "#....#",
    "#....#",
    "######",
    "#.....",
    "#.....",
    ".#####",
};
constexpr std::string_view kNOverD[] = {
    "#......#",
    "##.....#",
    "#.#....#",
    "#..##..#",
    "#....#.#",
    "#.....##",
    "#......#",
    "........",
    "########",
    "########",
    "........",
    "######..",
    "#.....#.",
    "#......#",
    "#......#",
    "#......#",
    "#.....#.",
    "######..",
};
constexpr std::string_view kSmallRightArrow[] = {
    ".....#...",
    ".....##..",
    ".....###.",
    "#########",
    ".....###.",
    ".....##..",
    ".....#...",
};
constexpr std::string_view kSmallNOverSmallD[] = {
    "#.#####.",
    "##.....#",
    "#......#",
    "#......#",
    "#......#",
    "........",
    "########",
    "########",
    "........",
    ".......#",
    ".......#",
    ".......#",
    ".#######",
    "#......#",
    "#......#",
    "#......#",
    ".#######",
};
}  // namespace large

// The letters of the quotient/remainder bar, the same in both sizes (the bar is 8 pixels high
// in both).
constexpr std::string_view kBarQ[] = {
    ".####.",
    "#....#",
    "#....#",
    "#....#",
    "#....#",
    "#..#.#",
    "#...#.",
    ".###.#",
};
constexpr std::string_view kBarR[] = {
    "#####.",
    "#....#",
    "#....#",
    "#####.",
    "#..#..",
    "#...#.",
    "#....#",
    "#....#",
};
// clang-format on

CellArt Solid(int width, int height) {
    // A new CellArt starts all light, so every pixel of the block is set dark here.
    CellArt art(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) art.SetDark(x, y);
    return art;
}

// Pixels land at (left + x, top + y) with no clipping, because SetDark indexes the vector
// unchecked, so the art must fit inside the picture at that offset. Only '#' is drawn, which means
// '.' leaves whatever the picture already holds.
void Draw(CellArt& picture, int left, int top, Art art) {
    const auto rows = art.Rows();
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x)
            if (rows[size_t(y)][size_t(x)] == '#') picture.SetDark(left + x, top + y);
}

CellArt FromArt(Art art) {
    // The width comes from the first row, which the Art constructor has already matched against
    // every other row, and the height from the row count.
    CellArt picture(int(art.Rows()[0].size()), int(art.Rows().size()));
    Draw(picture, 0, 0, art);
    return picture;
}

// A filled diamond touching the middle of each side of a square of `side` pixels.
CellArt DiamondArt(int side) {
    CellArt art(side, side);
    for (int y = 0; y < side; ++y) {
        // Pixel centres within |dx| + |dy| <= side / 2, in half pixels to stay exact.
        const int halfSpan = side - std::abs(2 * y + 1 - side);
        // Centres the run. For side 11, row 0 gives first = (11 - 1 + 1) / 2 = 5, so only x = 5 is
        // dark; row 5 gives first = 0 and the full width.
        const int first = (side - halfSpan + 1) / 2;
        for (int x = first; x < side - first; ++x) art.SetDark(x, y);
    }
    return art;
}

// A 2-pixel line across the picture, broken by "Q" in the middle of its left half and "R" in the
// middle of its right half, each with a light gap around it.
CellArt QuotientRemainderBarArt(int width) {
    constexpr int kHeight = 8, kLetterWidth = 6, kGap = 3;
    const int half = width / 2;
    // Each letter is centred in its half. For width 168, half is 84, Q starts at (84 - 6) / 2 = 39
    // and R starts at 84 + 39 = 123.
    const std::pair<int, Art> letters[] = {{(half - kLetterWidth) / 2, Art(kBarQ)},
                                           {half + (half - kLetterWidth) / 2, Art(kBarR)}};
    CellArt art(width, kHeight);
    for (int x = 0; x < width; ++x) {
        // Rows 3 and 4 are the two middle rows of the 8-row bar.
        art.SetDark(x, 3);
        art.SetDark(x, 4);
    }
    for (const auto& [left, letter] : letters) {
        // The line is drawn first and then cleared for kGap columns on each side of the letter and
        // over its whole height, so the letter stands in a light gap. For Q at 39 that clears
        // columns 36 to 47. The range is clamped to the picture.
        for (int x = std::max(0, left - kGap); x < std::min(width, left + kLetterWidth + kGap); ++x)
            for (int y = 0; y < kHeight; ++y) art.SetLight(x, y);
        // The letter is drawn after the clearing, because the clearing would otherwise erase it.
        Draw(art, left, 0, letter);
    }
    return art;
}

// One size of a picture, drawn from the face or the large display's art.
CellArt FromArt(LcdSizeIndex sizeIndex, Art faceArt, Art largeArt) {
    return FromArt(sizeIndex == LcdSizeIndex::Face ? faceArt : largeArt);
}

CellArt Draw(CellPicture picture, LcdSizeIndex sizeIndex) {
    using enum CellPicture;
    const bool small = sizeIndex == LcdSizeIndex::Face;
    switch (picture) {
        case Dot:  // neighbouring dots touch
            return small ? Solid(kFaceDotSize.width, kFaceDotSize.height)
                         : Solid(kLargeDotSize.width, kLargeDotSize.height);
        case SeparatorSquare: return small ? Solid(3, 3) : Solid(5, 5);
        case CommaTail: return FromArt(sizeIndex, face::kCommaTail, large::kCommaTail);
        case MinusBar: return small ? Solid(7, 3) : Solid(13, 5);
        case LeftArrow: return FromArt(sizeIndex, face::kLeftArrow, large::kLeftArrow);
        case Diamond: return DiamondArt(small ? 11 : 18);
        case LetterN: return FromArt(sizeIndex, face::kLetterN, large::kLetterN);
        case LetterD: return FromArt(sizeIndex, face::kLetterD, large::kLetterD);
        case QPlus: return FromArt(sizeIndex, face::kQPlus, large::kQPlus);
        case LetterM: return FromArt(sizeIndex, face::kLetterM, large::kLetterM);
        case Op: return FromArt(sizeIndex, face::kOp, large::kOp);
        case Fix: return FromArt(sizeIndex, face::kFix, large::kFix);
        case SmallE: return FromArt(sizeIndex, face::kSmallE, large::kSmallE);
        case NOverD: return FromArt(sizeIndex, face::kNOverD, large::kNOverD);
        case SmallRightArrow:
            return FromArt(sizeIndex, face::kSmallRightArrow, large::kSmallRightArrow);
        case SmallNOverSmallD:
            return FromArt(sizeIndex, face::kSmallNOverSmallD, large::kSmallNOverSmallD);
        // The other arrows are the left arrow turned or mirrored.
        case RightArrow: return Draw(LeftArrow, sizeIndex).MirroredLeftRight();
        // A quarter turn clockwise carries the left-pointing tip to the top, and the width and
        // height swap.
        case UpArrow: return Draw(LeftArrow, sizeIndex).TurnedClockwise();
        // Built from the up arrow, so it has the up arrow's swapped size.
        case DownArrow: return Draw(UpArrow, sizeIndex).MirroredTopBottom();
        case QuotientRemainderBar: return QuotientRemainderBarArt(small ? 168 : 272);
    }
    // Reached only for a value outside the enumerators, since every enumerator returns above; it
    // yields a single light pixel.
    return CellArt(1, 1);
}

using SizeArt = std::vector<CellArt>;  // indexed by CellPicture

SizeArt DrawAll(LcdSizeIndex sizeIndex) {
    SizeArt art;
    // Pictures are pushed in enum order, so position i holds the picture of CellPicture(i), which
    // is how LcdCellArt indexes it.
    art.reserve(kCellPictureCount);
    for (int picture = 0; picture < kCellPictureCount; ++picture)
        art.push_back(Draw(CellPicture(picture), sizeIndex));
    return art;
}

}  // namespace

// Every pixel starts light. The product is taken in size_t, not int.
CellArt::CellArt(int width, int height)
    : m_width(width), m_height(height), m_dark(size_t(width) * size_t(height), 0) {}

CellArt CellArt::TurnedClockwise() const {
    // Width and height swap. Turned pixel (x, y) comes from original (y, height - 1 - x), so the
    // original top-left pixel ends up at the top right.
    CellArt turned(m_height, m_width);
    for (int y = 0; y < turned.m_height; ++y)
        for (int x = 0; x < turned.m_width; ++x)
            if (Dark(y, m_height - 1 - x)) turned.SetDark(x, y);
    return turned;
}

CellArt CellArt::MirroredLeftRight() const {
    CellArt mirrored(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (Dark(m_width - 1 - x, y)) mirrored.SetDark(x, y);
    return mirrored;
}

CellArt CellArt::MirroredTopBottom() const {
    CellArt mirrored(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (Dark(x, m_height - 1 - y)) mirrored.SetDark(x, y);
    return mirrored;
}

const CellArt& LcdCellArt(CellPicture picture, LcdSizeIndex sizeIndex) {
    // Both sizes are drawn together on the first call, and a function-local static is initialised
    // once even when several threads call. Later calls only index, and the returned references
    // stay valid for the life of the program.
    static const std::array<SizeArt, 2> art = {DrawAll(LcdSizeIndex::Face),
                                               DrawAll(LcdSizeIndex::Large)};
    // Face is 0 and Large is 1 in declaration order. Neither index is checked, so both arguments
    // must be declared enumerators.
    return art[size_t(sizeIndex)][size_t(picture)];
}

}  // namespace pebblecast
