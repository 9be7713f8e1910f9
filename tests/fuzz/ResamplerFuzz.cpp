// The capture resampler from and to arbitrary sizes between 1 x 1 and 1100 x 380 (the largest
// capture zoom), on arbitrary pixels.
//
// Input: source width and height, destination width and height (two bytes each, little
// endian, folded into the range), then the source pixels' red bytes, repeated to fill the
// image (all black when there are none).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "capture/TwoPassScaler.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

constexpr int kMaxWidth = 1100;
constexpr int kMaxHeight = 380;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pebblecast;
    fuzz::FuzzInput input({data, size});
    const int sourceWidth = 1 + input.Word() % kMaxWidth;
    const int sourceHeight = 1 + input.Word() % kMaxHeight;
    const int destinationWidth = 1 + input.Word() % kMaxWidth;
    const int destinationHeight = 1 + input.Word() % kMaxHeight;
    const auto reds = input.Rest();

    std::vector<capture::PixelWord> source(size_t(sourceWidth) * size_t(sourceHeight));
    for (size_t i = 0; i < source.size() && !reds.empty(); ++i)
        source[i] = capture::PixelWord(reds[i % reds.size()]) * 0x010101;
    std::vector<capture::PixelWord> destination(size_t(destinationWidth) *
                                                size_t(destinationHeight));
    capture::TwoPassScaler<capture::BoxFilter>().Scale(
        source, sourceWidth, sourceHeight, destination, destinationWidth, destinationHeight);
    // The output is black and white only.
    for (const capture::PixelWord pixel : destination)
        if (pixel != capture::kBlackPixel && pixel != capture::kWhitePixel) std::abort();
    return 0;
}
