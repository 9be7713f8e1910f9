#pragma once
// The images of one export together with the pixels they show, for pictures made on the spot
// (the history's key pictures, the LCD as displayed) rather than kept by a capture.
#include <QImage>

#include <span>
#include <vector>

#include "capture/ImageSetExport.h"

namespace pebblecast::capture {

class ExportImageList {
public:
    ExportImageList() = default;
    // A copy would point at the original's pixels.
    ExportImageList(const ExportImageList&) = delete;
    ExportImageList& operator=(const ExportImageList&) = delete;
    ExportImageList(ExportImageList&&) = default;
    ExportImageList& operator=(ExportImageList&&) = default;

    void Add(std::vector<PixelWord> pixels, ImageSize size);
    void Add(const QImage& image);
    std::span<const ExportImage> Images() const { return m_images; }

private:
    // Each image points into its own vector, which keeps its buffer when the outer one grows.
    std::vector<std::vector<PixelWord>> m_pixels;
    std::vector<ExportImage> m_images;
};

}  // namespace pebblecast::capture
