#include "display/LcdCellPictures.h"

#include <QPainter>
#include <QTransform>
#include <span>
#include <string_view>

namespace pebblecast {
namespace {

// A small picture written out as rows of '#' (black) and '.' (white). Every row must be as wide
// as the first; a ragged picture fails to compile.
class Art {
public:
    template <std::size_t N>
    consteval Art(const std::string_view (&rows)[N]) : m_rows(rows) {
        for (std::string_view row : rows) {
            if (row.size() != rows[0].size()) throw "every row of a picture must be as wide";
        }
    }
    std::span<const std::string_view> Rows() const { return m_rows; }

private:
    std::span<const std::string_view> m_rows;
};

// The pictures are kept one row per line.
// clang-format off

// The face display's symbols.
namespace face {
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

QImage White(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage Solid(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void DrawArt(QPainter& painter, int x, int y, Art art) {
    const auto rows = art.Rows();
    for (int row = 0; row < int(rows.size()); ++row) {
        for (int column = 0; column < int(rows[row].size()); ++column) {
            if (rows[row][column] == '#') painter.fillRect(x + column, y + row, 1, 1, Qt::black);
        }
    }
}

QImage FromArt(Art art) {
    QImage image = White(int(art.Rows()[0].size()), int(art.Rows().size()));
    QPainter painter(&image);
    DrawArt(painter, 0, 0, art);
    return image;
}

// A filled diamond touching the middle of each side of a square of `side` pixels.
QImage DiamondPicture(int side) {
    QImage image = White(side, side);
    QPainter painter(&image);
    for (int y = 0; y < side; ++y) {
        // Pixel centres within |dx| + |dy| <= side / 2, in half pixels to stay exact.
        const int halfSpan = side - std::abs(2 * y + 1 - side);
        const int first = (side - halfSpan + 1) / 2;
        painter.fillRect(first, y, side - 2 * first, 1, Qt::black);
    }
    return image;
}

// A 2-pixel line across the picture, broken by "Q" in the middle of its left half and "R" in the
// middle of its right half.
QImage QuotientRemainderBarPicture(int width) {
    constexpr int kHeight = 8, kLetterWidth = 6, kGap = 3;
    QImage image = White(width, kHeight);
    QPainter painter(&image);
    painter.fillRect(0, 3, width, 2, Qt::black);
    const int half = width / 2;
    for (auto [left, letter] : {std::pair{(half - kLetterWidth) / 2, Art(kBarQ)},
                                std::pair{half + (half - kLetterWidth) / 2, Art(kBarR)}}) {
        painter.fillRect(left - kGap, 0, kLetterWidth + 2 * kGap, kHeight, Qt::white);
        DrawArt(painter, left, 0, letter);
    }
    return image;
}

}  // namespace

const LcdCellPictures& LcdCellPictures::Get() {
    static const LcdCellPictures pictures;
    return pictures;
}

LcdCellPictures::LcdCellPictures() {
    using enum CellPicture;
    Set(Dot, Solid(kFaceDotSize.width, kFaceDotSize.height),
        Solid(kLargeDotSize.width, kLargeDotSize.height));
    Set(SeparatorSquare, Solid(3, 3), Solid(5, 5));
    Set(CommaTail, FromArt(face::kCommaTail), FromArt(large::kCommaTail));
    Set(MinusBar, Solid(7, 3), Solid(13, 5));
    Set(Diamond, DiamondPicture(11), DiamondPicture(18));
    Set(LetterN, FromArt(face::kLetterN), FromArt(large::kLetterN));
    Set(LetterD, FromArt(face::kLetterD), FromArt(large::kLetterD));
    Set(QPlus, FromArt(face::kQPlus), FromArt(large::kQPlus));
    Set(LetterM, FromArt(face::kLetterM), FromArt(large::kLetterM));
    Set(Op, FromArt(face::kOp), FromArt(large::kOp));
    Set(Fix, FromArt(face::kFix), FromArt(large::kFix));
    Set(SmallE, FromArt(face::kSmallE), FromArt(large::kSmallE));
    Set(NOverD, FromArt(face::kNOverD), FromArt(large::kNOverD));
    Set(SmallRightArrow, FromArt(face::kSmallRightArrow), FromArt(large::kSmallRightArrow));
    Set(SmallNOverSmallD, FromArt(face::kSmallNOverSmallD), FromArt(large::kSmallNOverSmallD));
    Set(QuotientRemainderBar, QuotientRemainderBarPicture(168), QuotientRemainderBarPicture(272));

    // The other arrows are the left arrow turned; quarter turns and mirrors copy pixels exactly.
    Set(LeftArrow, FromArt(face::kLeftArrow), FromArt(large::kLeftArrow));
    for (int slot = 0; slot < 2; ++slot) {
        auto& pictures = m_pictures[slot];
        const QImage& left = pictures[int(LeftArrow)];
        pictures[int(RightArrow)] = left.mirrored(true, false);
        pictures[int(UpArrow)] = left.transformed(QTransform().rotate(90));
        pictures[int(DownArrow)] = pictures[int(UpArrow)].mirrored(false, true);
    }
}

void LcdCellPictures::Set(CellPicture picture, QImage face, QImage large) {
    m_pictures[0][int(picture)] = std::move(face);
    m_pictures[1][int(picture)] = std::move(large);
}

}  // namespace pebblecast
