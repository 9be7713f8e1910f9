#include "plugin/SvgRender.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace pebblecast::keyglyph {

QImage renderSvg(const QString& svgText, int width, int height, RenderQuality quality) {
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);

    // Text needs the font database, which only a GUI application provides.
    if (svgText.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return image;
    QSvgRenderer renderer(svgText.toUtf8());
    if (!renderer.isValid()) return image;
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);

    QPainter painter(&image);
    // Qt 5.15 folds high-quality antialiasing into plain antialiasing (and deprecates its
    // name), so these two hints are the smooth rendering.
    if (quality == RenderQuality::Smooth)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    return image;
}

void renderSvgToPng(const QString& svgText, int width, int height, RenderQuality quality,
                    const QString& path) {
    const QImage image = renderSvg(svgText, width, height, quality);
    if (!image.isNull()) image.save(path);
}

}  // namespace pebblecast::keyglyph
