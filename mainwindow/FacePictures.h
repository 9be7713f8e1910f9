#pragma once
// The calculator face as the window shows it: the plain face and the current face with the
// last clicked key in red, both at the face's current size, rendered by the plug-in, or from
// the artwork in memory when the plug-in's files cannot be written or its render read.
#include <QImage>
#include <QSize>
#include <QString>

#include <utility>

#include "mainwindow/KeypadArtwork.h"

namespace pebblecast {

class KeyGlyphPlugin;

// No key highlighted.
inline constexpr int kNoKey = 255;

// Lays the pure red pixels of a direction-segment render onto a copy of the plain face, in
// the part of the face where the direction pad lies (rows 100 to half the height, columns 50
// to width - 51).
QImage OverlayDirection(const QImage& plainFace, const QImage& directionRender);

class FacePictures {
public:
    FacePictures(KeyGlyphPlugin& plugin, QString dataFolder)
        : m_plugin(plugin), m_dataFolder(std::move(dataFolder)) {}

    // Renders the faces at `size` with `key` (kNoKey for none) highlighted; the plain face
    // only when the size changed.
    void Render(QSize size, int key);
    // Highlights `key` at the current size.
    void Highlight(int key) { Render(m_size, key); }
    // From now on every face is rendered from the artwork in memory: the artwork could not be
    // unpacked for the plug-in, which would render an incomplete face.
    void UseArtworkInMemory() { m_inMemory = true; }

    const QImage& Current() const { return m_current; }
    const QImage& Plain() const { return m_plain; }
    int HighlightedKey() const { return m_key; }
    QSize Size() const { return m_size; }

private:
    QImage Face(int key);
    QImage Direction(int direction);

    KeyGlyphPlugin& m_plugin;
    KeypadArtwork m_artwork;
    bool m_inMemory = false;
    QString m_dataFolder;
    QImage m_plain;
    QImage m_current;
    QSize m_size;
    int m_key = kNoKey;
};

}  // namespace pebblecast
