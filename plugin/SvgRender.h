#pragma once

#include <QImage>
#include <QString>

namespace pebblecast::keyglyph {

enum class RenderQuality {
    Smooth,  // antialiased, with smooth pixmap transforms
    Plain,   // the painter's default hints
};

// Renders a whole SVG document, stretched to fill width x height, onto opaque white.
// An empty or invalid document gives the white image; a size that cannot be allocated
// (zero, negative or huge) gives a null image. Needs a QGuiApplication for text; without
// one the image stays white.
QImage renderSvg(const QString& svgText, int width, int height, RenderQuality quality);

// renderSvg() saved as a PNG file at `path`, replacing it. Nothing is written for a null image.
void renderSvgToPng(const QString& svgText, int width, int height, RenderQuality quality,
                    const QString& path);

}  // namespace pebblecast::keyglyph
