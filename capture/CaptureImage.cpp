#include "CaptureImage.h"

namespace capture {

QImage ToQImage(std::span<const PixelWord> pixels, ImageSize size) {
    if (size.width <= 0 || size.height <= 0 ||
        pixels.size() != std::size_t(size.width) * std::size_t(size.height))
        return {};
    QImage image(size.width, size.height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int y = 0; y < size.height; ++y) {
        const PixelWord* in = &pixels[std::size_t(y) * size.width];
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width; ++x)
            out[x] = qRgb(in[x] & 0xFF, in[x] >> 8 & 0xFF, in[x] >> 16 & 0xFF);
    }
    return image;
}

}  // namespace capture
