#pragma once
// Several images as one picture: side by side in their order, top-aligned, with a small white
// gap between neighbours and white under the shorter ones, as the key-press history and the
// capture grid show them. Offered as a single image to programs that take only pictures.
#include <optional>
#include <span>
#include <vector>

#include "capture/ImageSetExport.h"

namespace pebblecast::capture {

// White pixels between two neighbours.
inline constexpr int kRowGap = 6;
// Wider pictures are not made: many programs refuse them.
inline constexpr int kMaxRowWidth = 32767;

struct ImageRow {
    std::vector<PixelWord> pixels;  // rows from the top
    ImageSize size;
};

// Nothing for no images, an image whose pixels do not fill its size, or a row wider than
// kMaxRowWidth or of more than 64 million pixels.
std::optional<ImageRow> ImagesInRow(std::span<const ExportImage> images, int gap = kRowGap);

}  // namespace pebblecast::capture
