#include "capture/CaptureFileWriter.h"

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
    return {};
}

QString FileProblem(const QSaveFile& file) {
    const QString detail = file.errorString();
    switch (file.error()) {
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return QStringLiteral("le fichier ne peut pas être créé (%1)").arg(detail);
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            return QStringLiteral("l'écriture a échoué, le disque est peut-être plein (%1)")
                .arg(detail);
        default: return QStringLiteral("l'écriture a échoué (%1)").arg(detail);
    }
}

QString WriteWithQt(QSaveFile& file, ImageFormat format, std::span<const PixelWord> pixels,
                    ImageSize size) {
    const QByteArray writerName = QtWriterName(format);
    if (!QImageWriter::supportedImageFormats().contains(writerName)) {
        return QStringLiteral(
                   "le format %1 ne peut pas être écrit : le module d'images de Qt "
                   "qui l'encode n'est pas installé")
            .arg(QString::fromUtf8(FormatName(format).data(), int(FormatName(format).size())));
    }
    const QImage image = ToQImage(pixels, size);
    if (image.isNull()) return QStringLiteral("mémoire insuffisante pour l'image");
    QImageWriter writer(&file, writerName);
    if (!writer.write(image)) {
        if (file.error() != QFileDevice::NoError) return FileProblem(file);
        return QStringLiteral("l'encodage a échoué (%1)").arg(writer.errorString());
    }
    return {};
}

QString WriteGif(QSaveFile& file, std::span<const PixelWord> pixels, ImageSize size) {
    const GifEncoding gif = EncodeGif(pixels, size);
    if (!gif.error.empty())
        return QStringLiteral("l'encodage GIF a échoué (%1)")
            .arg(QString::fromStdString(gif.error));
    const auto length = qint64(gif.bytes.size());
    if (file.write(reinterpret_cast<const char*>(gif.bytes.data()), length) != length)
        return FileProblem(file);
    return {};
}

}  // namespace

QString WriteCaptureFile(ImageFormat format, const QString& path, std::span<const PixelWord> pixels,
                         ImageSize size) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return FileProblem(file);
    const QString problem = format == ImageFormat::Gif ? WriteGif(file, pixels, size)
                                                       : WriteWithQt(file, format, pixels, size);
    if (!problem.isEmpty()) {
        file.cancelWriting();
        return problem;
    }
    if (!file.commit()) return FileProblem(file);
    return {};
}

}  // namespace pebblecast::capture
