/*
 * Builds what a copy or drag of capture images offers. The request's encoder makes a PNG of each
 * image, which is written to the export folder as a tmp file, and also as a drop file when
 * dragging. HTML and RTF documents are assembled from those PNGs, with a packed DIB and a row
 * picture where they apply. FormatsToOffer then picks and orders the items. The request's drop
 * number names each image's files and grows by 10 per image.
 */
#include "capture/ImageSetExport.h"

#include <chrono>
#include <optional>
#include <random>

#include "capture/ClipboardDocuments.h"
#include "capture/DropFileList.h"
#include "capture/ExportFolder.h"
#include "capture/ImageRow.h"
#include "capture/PackedDib.h"

namespace pebblecast::capture {

namespace {

// DrawDropNumber yields 0 to 100.
constexpr int kDropNumberRange = 101;
constexpr int kDropNumberStep = 10;

// A copy of several images, or of history entries, also offers them as one picture in a row.
bool OffersRow(const ExportRequest& request, size_t imageCount) {
    // A single grid or screen image copied gets no row; two or more images, or any history copy,
    // do.
    return request.mode == ExportMode::Copy &&
           (request.source == ExportSource::History || imageCount > 1);
}

// The formats offered for a source and mode, in order, given what could be made.
std::vector<ExportFormat> FormatsToOffer(const ExportRequest& request, size_t imageCount,
                                         bool hasDib, bool hasPng, bool hasFiles) {
    using enum ExportFormat;
    const bool lcd = request.source == ExportSource::LcdScreen;
    std::vector<ExportFormat> formats;
    if (request.mode == ExportMode::Drag) {
        // The LCD's file list goes with its DIB: without one, neither is offered.
        if (hasFiles && (hasDib || !lcd)) formats.push_back(FileList);
        if (hasDib) formats.push_back(PackedDib);
        if (lcd && hasPng) formats.push_back(Png);
    } else if (OffersRow(request, imageCount)) {
        formats.push_back(RichText);
    } else if (hasDib) {
        formats.push_back(PackedDib);
    }
    formats.push_back(HtmlFormat);
    if (OffersRow(request, imageCount)) {
        if (hasDib) formats.push_back(PackedDib);
        if (hasPng) formats.push_back(Png);
    }
    return formats;
}

}  // namespace

const ExportItem* ImageSetExport::Find(ExportFormat format) const {
    for (const ExportItem& item : items)
        if (item.format == format) return &item;
    return nullptr;
}

int DrawDropNumber() {
    // The generator is seeded from the clock on the first call only; later calls continue the same
    // sequence.
    static std::minstd_rand generator(
        unsigned(std::chrono::system_clock::now().time_since_epoch().count()));
    return int(generator() % kDropNumberRange);
}

ImageSetExport BuildImageSetExport(std::span<const ExportImage> images,
                                   const ExportRequest& request) {
    ImageSetExport result;
    if (images.empty()) return result;
    const bool drag = request.mode == ExportMode::Drag;
    // When a row is offered, this is false, so any DIB comes from the row.
    const bool wantsDib = request.source != ExportSource::History && images.size() == 1;
    std::string rtf = "{\\rtf1";
    // The picture offered on its own as PNG and DIB: the single one's, or the row's.
    std::string png;
    std::optional<std::string> dib;
    result.html = "<html>";
    int dropNumber = request.dropNumber;
    for (const ExportImage& image : images) {
        const std::string number = std::to_string(dropNumber);
        dropNumber += kDropNumberStep;
        // png keeps the last image's encoding, which is the one offered alone when there is a
        // single image.
        png = request.encodePng(image);
        if (wantsDib) dib = ToPackedDib(image.pixels, image.size);
        // An image that fails to encode gets no files, HTML or RTF entry, but its DIB is already
        // made.
        if (png.empty()) continue;
        const std::string dropName = "drop" + number + ".png";
        // Only files that were actually written appear in the drop list and in the HTML.
        if (drag && WriteExportFile(request.folder, dropName, png))
            result.dropFiles.push_back((request.folder / dropName).string());
        const std::string tmpName = "tmp" + number + ".png";
        if (WriteExportFile(request.folder, tmpName, png)) {
            result.tmpFiles.push_back((request.folder / tmpName).string());
            result.html += HtmlImage(FileUrl(result.tmpFiles.back()));
        }
        // RTF takes the picture from the PNG bytes, whether or not a file was written.
        rtf += RtfPngPicture(png);
    }
    rtf += '}';
    result.html += "</html>";
    if (OffersRow(request, images.size())) {
        // The row picture replaces the last image's PNG. If ImagesInRow refuses, png stays empty
        // and dib stays unset, so neither is offered.
        png.clear();
        if (const std::optional<ImageRow> row = ImagesInRow(images, kRowGap)) {
            const ExportImage picture{row->pixels, row->size};
            png = request.encodePng(picture);
            dib = ToPackedDib(picture.pixels, picture.size);
        }
    }

    // *dib is read only when dib.has_value() let FormatsToOffer include PackedDib.
    const bool hasFiles = !result.dropFiles.empty();
    for (const ExportFormat format :
         FormatsToOffer(request, images.size(), dib.has_value(), !png.empty(), hasFiles)) {
        switch (format) {
            case ExportFormat::PackedDib: result.items.push_back({format, *dib}); break;
            case ExportFormat::Png: result.items.push_back({format, png}); break;
            case ExportFormat::HtmlFormat:
                result.items.push_back({format, HtmlClipboardDocument(result.html)});
                break;
            case ExportFormat::RichText: result.items.push_back({format, rtf}); break;
            case ExportFormat::FileList:
                result.items.push_back({format, DropFileListBlock(result.dropFiles)});
                break;
        }
    }
    return result;
}

}  // namespace pebblecast::capture
