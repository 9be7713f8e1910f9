#pragma once
// A capture's pixel words as a Qt image: 32-bit RGB without alpha, each word's red, green and
// blue going to the pixel's red, green and blue; and a Qt image as pixel words.
#include <QImage>

#include <span>
#include <vector>

#include "capture/PixelWord.h"

namespace pebblecast::capture {

// A null image when the size does not match the pixels or cannot be allocated.
QImage ToQImage(std::span<const PixelWord> pixels, ImageSize size);
// The other way: an image's pixels as pixel words, row by row from the top.
std::vector<PixelWord> ToPixelWords(const QImage& image);

}  // namespace pebblecast::capture
