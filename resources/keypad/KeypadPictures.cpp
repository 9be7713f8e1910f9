// Renders the pictures made from the keypad artwork:
//   <output>/history/key-NN.png  the 47 key pictures of the key-press history, 69 x 54
//   <output>/splash.png          the picture of the start-up progress window, 504 x 323
//   <output>/icon.png            the application icon, 256 x 256
//   <output>/hicolor/NxN/pebblecast.png  the icon at the icon theme's sizes, 16 to 512
// Usage: keypad_pictures <artwork folder> <output folder>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

#include "plugin/LoadSVGId.h"
#include "plugin/TextFile.h"
#include "resources/keypad/KeypadLayout.h"

namespace pebblecast {

namespace {

constexpr QSize kKeyPictureSize{69, 54};
constexpr QSize kSplashSize{504, 323};
constexpr QSize kIconSize{256, 256};
constexpr int kThemeIconSides[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The face artwork is drawn on a 239 x 507 canvas; the layout is in face pixels.
QRectF faceToCanvas(const QRectF& face) {
    const double sx = 239.0 / keypad_layout::kFaceWidth;
    const double sy = 507.0 / keypad_layout::kFaceHeight;
    return {face.x() * sx, face.y() * sy, face.width() * sx, face.height() * sy};
}

// The part of the face shown in a key's picture: the key with a margin of case around it,
// widened or heightened to the picture's proportions. A direction key shows the whole pad.
QRectF keyPictureArea(int key) {
    const QRectF keyRect = keypad_layout::isDirectionKey(key)
                               ? QRectF(keypad_layout::kDirectionPad)
                               : QRectF(keypad_layout::kKeys[static_cast<std::size_t>(key)]);
    const double aspect = double(kKeyPictureSize.width()) / kKeyPictureSize.height();
    double height = keyRect.height() + 10;
    double width = keyRect.width() + 10;
    if (width / height < aspect)
        width = height * aspect;
    else
        height = width / aspect;
    QRectF area(0, 0, width, height);
    area.moveCenter(keyRect.center());
    return area;
}

QImage renderArea(const QByteArray& svg, const QRectF& canvasArea, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    renderer.setViewBox(canvasArea);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    return image;
}

bool writeKeyPictures(const QString& artwork, const QString& output) {
    // A direction key's picture shows its segment of the pad in the highlight colour, which
    // tells the four apart; every other key is shown as it looks on the face.
    const QString facePath = artwork + "/Norvane.svg";
    LoadSVGId face(facePath, facePath);
    if (face.pristineText().isEmpty()) return false;
    QDir().mkpath(output + "/history");
    for (int key = 0; key < int(keypad_layout::kKeys.size()); ++key) {
        face.highlightKey(keypad_layout::isDirectionKey(key) ? key : LoadSVGId::kNoKey);
        const QImage picture = renderArea(face.workingText().toUtf8(),
                                          faceToCanvas(keyPictureArea(key)), kKeyPictureSize);
        const QString name =
            QString("%1/history/key-%2.png").arg(output).arg(key, 2, 10, QChar('0'));
        if (!picture.save(name)) return false;
    }
    return true;
}

bool writeSplash(const QString& artwork, const QString& output) {
    QImage splash(kSplashSize, QImage::Format_RGB32);
    QPainter painter(&splash);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // A light classroom-wall background, so that the navy calculator stands out.
    QLinearGradient wall(0, 0, 0, kSplashSize.height());
    wall.setColorAt(0, QColor(0xf1, 0xf6, 0xfc));
    wall.setColorAt(1, QColor(0xc9, 0xda, 0xef));
    painter.fillRect(splash.rect(), wall);

    // The calculator stands on the right, a little larger than the window is high so that it
    // leaves the frame at the bottom like a photograph, over a soft shadow.
    QSvgRenderer face(artwork + "/Norvane.svg");
    if (!face.isValid()) return false;
    const double faceHeight = kSplashSize.height() * 1.12;
    const double faceWidth = faceHeight * keypad_layout::kFaceWidth / keypad_layout::kFaceHeight;
    const QRectF faceArea(kSplashSize.width() - faceWidth - 36, 20, faceWidth, faceHeight);
    painter.setPen(Qt::NoPen);
    for (int blur = 8; blur >= 1; --blur) {
        painter.setBrush(QColor(0x10, 0x20, 0x40, 10));
        painter.drawRoundedRect(faceArea.translated(5, 6).adjusted(-blur, -blur, blur, blur),
                                16 + blur, 16 + blur);
    }
    face.render(&painter, faceArea);

    painter.setPen(QColor(0x1f, 0x3a, 0x6a));
    painter.setFont(QFont("DejaVu Sans", 30, QFont::Bold));
    painter.drawText(QPointF(30, 96), "Pebblecast");
    painter.setPen(QColor(0x3d, 0x6f, 0xb3));
    painter.setFont(QFont("DejaVu Sans", 20, QFont::Normal, true));
    painter.drawText(QPointF(32, 134), "Quillon");
    painter.setPen(QColor(0x2d, 0x3f, 0x5f));
    painter.setFont(QFont("DejaVu Sans", 11));
    painter.drawText(QPointF(32, 178), QString::fromUtf8("Émulateur de la calculatrice"));
    painter.drawText(QPointF(32, 198), QString::fromUtf8("pour la classe"));
    painter.end();
    return splash.save(output + "/splash.png");
}

QImage renderIcon(QSvgRenderer& icon, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    icon.render(&painter);
    painter.end();
    return image;
}

// The program's icon, and the icon theme's sizes for the desktop's menus.
bool writeIcon(const QString& artwork, const QString& output) {
    QSvgRenderer icon(artwork + "/icon.svg");
    if (!icon.isValid() || !renderIcon(icon, kIconSize).save(output + "/icon.png")) return false;
    for (const int side : kThemeIconSides) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2").arg(output).arg(side);
        if (!QDir().mkpath(folder) ||
            !renderIcon(icon, QSize(side, side)).save(folder + "/pebblecast.png"))
            return false;
    }
    return true;
}

}  // namespace

}  // namespace pebblecast

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: keypad_pictures <artwork folder> <output folder>\n");
        return 2;
    }
    const QString artwork = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(output);
    if (!pebblecast::writeKeyPictures(artwork, output) ||
        !pebblecast::writeSplash(artwork, output) || !pebblecast::writeIcon(artwork, output)) {
        std::fprintf(stderr, "keypad_pictures: cannot render the artwork of %s into %s\n", argv[1],
                     argv[2]);
        return 1;
    }
    return 0;
}
