#pragma once
// The image set export: turns a list of images into the items a copy or a drag offers, byte
// for byte and in the order they are offered, without touching a clipboard. Each image is
// encoded as PNG and written to "tmp<n>.png" (and, for a drag, "drop<n>.png") in the export
// folder, n being the drop number, which starts anywhere from 0 to 100 and grows by 10 per
// image. The HTML points at the tmp files, the RTF embeds the PNG pictures, the file list
// names the drop files, and a single capture or LCD picture also comes as a packed DIB. A copy
// of several captures, or of history entries, also offers them in a row as one picture, as PNG
// and as a packed DIB (ImageRow.h).
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "capture/PixelWord.h"

namespace pebblecast::capture {

enum class ExportSource { CaptureWindow, LcdScreen, History };
enum class ExportMode { Copy, Drag };
enum class ExportFormat { PackedDib, Png, HtmlFormat, RichText, FileList };

struct ExportImage {
    std::span<const PixelWord> pixels;  // rows from the top
    ImageSize size;
};

// The PNG file bytes of an image; empty when it cannot be encoded.
using PngEncoder = std::function<std::string(const ExportImage&)>;

struct ExportRequest {
    ExportSource source = ExportSource::CaptureWindow;
    ExportMode mode = ExportMode::Copy;
    std::filesystem::path folder;  // where the PNG files go (see ExportFolder.h)
    int dropNumber = 0;            // the first image's
    PngEncoder encodePng;
};

struct ExportItem {
    ExportFormat format;
    std::string bytes;
};

struct ImageSetExport {
    std::vector<ExportItem> items;       // in the order they are offered
    std::string html;                    // "<html>", the images, "</html>": the HTML's fragment
    std::vector<std::string> dropFiles;  // full paths, in the file list's order
    std::vector<std::string> tmpFiles;   // full paths the HTML points at

    // The item in `format`, or null when it is not offered.
    const ExportItem* Find(ExportFormat format) const;
};

// A drop number drawn afresh for each export, from 0 to 100.
int DrawDropNumber();

// Nothing is offered for no images. An image that cannot be encoded is left out (its drop
// number is still used up); a file that cannot be written is left out of what names it.
ImageSetExport BuildImageSetExport(std::span<const ExportImage> images,
                                   const ExportRequest& request);

}  // namespace pebblecast::capture
