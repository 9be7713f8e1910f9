#include "capture/ImageSetOffer.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QUrl>

#include <filesystem>

#include "capture/CaptureImage.h"
#include "capture/ClipboardFormats.h"
#include "capture/ExportFolder.h"
#include "capture/PackedDib.h"
#include "capture/PictureDrag.h"

namespace pebblecast::capture {

namespace {

std::filesystem::path ExportFolderPath() {
    return capture::ExportFolderPath(QDir::tempPath().toStdString());
}

}  // namespace

QString ExportFolder() {
    return QString::fromStdString(ExportFolderPath().string());
}

void CleanExportFolder() {
    RemoveStaleExportFiles(ExportFolderPath(), std::filesystem::file_time_type::clock::now());
}

std::string EncodePng(const ExportImage& image) {
    const QImage picture = ToQImage(image.pixels, image.size);
    if (picture.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) return {};
    return bytes.toStdString();
}

ImageSetExport ExportImages(std::span<const ExportImage> images, ExportSource source,
                            ExportMode mode) {
    const std::filesystem::path folder = ExportFolderPath();
    // A folder that cannot be used makes every file fail: those are then not offered.
    PrepareExportFolder(folder);
    return BuildImageSetExport(images, {source, mode, folder, DrawDropNumber(), EncodePng});
}

QMimeData* ToMimeData(const ImageSetExport& exported) {
    auto* data = new QMimeData;
    for (const ExportItem& item : exported.items) {
        const QByteArray bytes = QByteArray::fromStdString(item.bytes);
        switch (item.format) {
            case ExportFormat::PackedDib: {
                const QByteArray bmp = QByteArray::fromStdString(BmpFile(item.bytes));
                data->setData(QStringLiteral("image/bmp"), bmp);
                data->setImageData(QImage::fromData(bmp, "BMP"));
                break;
            }
            case ExportFormat::Png:
                data->setData(QStringLiteral("image/png"), bytes);
                data->setData(QStringLiteral("PNG"), bytes);
                break;
            case ExportFormat::HtmlFormat: OfferHtml(*data, exported.html, item.bytes); break;
            case ExportFormat::RichText: OfferRichText(*data, item.bytes); break;
            case ExportFormat::FileList: {
                QList<QUrl> urls;
                for (const std::string& path : exported.dropFiles)
                    urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
                data->setUrls(urls);
                break;
            }
        }
    }
    return data;
}

void CopyImages(std::span<const ExportImage> images, ExportSource source) {
    if (images.empty()) return;
    QGuiApplication::clipboard()->setMimeData(
        ToMimeData(ExportImages(images, source, ExportMode::Copy)));
}

void DragImages(std::span<const ExportImage> images, ExportSource source, QObject* dragSource) {
    if (images.empty()) return;
    PictureDrag::Run(ToMimeData(ExportImages(images, source, ExportMode::Drag)), dragSource);
}

}  // namespace pebblecast::capture
