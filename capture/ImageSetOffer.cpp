/*
 * Connects the image set export to Qt. The export folder is the shared one in the temporary
 * folder, or the fallback ChooseExportFolder gives; when the shared one is refused, the reason
 * goes to stderr. Each export gets a fresh drop number and PNGs from Qt's writer, and its items
 * become one QMimeData, in the export's order, for the clipboard or a picture drag. Nothing is
 * exported when there are no images.
 */
#include "capture/ImageSetOffer.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QUrl>

#include <cstdio>
#include <filesystem>

#include "capture/CaptureImage.h"
#include "capture/ClipboardFormats.h"
#include "capture/ExportFolder.h"
#include "capture/PackedDib.h"
#include "capture/PictureDrag.h"

namespace pebblecast::capture {

namespace {

// QFile::encodeName gives the local file-name bytes, and QFile::decodeName turns them back when a
// path is shown or returned, so a path that is not UTF-8 survives both ways.
std::filesystem::path ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// An unset variable gives an empty path, which CleanExportFolder checks before using it.
std::filesystem::path RuntimeFolder() {
    return ToPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

// Only reached with a real problem: ChosenExportFolder returns before building a note when the
// problem is None, so the empty result is not shown.
QString Why(FolderProblem problem) {
    switch (problem) {
        case FolderProblem::None: break;
        case FolderProblem::Missing:
            return QCoreApplication::translate("ImageSetOffer", "il ne peut pas être créé");
        case FolderProblem::NotAFolder:
            return QCoreApplication::translate("ImageSetOffer", "ce n'est pas un dossier");
        case FolderProblem::Link:
            return QCoreApplication::translate("ImageSetOffer", "c'est un lien");
        case FolderProblem::ForeignOwner:
            return QCoreApplication::translate("ImageSetOffer",
                                               "il appartient à un autre utilisateur");
        case FolderProblem::WrongMode:
            return QCoreApplication::translate(
                "ImageSetOffer",
                "d'autres utilisateurs peuvent y accéder (droits autres que 0700)");
    }
    return {};
}

// The folder where this export's files go; the first time the shared one is refused for a
// reason, that is said on stderr.
std::filesystem::path ChosenExportFolder() {
    static std::filesystem::path uniqueFolder;  // the user-interface thread's only
    // The last note written, compared with the new one so that a message is printed once while it
    // stays the same; a new reason or a new fallback folder prints again.
    static QString said;
    const QString temporary = QDir::tempPath();
    const ExportFolderChoice choice =
        ChooseExportFolder(ToPath(temporary), RuntimeFolder(), uniqueFolder);
    if (choice.sharedProblem == FolderProblem::None) return choice.folder;
    const QString shared = QString::fromStdString(ExportFolderPath(ToPath(temporary)).string());
    // An empty folder means there is no fallback either; the export then writes no file and offers
    // its pictures in memory only.
    const QString note =
        choice.folder.empty()
            ? QCoreApplication::translate("ImageSetOffer",
                                          "pebblecast : le dossier « %1 » est refusé (%2) et "
                                          "aucun dossier privé ne peut être créé : les images "
                                          "copiées ou glissées ne sont offertes qu'en mémoire.\n")
                  .arg(shared, Why(choice.sharedProblem))
            : QCoreApplication::translate("ImageSetOffer",
                                          "pebblecast : le dossier « %1 » est refusé (%2) : les "
                                          "images copiées ou glissées vont dans « %3 ».\n")
                  .arg(shared, Why(choice.sharedProblem), QFile::decodeName(choice.folder.c_str()));
    if (note != said) {
        said = note;
        std::fputs(note.toLocal8Bit().constData(), stderr);
    }
    return choice.folder;
}

}  // namespace

QString ExportFolder() {
    return QFile::decodeName(ChosenExportFolder().c_str());
}

void CleanExportFolder() {
    // One timestamp for both folders, so both are judged against the same moment.
    const auto now = std::filesystem::file_time_type::clock::now();
    RemoveStaleExportFiles(ExportFolderPath(ToPath(QDir::tempPath())), now);
    // The runtime folder is cleaned only when XDG_RUNTIME_DIR is set.
    if (!RuntimeFolder().empty()) RemoveStaleExportFiles(ExportFolderPath(RuntimeFolder()), now);
}

// An empty result, from an image ToQImage cannot convert or a failed write, is what leaves the
// image out of the export while still using up its drop number.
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

// The braces fill ExportRequest in its field order: source, mode, folder, drop number, encoder.
ImageSetExport ExportImages(std::span<const ExportImage> images, ExportSource source,
                            ExportMode mode) {
    // Without a folder every file fails: the pictures are then offered only in memory.
    return BuildImageSetExport(images,
                               {source, mode, ChosenExportFolder(), DrawDropNumber(), EncodePng});
}

// The QMimeData is new and not owned here: the clipboard's setMimeData and PictureDrag::Run each
// take it over.
QMimeData* ToMimeData(const ImageSetExport& exported) {
    auto* data = new QMimeData;
    for (const ExportItem& item : exported.items) {
        const QByteArray bytes = QByteArray::fromStdString(item.bytes);
        switch (item.format) {
            case ExportFormat::PackedDib: {
                // The packed DIB gets a file header, so image/bmp holds a whole .bmp file, and the
                // image data is that same file decoded.
                const QByteArray bmp = QByteArray::fromStdString(BmpFile(item.bytes));
                data->setData(QStringLiteral("image/bmp"), bmp);
                data->setImageData(QImage::fromData(bmp, "BMP"));
                break;
            }
            case ExportFormat::Png:
                // The same PNG bytes go under the MIME type and under the registered name.
                data->setData(QStringLiteral("image/png"), bytes);
                data->setData(QStringLiteral("PNG"), bytes);
                break;
            case ExportFormat::HtmlFormat: OfferHtml(*data, exported.html, item.bytes); break;
            case ExportFormat::RichText: OfferRichText(*data, item.bytes); break;
            case ExportFormat::FileList: {
                QList<QUrl> urls;
                // The URLs come from the export's drop files; this item's own bytes are not used
                // here.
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
    // Returning before the export writes no file and draws no drop number.
    if (images.empty()) return;
    QGuiApplication::clipboard()->setMimeData(
        ToMimeData(ExportImages(images, source, ExportMode::Copy)));
}

void DragImages(std::span<const ExportImage> images, ExportSource source, QObject* dragSource) {
    if (images.empty()) return;
    PictureDrag::Run(ToMimeData(ExportImages(images, source, ExportMode::Drag)), dragSource);
}

}  // namespace pebblecast::capture
