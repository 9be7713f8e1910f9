#pragma once
// GIF encoding of a capture image with giflib. An image of at most 256 colours (every
// magnified capture is black and white) keeps its exact colours; one with more is reduced to
// a 256-colour palette.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "capture/PixelWord.h"
#include "core/Result.h"

namespace pebblecast::capture {

// The GIF file's bytes. Its own failure messages are marked as user text of context
// "GifEncoder"; giflib's are passed on as giflib words them.
Result<std::vector<uint8_t>> EncodeGif(std::span<const PixelWord> pixels, ImageSize size);

}  // namespace pebblecast::capture
