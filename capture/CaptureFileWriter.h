#pragma once
// Writes one capture image to a file in one of the four formats. PNG, JPEG and TIFF go through
// Qt's image writers with their default settings, GIF through giflib. The file is written
// through QSaveFile: until the whole image is written nothing replaces what was at the path,
// and a failed write leaves no half-written file under that name.
#include <QString>

#include <span>

#include "capture/CaptureRecord.h"
#include "core/Result.h"

namespace pebblecast::capture {

// A failure says why the file could not be written.
Result<void> WriteCaptureFile(ImageFormat format, const QString& path,
                              std::span<const PixelWord> pixels, ImageSize size);

}  // namespace pebblecast::capture
