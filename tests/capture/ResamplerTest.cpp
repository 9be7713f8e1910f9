#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "C2PassScale.h"

namespace capture {
namespace {

constexpr PixelWord W = kWhitePixel;
constexpr PixelWord B = kBlackPixel;

// Rows of 'W' and 'B' joined by '|'; any other pixel word shows as '?'.
std::string Pattern(const std::vector<PixelWord>& pixels, int width) {
    std::string text;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i > 0 && i % width == 0) text += '|';
        text += pixels[i] == W ? 'W' : pixels[i] == B ? 'B' : '?';
    }
    return text;
}

std::vector<PixelWord> Scale(const std::vector<PixelWord>& source, int sourceWidth,
                             int sourceHeight, int width, int height) {
    std::vector<PixelWord> destination(std::size_t(width) * height, 0xDEADBEEF);
    C2PassScale<CBoxFilter>().Scale(source, sourceWidth, sourceHeight, destination, width, height);
    return destination;
}

struct ScaleCase {
    const char* name;
    std::vector<PixelWord> source;
    ImageSize from;
    ImageSize to;
    std::string expected;
};

// A white line of 220 pixels magnified f times along its length.
ScaleCase WhiteLine(int f, int blackAtEnd) {
    return {"white line",
            std::vector<PixelWord>(220, W),
            {220, 1},
            {220 * f, 1},
            std::string(220 * f - blackAtEnd, 'W') + std::string(blackAtEnd, 'B')};
}

TEST(ResamplerTest, ProducesTheThresholdedBlackAndWhiteImage) {
    const std::vector<ScaleCase> cases = {
        {"1x1 white to 5x5", {W}, {1, 1}, {5, 5}, "WWWBB|WWWBB|WWWBB|BBBBB|BBBBB"},
        // The last positions, centred beyond the last source pixel's half, get no weight.
        WhiteLine(1, 0),
        WhiteLine(2, 0),
        WhiteLine(3, 1),
        WhiteLine(4, 1),
        WhiteLine(5, 2),
        // 255 x 0.5 truncates to 127: a white and a black neighbour average to black.
        {"white-black-white by 2", {W, B, W}, {3, 1}, {6, 1}, "WBBBWW"},
        {"white-black-white column by 2", {W, B, W}, {1, 3}, {1, 6}, "W|B|B|B|W|W"},
        {"2x2 checker by 2", {W, B, B, W}, {2, 2}, {4, 4}, "WBBB|BBBB|BBWW|BBWW"},
        {"red 128 and 129", {0x80, 0x81}, {2, 1}, {2, 1}, "BW"},
        {"constant red, green and blue varying",
         {0x000000C8, 0x00FF00C8, 0x0000FFC8, 0x00FFFFC8, 0x001234C8, 0x00ABCDC8},
         {3, 2},
         {6, 4},
         "WWWWWW|WWWWWW|WWWWWW|WWWWWW"},
        {"no red, full green and blue",
         {0x00FFFF00, 0x0000FF00, 0x00FF0000},
         {3, 1},
         {6, 1},
         "BBBBBB"},
        {"2x1 white, black to 4x1", {W, B}, {2, 1}, {4, 1}, "WBBB"},
    };
    for (const ScaleCase& c : cases) {
        const auto result = Scale(c.source, c.from.width, c.from.height, c.to.width, c.to.height);
        EXPECT_EQ(Pattern(result, c.to.width), c.expected)
            << c.name << " " << c.from.width << "x" << c.from.height << " to " << c.to.width << "x"
            << c.to.height;
    }
}

// Shrinking and odd ratios are not used by the capture window, but must stay inside the
// buffers and give a full black-and-white destination.
TEST(ResamplerTest, AnySizesGiveAFullBlackAndWhiteImage) {
    for (int from = 1; from <= 9; ++from) {
        for (int to = 1; to <= 9; ++to) {
            std::vector<PixelWord> source(std::size_t(from) * 2);
            for (std::size_t i = 0; i < source.size(); ++i) source[i] = i % 3 ? W : 0x90;
            const auto result = Scale(source, from, 2, to, to + 1);
            EXPECT_EQ(Pattern(result, to).find('?'), std::string::npos) << from << " to " << to;
        }
    }
}

TEST(ResamplerTest, RejectsBuffersThatDoNotHoldTheirImage) {
    std::vector<PixelWord> source(4), destination(8);
    C2PassScale<CBoxFilter> scaler;
    EXPECT_THROW(scaler.Scale(source, 2, 3, destination, 4, 2), std::invalid_argument);
    EXPECT_THROW(scaler.Scale(source, 2, 2, destination, 3, 3), std::invalid_argument);
    EXPECT_THROW(scaler.Scale(source, -2, -2, destination, 4, 2), std::invalid_argument);
    // An empty source has nothing to contribute: the destination is black.
    EXPECT_EQ(Pattern(Scale({}, 0, 0, 4, 2), 4), "BBBB|BBBB");
}

}  // namespace
}  // namespace capture
