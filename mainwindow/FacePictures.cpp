#include "mainwindow/FacePictures.h"

#include "mainwindow/KeyGlyphPlugin.h"
#include "resources/keypad/KeypadLayout.h"

namespace pebblecast {

// Only pixels whose colour is exactly pure red are copied, with alpha masked off. For example, a
// 300-high, 320-wide face and a 400 by 500 render give bottom 150 and right 270.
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

// Keeps the plain face cached per size and rebuilds the current face for each key. Face and
// Direction try the plug-in unless the in-memory flag is set, and fall back to the artwork when
// the plug-in's image is null.
void FacePictures::Render(QSize size, int key) {
    const bool resized = size != m_size;
    m_size = size;
    m_key = key;
    if (resized || m_plain.isNull()) m_plain = Face(kNoKey);
    // A direction key is drawn as the segment for key - 1 on the plain face; no key reuses the
    // plain face, and any other key gets its own full render.
    if (keypad_layout::isDirectionKey(key))
        m_current = OverlayDirection(m_plain, Direction(key - 1));
    else if (key == kNoKey)
        m_current = m_plain;
    else
        m_current = Face(key);
}

QImage FacePictures::Face(int key) {
    const QImage face = m_inMemory ? QImage() : m_plugin.RenderFace(m_dataFolder, key, m_size);
    return face.isNull() ? m_artwork.RenderFace(key, m_size) : face;
}

QImage FacePictures::Direction(int direction) {
    const QImage segment =
        m_inMemory ? QImage() : m_plugin.RenderDirection(m_dataFolder, direction, m_size);
    return segment.isNull() ? m_artwork.RenderDirection(direction, m_size) : segment;
}

}  // namespace pebblecast
