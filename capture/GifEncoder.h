#pragma once
// GIF encoding of a capture image with giflib. An image of at most 256 colours (every
// magnified capture is black and white) keeps its exact colours; one with more is reduced to
// a 256-colour palette.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "capture/PixelWord.h"

namespace pebblecast::capture {

struct GifEncoding {
    std::vector<uint8_t> bytes;  // the GIF file, empty when encoding failed
    std::string error;           // why it failed, empty on success
};

GifEncoding EncodeGif(std::span<const PixelWord> pixels, ImageSize size);

}  // namespace pebblecast::capture
