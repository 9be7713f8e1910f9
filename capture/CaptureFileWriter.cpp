/*
 * Writes a capture to a file. WriteCaptureFile opens a QSaveFile at the path and hands it to
 * WriteGif for GIF or to WriteWithQt for the other three formats. It commits only when that writer
 * succeeded, and cancels otherwise. Each failure becomes a translated French reason. FileProblem
 * maps the QSaveFile's error code to one of three reasons, each ending with Qt's own error text in
 * parentheses.
 */
#include "capture/CaptureFileWriter.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QSaveFile>

#include "capture/CaptureImage.h"
#include "capture/GifEncoder.h"
#include "capture/ImageFileTypes.h"

namespace pebblecast::capture {

namespace {

// Qt's writer name for the formats it encodes; GIF is not one of them.
QByteArray QtWriterName(ImageFormat format) {
    switch (format) {
        case ImageFormat::Jpeg: return "jpeg";
        case ImageFormat::Tiff: return "tiff";
        case ImageFormat::Png: return "png";
        case ImageFormat::Gif: break;
    }
    // Only GIF reaches this empty name, and WriteCaptureFile never sends GIF to WriteWithQt.
    return {};
}

Failure Because(const QString& reason) {
    return Failure{reason.toStdString()};
}

Failure FileProblem(const QSaveFile& file) {
    const QString detail = file.errorString();
    // Open and permission errors mean the file could not be created, and write and resource errors
    // point to a full disk. Any other code gets the general message.
    switch (file.error()) {
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return Because(QCoreApplication::translate("CaptureFileWriter",
                                                       "le fichier ne peut pas être créé (%1)")
                               .arg(detail));
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            return Because(
                QCoreApplication::translate(
                    "CaptureFileWriter", "l'écriture a échoué, le disque est peut-être plein (%1)")
                    .arg(detail));
        default:
            return Because(
                QCoreApplication::translate("CaptureFileWriter", "l'écriture a échoué (%1)")
                    .arg(detail));
    }
}

Result<void> WriteWithQt(QSaveFile& file, ImageFormat format, std::span<const PixelWord> pixels,
                         ImageSize size) {
    const QByteArray writerName = QtWriterName(format);
    // This is checked before any pixel conversion, so a Qt build without the encoder for this
    // format gets a reason that names the format.
    if (!QImageWriter::supportedImageFormats().contains(writerName)) {
        return Because(
            QCoreApplication::translate("CaptureFileWriter",
                                        "le format %1 ne peut pas être écrit : le module "
                                        "d'images de Qt qui l'encode n'est pas installé")
                .arg(QString::fromUtf8(FormatName(format).data(), int(FormatName(format).size()))));
    }
    const QImage image = ToQImage(pixels, size);
    // A null image from ToQImage stops the write before the image writer touches the file.
    if (image.isNull())
        return Because(
            QCoreApplication::translate("CaptureFileWriter", "mémoire insuffisante pour l'image"));
    QImageWriter writer(&file, writerName);
    if (!writer.write(image)) {
        // A file error is reported first, so disk and permission problems read as such; otherwise
        // the failure is the encoder's and Qt's writer message is shown.
        if (file.error() != QFileDevice::NoError) return FileProblem(file);
        return Because(QCoreApplication::translate("CaptureFileWriter", "l'encodage a échoué (%1)")
                           .arg(writer.errorString()));
    }
    return {};
}

Result<void> WriteGif(QSaveFile& file, std::span<const PixelWord> pixels, ImageSize size) {
    // The whole GIF is encoded in memory before anything goes to the file, so an encoding failure
    // leaves the file untouched.
    const Result<std::vector<uint8_t>> gif = EncodeGif(pixels, size);
    if (!gif) {
        // The encoder's own reasons are marked for translation under its name.
        return Because(
            QCoreApplication::translate("CaptureFileWriter", "l'encodage GIF a échoué (%1)")
                .arg(QCoreApplication::translate("GifEncoder", gif.Message().c_str())));
    }
    const auto length = qint64(gif->size());
    // A short write counts as a failure: the bytes written must equal the encoded length.
    if (file.write(reinterpret_cast<const char*>(gif->data()), length) != length)
        return FileProblem(file);
    return {};
}

}  // namespace

Result<void> WriteCaptureFile(ImageFormat format, const QString& path,
                              std::span<const PixelWord> pixels, ImageSize size) {
    QSaveFile file(path);
    // Nothing has been written when opening fails; the QSaveFile's error says why.
    if (!file.open(QIODevice::WriteOnly)) return FileProblem(file);
    const Result<void> written = format == ImageFormat::Gif
                                     ? WriteGif(file, pixels, size)
                                     : WriteWithQt(file, format, pixels, size);
    if (!written) {
        // Discards the partial output, so whatever was at the path stays as it was.
        file.cancelWriting();
        return written;
    }
    // Only commit puts the new file in place of the old one; a failing commit is reported through
    // the same file error mapping.
    if (!file.commit()) return FileProblem(file);
    return {};
}

}  // namespace pebblecast::capture
