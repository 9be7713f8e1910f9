/*
 * Converts between pixel words and 32-bit RGB QImages, with red in a word's low byte, green in the
 * next byte and blue in the third. The top byte is dropped going in and is zero coming back, so
 * word 0x00336699 becomes red 0x99, green 0x66 and blue 0x33.
 */
#include "capture/CaptureImage.h"

namespace pebblecast::capture {

QImage ToQImage(std::span<const PixelWord> pixels, ImageSize size) {
    // Rejects a non-positive size and any pixel count other than width times height, so the row
    // reads below stay in bounds.
    if (size.width <= 0 || size.height <= 0 ||
        pixels.size() != std::size_t(size.width) * std::size_t(size.height))
        return {};
    QImage image(size.width, size.height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int y = 0; y < size.height; ++y) {
        // Each row starts width words after the previous one.
        const PixelWord* in = &pixels[std::size_t(y) * size.width];
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width; ++x)
            out[x] = qRgb(in[x] & 0xFF, in[x] >> 8 & 0xFF, in[x] >> 16 & 0xFF);
    }
    return image;
}

std::vector<PixelWord> ToPixelWords(const QImage& image) {
    // Converting first means each pixel can be read as one QRgb, whatever the source format.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<PixelWord> pixels;
    pixels.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            pixels.push_back(PixelWord(qRed(in[x]) | qGreen(in[x]) << 8 | qBlue(in[x]) << 16));
    }
    return pixels;
}

}  // namespace pebblecast::capture
