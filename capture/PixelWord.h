#pragma once
// A pixel word is 0x00BBGGRR: red in the low byte. Images are arrays of pixel words, row by row
// from the top, without gaps, with their size kept beside them.
#include <cstdint>

namespace pebblecast::capture {

using PixelWord = uint32_t;

inline constexpr PixelWord kBlackPixel = 0x00000000;
inline constexpr PixelWord kWhitePixel = 0x00FFFFFF;

constexpr uint8_t RedByte(PixelWord pixel) {
    return uint8_t(pixel & 0xFF);
}

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

}  // namespace pebblecast::capture
