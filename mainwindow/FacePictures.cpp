#include "mainwindow/FacePictures.h"

#include "mainwindow/KeyGlyphPlugin.h"
#include "resources/keypad/KeypadLayout.h"

namespace pebblecast {

QImage OverlayDirection(const QImage& plainFace, const QImage& directionRender) {
    QImage face = plainFace.convertToFormat(QImage::Format_RGB32);
    const QImage segment = directionRender.convertToFormat(QImage::Format_RGB32);
    const int bottom = std::min(face.height() / 2, segment.height());
    const int right = std::min(face.width() - 50, segment.width());
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 100; y < bottom; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(segment.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 50; x < right; ++x)
            if ((from[x] & 0xFFFFFF) == (red & 0xFFFFFF)) to[x] = red;
    }
    return face;
}

void FacePictures::Render(QSize size, int key) {
    if (size != m_size || m_plain.isNull())
        m_plain = m_plugin.RenderFace(m_dataFolder, kNoKey, size);
    m_size = size;
    m_key = key;
    if (keypad_layout::isDirectionKey(key))
        m_current =
            OverlayDirection(m_plain, m_plugin.RenderDirection(m_dataFolder, key - 1, size));
    else if (key == kNoKey)
        m_current = m_plain;
    else
        m_current = m_plugin.RenderFace(m_dataFolder, key, size);
}

}  // namespace pebblecast
