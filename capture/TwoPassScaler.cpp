#include "capture/TwoPassScaler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace pebblecast::capture {

namespace {

// An accumulated byte above this is white, so a red byte of exactly 128 stays black.
constexpr uint8_t kWhiteThreshold = 128;

// The accumulator is a byte that wraps at 256, and each term is truncated toward zero.
uint8_t Accumulate(uint8_t acc, PixelWord pixel, float weight) {
    return uint8_t(acc + int(float(RedByte(pixel)) * weight));
}

PixelWord Threshold(uint8_t acc) {
    return acc > kWhiteThreshold ? kWhitePixel : kBlackPixel;
}

bool HoldsImage(std::span<const PixelWord> pixels, int width, int height) {
    return width >= 0 && height >= 0 && pixels.size() == std::size_t(width) * std::size_t(height);
}

}  // namespace

template <class FilterClass>
std::span<PixelWord> TwoPassScaler<FilterClass>::Scale(std::span<const PixelWord> source,
                                                       int sourceWidth, int sourceHeight,
                                                       std::span<PixelWord> destination,
                                                       int destinationWidth,
                                                       int destinationHeight) const {
    if (!HoldsImage(source, sourceWidth, sourceHeight) ||
        !HoldsImage(destination, destinationWidth, destinationHeight)) {
        throw std::invalid_argument("TwoPassScaler: image size does not match its buffer");
    }
    if (source.empty()) {
        std::ranges::fill(destination, kBlackPixel);
        return destination;
    }
    if (destination.empty()) return destination;

    // Every intermediate pixel is written by the horizontal pass: no need to clear it first.
    const std::size_t intermediateSize = std::size_t(destinationWidth) * sourceHeight;
    const auto intermediate = std::make_unique_for_overwrite<PixelWord[]>(intermediateSize);
    const std::span<PixelWord> rows(intermediate.get(), intermediateSize);
    HorizontalPass(source, sourceWidth, sourceHeight, rows, destinationWidth);
    VerticalPass(rows, destinationWidth, sourceHeight, destination, destinationHeight);
    return destination;
}

template <class FilterClass>
auto TwoPassScaler<FilterClass>::Contributions(int destinationLength, int sourceLength) const
    -> LineContributions {
    // The scale is divided in extended precision and then rounded; everything after it is
    // single precision, on purpose: the thresholds sit exactly on the values it produces.
    const float scale = float(static_cast<long double>(unsigned(destinationLength)) /
                              static_cast<long double>(unsigned(sourceLength)));
    float width = m_filter.GetWidth();
    float filterScale = 1.0f;
    if (scale < 1.0f) {
        // Shrinking widens the filter so every source pixel still contributes.
        width = width / scale;
        filterScale = scale;
    }

    LineContributions line;
    line.window = 2 * int(std::ceil(width)) + 1;
    line.left.resize(destinationLength);
    line.right.resize(destinationLength);
    line.weights.assign(std::size_t(destinationLength) * line.window, 0.0f);

    const float step = 1.0f / scale;
    const int lastSource = sourceLength - 1;
    for (int u = 0; u < destinationLength; ++u) {
        const float center = float(u) * step;
        int left = std::max(0, int(std::floor(center - width)));
        const int right = std::min(int(std::ceil(center + width)), lastSource);
        // When the filter's reach spans one source pixel more than the window holds (a
        // shrink by a width just past a half), the leftmost one is left out.
        if (right - left + 1 > line.window) ++left;

        float* weights = &line.weights[std::size_t(u) * line.window];
        float total = 0.0f;
        for (int i = left; i <= right; ++i) {
            weights[i - left] = filterScale * m_filter.Filter((center - float(i)) * filterScale);
            total += weights[i - left];
        }
        // Positions past the last source pixel's reach keep all-zero weights and come out
        // black: that is the wider right and bottom border of magnified captures.
        if (total > 0.0f) {
            const float normalise = 1.0f / total;
            for (int i = left; i <= right; ++i) weights[i - left] *= normalise;
        }
        // A zero weight adds nothing to the accumulator: leave such pixels at the ends out of
        // the sums (they are most of the window when magnifying).
        int first = left;
        int last = right;
        while (first <= last && weights[first - left] == 0.0f) ++first;
        while (last >= first && weights[last - left] == 0.0f) --last;
        std::copy(weights + (first - left), weights + (last - left + 1), weights);
        line.left[u] = first;
        line.right[u] = last;
    }
    return line;
}

