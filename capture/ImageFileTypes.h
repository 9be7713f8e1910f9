#pragma once
// The image file types a capture can be saved as: which typed extensions choose which format,
// and the extension a file name gets when none was typed.
#include <optional>
#include <string>
#include <string_view>

#include "capture/CaptureRecord.h"

namespace pebblecast::capture {

// The format a typed extension (without its dot, any case) chooses: "jpg" and "jpeg" JPEG,
// "gif" GIF, "tif" and "tiff" TIFF, "png" PNG; nullopt for any other.
std::optional<ImageFormat> FormatOfExtension(std::string_view extension);

// The extension, with its dot, added to a name saved in format: ".jpg", ".gif", ".tif", ".png".
std::string_view AppendedExtension(ImageFormat format);

// The format of a file-type entry of the save dialogs, numbered 1 to 4 in format code order;
// nullopt for a number outside that range.
std::optional<ImageFormat> FormatOfTypeEntry(int entry);

// The format's name as users know it: "JPEG", "GIF", "TIFF", "PNG".
std::string_view FormatName(ImageFormat format);

}  // namespace pebblecast::capture
