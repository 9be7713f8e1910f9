/*
 * Keeps each added image's pixels in their own vector and records an ExportImage pointing at that
 * vector's buffer.
 */
#include "capture/ExportImageList.h"

#include "capture/CaptureImage.h"

namespace pebblecast::capture {

void ExportImageList::Add(std::vector<PixelWord> pixels, ImageSize size) {
    m_pixels.push_back(std::move(pixels));
    m_images.push_back({m_pixels.back(), size});
}

void ExportImageList::Add(const QImage& image) {
    Add(ToPixelWords(image), {image.width(), image.height()});
}

}  // namespace pebblecast::capture
