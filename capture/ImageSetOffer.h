#pragma once
// Puts pictures on the clipboard or drags them out: the image set export (ImageSetExport.h)
// made with Qt's PNG writer in the export folder of the temporary folder, offered as MIME data
// under the types Linux applications read (image/bmp, image/png, text/uri-list, text/html,
// text/rtf, application/rtf) and under the registered names of the exact documents ("PNG",
// "HTML Format", "Rich Text Format").
#include <QString>

#include <span>
#include <string>

#include "capture/ImageSetExport.h"

class QMimeData;
class QObject;

namespace pebblecast::capture {

// The folder the export files go to (ExportFolder.h): "Pebblecast" in the temporary folder,
// unless that is refused (said once on stderr) for a private one.
QString ExportFolder();
// At start-up: removes the export files older than a day from the export folders.
void CleanExportFolder();

// The PNG file bytes through Qt's PNG writer with its default settings.
std::string EncodePng(const ExportImage& image);

// The export of `images` with a fresh drop number, its files written in the export folder.
ImageSetExport ExportImages(std::span<const ExportImage> images, ExportSource source,
                            ExportMode mode);
// The export's items, in its order, under the MIME types and registered names above.
QMimeData* ToMimeData(const ImageSetExport& exported);

// The clipboard is left as it is when there is no image.
void CopyImages(std::span<const ExportImage> images, ExportSource source);
// Drags the images from `source`; nothing happens when there is no image.
void DragImages(std::span<const ExportImage> images, ExportSource source, QObject* dragSource);

}  // namespace pebblecast::capture
