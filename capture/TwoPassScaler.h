#pragma once
// Two-pass resampler for captures of the monochrome LCD: every row is scaled to the new width,
// then every column to the new height. It reads only the red byte of each source pixel and
// thresholds each pass, so the output is pure black and white. The arithmetic is single
// precision with an 8-bit wrapping accumulator, and the pixels it produces depend on exactly
// that: a white and a black neighbour averaged at half weight give 127 + 0, which is black.
// Only TwoPassScaler<BoxFilter> is instantiated (in TwoPassScaler.cpp).
#include <cstddef>
#include <span>
#include <vector>

#include "capture/BoxFilter.h"
#include "capture/PixelWord.h"

namespace pebblecast::capture {

template <class FilterClass>
class TwoPassScaler {
public:
    // Fills destination (destinationWidth x destinationHeight words) from source and returns
    // it. Throws std::invalid_argument when a size is negative or a buffer does not hold
    // exactly its image; an empty source gives a black destination.
    std::span<PixelWord> Scale(std::span<const PixelWord> source, int sourceWidth, int sourceHeight,
                               std::span<PixelWord> destination, int destinationWidth,
                               int destinationHeight) const;

private:
    // Which source pixels feed each destination position of a line, and with what weights.
    // The weights of position u start at u x window; one set serves every row (or column).
    struct LineContributions {
        int window = 0;
        std::vector<int> left;
        std::vector<int> right;  // inclusive
        std::vector<float> weights;

        const float* Weights(int u) const { return &weights[std::size_t(u) * window]; }
    };

    LineContributions Contributions(int destinationLength, int sourceLength) const;
    void HorizontalPass(std::span<const PixelWord> source, int sourceWidth, int height,
                        std::span<PixelWord> intermediate, int destinationWidth) const;
    void VerticalPass(std::span<const PixelWord> intermediate, int width, int sourceHeight,
                      std::span<PixelWord> destination, int destinationHeight) const;

    FilterClass m_filter;
};

extern template class TwoPassScaler<BoxFilter>;

}  // namespace pebblecast::capture