template <class FilterClass>
void TwoPassScaler<FilterClass>::HorizontalPass(std::span<const PixelWord> source, int sourceWidth,
                                                int height, std::span<PixelWord> intermediate,
                                                int destinationWidth) const {
    const LineContributions line = Contributions(destinationWidth, sourceWidth);
    for (int y = 0; y < height; ++y) {
        const PixelWord* in = &source[std::size_t(y) * sourceWidth];
        PixelWord* out = &intermediate[std::size_t(y) * destinationWidth];
        for (int x = 0; x < destinationWidth; ++x) {
            const float* weights = line.Weights(x);
            uint8_t acc = 0;
            for (int i = line.left[x]; i <= line.right[x]; ++i)
                acc = Accumulate(acc, in[i], weights[i - line.left[x]]);
            out[x] = Threshold(acc);
        }
    }
}

// Each destination pixel sums its column's source rows exactly as the horizontal pass sums a
// row. The horizontal pass left only black and white, so the term a pixel adds is either nothing
// or what a white pixel adds at that weight, worked out once per source row. A destination row
// fed by one or two source rows (every row when magnifying) takes its pixels from a table of
// the two or four black-and-white combinations; a row fed by more sums wide and cuts the sums
// to a byte at the end, which wraps them exactly as a byte accumulator would.
template <class FilterClass>
void TwoPassScaler<FilterClass>::VerticalPass(std::span<const PixelWord> intermediate, int width,
                                              int sourceHeight, std::span<PixelWord> destination,
                                              int destinationHeight) const {
    const LineContributions line = Contributions(destinationHeight, sourceHeight);
    std::vector<uint32_t> sums;
    for (int y = 0; y < destinationHeight; ++y) {
        const float* weights = line.Weights(y);
        const int first = line.left[y];
        const int count = line.right[y] - first + 1;
        const auto row = [&](int i) { return &intermediate[std::size_t(first + i) * width]; };
        const auto whiteTerm = [&](int i) { return Accumulate(0, kWhitePixel, weights[i]); };
        PixelWord* out = &destination[std::size_t(y) * width];
        if (count <= 0) {
            std::fill(out, out + width, kBlackPixel);
        } else if (count == 1) {
            // White stays white when one white pixel is enough, else everything is black.
            if (Threshold(whiteTerm(0)) == kWhitePixel)
                std::copy(row(0), row(0) + width, out);
            else
                std::fill(out, out + width, kBlackPixel);
        } else if (count == 2) {
            const uint8_t upper = whiteTerm(0), lower = whiteTerm(1);
            const PixelWord table[4] = {kBlackPixel, Threshold(lower), Threshold(upper),
                                        Threshold(uint8_t(upper + lower))};
            const PixelWord* above = row(0);
            const PixelWord* below = row(1);
            for (int x = 0; x < width; ++x)
                out[x] = table[(above[x] != kBlackPixel) << 1 | (below[x] != kBlackPixel)];
        } else {
            sums.assign(std::size_t(width), 0u);
            for (int i = 0; i < count; ++i) {
                const PixelWord* in = row(i);
                const uint32_t term = whiteTerm(i);
                for (int x = 0; x < width; ++x) sums[x] += in[x] & term;
            }
            for (int x = 0; x < width; ++x) out[x] = Threshold(uint8_t(sums[x]));
        }
    }
}

template class TwoPassScaler<BoxFilter>;

}  // namespace pebblecast::capture
