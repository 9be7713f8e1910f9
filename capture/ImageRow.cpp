/*
 * Lays images side by side in one white pixel buffer. A first pass checks each image and totals
 * the width and the tallest height. A second pass copies each image's rows at its running left
 * offset.
 */
#include "capture/ImageRow.h"

#include <algorithm>
#include <cstdint>

namespace pebblecast::capture {

namespace {

// A tall image beside many others must not make a giant picture: 256 MB of pixel words at most.
constexpr int64_t kMaxRowPixels = int64_t(1) << 26;

}  // namespace

std::optional<ImageRow> ImagesInRow(std::span<const ExportImage> images, int gap) {
    if (images.empty()) return std::nullopt;
    // Starting at -gap counts one gap fewer than images: two images 10 wide with a gap of 6 give
    // -6 + 16 + 16 = 26.
    int64_t width = -int64_t(gap);
    int height = 0;
    for (const ExportImage& image : images) {
        const ImageSize size = image.size;
        if (size.width <= 0 || size.height <= 0 ||
            image.pixels.size() != size_t(size.width) * size_t(size.height))
            return std::nullopt;
        width += size.width + gap;
        height = std::max(height, size.height);
    }
    // Both limits are checked in 64 bits before anything is allocated; kMaxRowPixels is 2^26 =
    // 67,108,864 pixels.
    if (width > kMaxRowWidth || width * height > kMaxRowPixels) return std::nullopt;

    ImageRow row{std::vector<PixelWord>(size_t(width) * size_t(height), kWhitePixel),
                 {int(width), height}};
    size_t left = 0;
    for (const ExportImage& image : images) {
        const size_t imageWidth = size_t(image.size.width);
        // Rows below a shorter image's height keep the white fill.
        for (size_t y = 0; y < size_t(image.size.height); ++y)
            std::copy_n(image.pixels.begin() + ptrdiff_t(y * imageWidth), imageWidth,
                        row.pixels.begin() + ptrdiff_t(y * size_t(width) + left));
        left += imageWidth + size_t(gap);
    }
    return row;
}

}  // namespace pebblecast::capture
