/*
 * Checks TwoPassScaler<BoxFilter> by scaling small PixelWord images and comparing the result,
 * drawn as text, with expected black-and-white patterns, and by comparing it word for word with a
 * plainly written model of the same two passes. Scale runs the scaler into a pre-filled buffer and
 * Pattern turns the result into rows of W, B and '?', so a pixel that is neither black nor white
 * stands out. One test scales every pair of sizes from 1 to 9 and looks for any '?'. The last test
 * checks that buffers too small for their sizes, or negative sizes, throw invalid_argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "capture/TwoPassScaler.h"

namespace pebblecast::capture {
namespace {

constexpr PixelWord W = kWhitePixel;
constexpr PixelWord B = kBlackPixel;

// Rows of 'W' and 'B' joined by '|'; any other pixel word shows as '?'.
std::string Pattern(const std::vector<PixelWord>& pixels, int width) {
    std::string text;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A '|' goes before each row after the first: with width 3, indices 3 and 6 start new
        // rows.
        if (i > 0 && i % width == 0) text += '|';
        text += pixels[i] == W ? 'W' : pixels[i] == B ? 'B' : '?';
    }
    return text;
}

std::vector<PixelWord> Scale(const std::vector<PixelWord>& source, int sourceWidth,
                             int sourceHeight, int width, int height) {
    // Pre-filled so that a pixel the scaler never writes can show up in Pattern as '?' rather than
    // passing as W or B.
    std::vector<PixelWord> destination(std::size_t(width) * height, 0xDEADBEEF);
    TwoPassScaler<BoxFilter>().Scale(source, sourceWidth, sourceHeight, destination, width, height);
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
    // With f = 3, the last pixel is centred at 659/3 ≈ 219.67, more than half a pixel from source
    // pixel 219, so it gets no weight and comes out black.
    return {"white line",
            std::vector<PixelWord>(220, W),
            {220, 1},
            {220 * f, 1},
            std::string(220 * f - blackAtEnd, 'W') + std::string(blackAtEnd, 'B')};
}

// Worked example, 2x1 W,B to 4x1: the centres 0, 0.5, 1 and 1.5 give W, the truncated average 127
// (B), then B and B.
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
            // Every third word is 0x90 rather than white, so the filters also see a word other
            // than W.
            for (std::size_t i = 0; i < source.size(); ++i) source[i] = i % 3 ? W : 0x90;
            // A destination height of to + 1 makes every case non-square.
            const auto result = Scale(source, from, 2, to, to + 1);
            EXPECT_EQ(Pattern(result, to).find('?'), std::string::npos) << from << " to " << to;
        }
    }
}

// The two passes written out plainly, one destination pixel at a time, as a model for the
// scaler, whose loops are arranged for speed.
std::vector<PixelWord> ModelScale(const std::vector<PixelWord>& source, ImageSize from,
                                  ImageSize to) {
    struct Weights {
        int left = 0;
        std::vector<float> weights;
    };
    // For each output position u, takes the source span around the centre u/scale and gives each
    // index a box weight: filterScale if it lies within `width` source pixels of the centre, else
    // 0. The weights are then normalised to sum to 1 unless all of them are zero.
    const auto contributions = [](int length, int sourceLength) {
        const float scale = float(static_cast<long double>(unsigned(length)) /
                                  static_cast<long double>(unsigned(sourceLength)));
        // Shrinking by 3 (scale 1/3) widens the reach to 1.5 source pixels, so every source pixel
        // still falls under some box.
        const float width = scale < 1.0f ? 0.5f / scale : 0.5f;
        const float filterScale = scale < 1.0f ? scale : 1.0f;
        // Caps the number of indices; with width 0.5, ceil gives 1 and the window is 3.
        const int window = 2 * int(std::ceil(width)) + 1;
        const float step = 1.0f / scale;
        std::vector<Weights> line(length);
        for (int u = 0; u < length; ++u) {
            const float center = float(u) * step;
            int left = std::max(0, int(std::floor(center - width)));
            int right = std::min(int(std::ceil(center + width)), sourceLength - 1);
            if (right - left + 1 > window) {
                if (left < sourceLength)
                    ++left;
                else
                    --right;
            }
            float total = 0.0f;
            for (int i = left; i <= right; ++i) {
                const float w =
                    filterScale *
                    (std::fabs((center - float(i)) * filterScale) <= 0.5f ? 1.0f : 0.0f);
                line[u].weights.push_back(w);
                total += w;
            }
            // A position with no weight keeps all-zero weights and comes out black, as in the 1x1
            // to 5x5 case, where u = 3 is centred at 0.6.
            if (total > 0.0f)
                for (float& w : line[u].weights) w *= 1.0f / total;
            line[u].left = left;
        }
        return line;
    };
    const auto pass = [&](const std::vector<PixelWord>& in, int lines, int inLength, int outLength,
                          bool alongRows) {
        const std::vector<Weights> line = contributions(outLength, inLength);
        std::vector<PixelWord> out(std::size_t(lines) * outLength);
        // Each output is thresholded: a low-byte sum above 128 becomes W and anything else B, so
        // exactly 128 is black.
        for (int l = 0; l < lines; ++l)
            for (int u = 0; u < outLength; ++u) {
                // acc has 8 bits and each product is truncated before it is added, so 255 × 0.5
                // adds 127, and the sum wraps modulo 256 instead of saturating.
                uint8_t acc = 0;
                for (std::size_t k = 0; k < line[u].weights.size(); ++k) {
                    const int i = line[u].left + int(k);
                    // Only the low byte of each word is weighted; the rows pass reads row l, and
                    // the columns pass reads column l of a buffer `lines` words wide.
                    const PixelWord p = alongRows ? in[std::size_t(l) * inLength + i]
                                                  : in[std::size_t(i) * lines + l];
                    acc = uint8_t(acc + int(float(p & 0xFF) * line[u].weights[k]));
                }
                (alongRows ? out[std::size_t(l) * outLength + u]
                           : out[std::size_t(u) * lines + l]) = acc > 128 ? W : B;
            }
        return out;
    };
    // The rows pass gives from.height rows of to.width words. The columns pass then treats those
    // to.width columns as its lines, so it only ever sees W and B.
    const std::vector<PixelWord> rows = pass(source, from.height, from.width, to.width, true);
    return pass(rows, to.width, from.height, to.height, false);
}

TEST(ResamplerTest, MatchesThePlainTwoPassModel) {
    std::vector<PixelWord> capture(220 * 76);
    uint32_t seed = 12345;
    for (PixelWord& p : capture) {
        // A fixed-seed linear congruential sequence keeps the image repeatable, and the mask
        // leaves the top byte of each word zero.
        seed = seed * 1103515245u + 12345u;
        p = seed >> 8 & 0x00FFFFFF;
    }
    // Magnifications from 1 to 5 times, plus shrinking and uneven sizes.
    const std::vector<ImageSize> sizes = {{220, 76},   {440, 152}, {660, 228}, {880, 304},
                                          {1100, 380}, {100, 30},  {333, 50},  {7, 200}};
    for (const ImageSize& to : sizes)
        EXPECT_EQ(Scale(capture, 220, 76, to.width, to.height), ModelScale(capture, {220, 76}, to))
            << to.width << "x" << to.height;
}

TEST(ResamplerTest, RejectsBuffersThatDoNotHoldTheirImage) {
    std::vector<PixelWord> source(4), destination(8);
    TwoPassScaler<BoxFilter> scaler;
    // 2 x 3 needs 6 source words, but only 4 are given.
    EXPECT_THROW(scaler.Scale(source, 2, 3, destination, 4, 2), std::invalid_argument);
    // 3 x 3 needs 9 destination words, but only 8 are given.
    EXPECT_THROW(scaler.Scale(source, 2, 2, destination, 3, 3), std::invalid_argument);
    // -2 x -2 multiplies to 4, which matches the source, so this call is rejected for its negative
    // sizes alone.
    EXPECT_THROW(scaler.Scale(source, -2, -2, destination, 4, 2), std::invalid_argument);
    // An empty source has nothing to contribute: the destination is black.
    EXPECT_EQ(Pattern(Scale({}, 0, 0, 4, 2), 4), "BBBB|BBBB");
}

}  // namespace
}  // namespace pebblecast::capture
