#pragma once
// An image of pixel words as a packed device-independent bitmap: a 40-byte bitmap info header,
// no colour table, then 24-bit rows from the bottom up, each padded to a multiple of 4 bytes.
// Word processors on every desktop read it; with a 14-byte file header in front it is a .bmp
// file.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "capture/PixelWord.h"

namespace pebblecast::capture {

inline constexpr size_t kDibHeaderSize = 40;
inline constexpr size_t kBmpFileHeaderSize = 14;

// Nothing when the pixels do not fill `size` or the bitmap would be too large to describe.
std::optional<std::string> ToPackedDib(std::span<const PixelWord> pixels, ImageSize size);
// The packed DIB as the bytes of a .bmp file.
std::string BmpFile(std::string_view packedDib);

}  // namespace pebblecast::capture
