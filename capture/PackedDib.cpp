/*
 * ToPackedDib writes the 40-byte header, then the rows from the last one up, as blue, green, red
 * bytes. BmpFile puts a 14-byte file header in front, with a pixel offset that assumes no colour
 * table, as ToPackedDib writes none.
 */
#include "capture/PackedDib.h"

#include <cstdint>
#include <limits>

#include "capture/LittleEndian.h"

namespace pebblecast::capture {

namespace {

constexpr uint16_t kPlanes = 1;
constexpr uint16_t kBitsPerPixel = 24;
constexpr uint32_t kNoCompression = 0;

}  // namespace

std::optional<std::string> ToPackedDib(std::span<const PixelWord> pixels, ImageSize size) {
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    const uint64_t width = uint64_t(size.width);
    const uint64_t height = uint64_t(size.height);
    if (pixels.size() != width * height) return std::nullopt;
    // Each row padded to 4 bytes: width 5 is 15 bytes, stored in 16.
    const uint64_t stride = (width * 3 + 3) / 4 * 4;
    const uint64_t imageSize = stride * height;
    // The file header is counted too, so BmpFile's 32-bit size and offset fields cannot overflow.
    if (imageSize + kDibHeaderSize + kBmpFileHeaderSize > std::numeric_limits<int32_t>::max())
        return std::nullopt;

    std::string dib;
    dib.reserve(kDibHeaderSize + size_t(imageSize));
    AppendLe32(dib, uint32_t(kDibHeaderSize));
    AppendLe32(dib, uint32_t(width));
    AppendLe32(dib, uint32_t(height));  // positive: the rows run from the bottom up
    AppendLe16(dib, kPlanes);
    AppendLe16(dib, kBitsPerPixel);
    AppendLe32(dib, kNoCompression);
    AppendLe32(dib, uint32_t(imageSize));
    for (int unused = 0; unused < 4; ++unused) AppendLe32(dib, 0);  // resolutions, colour counts
    const size_t padding = size_t(stride - width * 3);
    // Runs from height - 1 down to 0, so the image's bottom row comes first.
    for (uint64_t row = height; row-- > 0;) {
        for (const PixelWord pixel : pixels.subspan(size_t(row * width), size_t(width))) {
            dib += char(pixel >> 16 & 0xFF);  // blue
            dib += char(pixel >> 8 & 0xFF);   // green
            dib += char(RedByte(pixel));
        }
        dib.append(padding, '\0');
    }
    return dib;
}

std::string BmpFile(std::string_view packedDib) {
    std::string file = "BM";
    AppendLe32(file, uint32_t(kBmpFileHeaderSize + packedDib.size()));
    AppendLe32(file, 0);  // two reserved words
    // 14 + 40 = 54, right only because the DIB carries no colour table.
    AppendLe32(file, uint32_t(kBmpFileHeaderSize + kDibHeaderSize));
    file += packedDib;
    return file;
}

}  // namespace pebblecast::capture
