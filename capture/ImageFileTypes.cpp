/*
 * Maps image formats to their names and extensions, and back from typed extensions and dialog
 * entry numbers, through one table.
 */
#include "capture/ImageFileTypes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pebblecast::capture {

namespace {

struct FileType {
    ImageFormat format;
    std::string_view name;
    std::string_view appended;
    std::array<std::string_view, 2> accepted;  // an empty second one accepts nothing more
};

// Rows are in format code order, JPEG first. TypeOf and FormatOfTypeEntry rely on code N being row
// N - 1.
constexpr std::array<FileType, 4> kFileTypes = {{
    {ImageFormat::Jpeg, "JPEG", ".jpg", {"jpg", "jpeg"}},
    {ImageFormat::Gif, "GIF", ".gif", {"gif", ""}},
    {ImageFormat::Tiff, "TIFF", ".tif", {"tif", "tiff"}},
    {ImageFormat::Png, "PNG", ".png", {"png", ""}},
}};

const FileType& TypeOf(ImageFormat format) {
    return kFileTypes[std::size_t(format) - 1];
}

}  // namespace

std::optional<ImageFormat> FormatOfExtension(std::string_view extension) {
    // The early return keeps an empty extension from matching the empty second entry of GIF or
    // PNG.
    if (extension.empty()) return std::nullopt;
    // The extension is lowered byte by byte, so "JPG" and "Jpeg" both match.
    std::string lower(extension);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
    for (const FileType& type : kFileTypes)
        if (std::ranges::find(type.accepted, lower) != type.accepted.end()) return type.format;
    return std::nullopt;
}

std::string_view AppendedExtension(ImageFormat format) {
    return TypeOf(format).appended;
}

std::optional<ImageFormat> FormatOfTypeEntry(int entry) {
    if (entry < 1 || entry > int(kFileTypes.size())) return std::nullopt;
    // There is no table lookup: entry N is taken as format code N.
    return ImageFormat(entry);
}

std::string_view FormatName(ImageFormat format) {
    return TypeOf(format).name;
}

}  // namespace pebblecast::capture
