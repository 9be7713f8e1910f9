/*
 * Renders the keypad face and the direction segments inside this process from the resource SVGs.
 * The face document is parsed once and kept, and each face render only changes its highlighted
 * key. Direction SVGs are read again on every call. Both kinds of render leave in the pixel format
 * the window uses for the plug-in's PNG renders.
 */
#include "mainwindow/KeypadArtwork.h"

#include <QString>

#include <array>

#include "plugin/LoadSVGId.h"
#include "plugin/SvgRender.h"
#include "plugin/TextFile.h"

namespace pebblecast {

namespace {

const QString kFace = QStringLiteral(":/keypad/Norvane.svg");
// Indexed by direction number, as the plug-in's.
const std::array<QString, 4> kDirections = {
    QStringLiteral(":/keypad/up.svg"), QStringLiteral(":/keypad/left.svg"),
    QStringLiteral(":/keypad/down.svg"), QStringLiteral(":/keypad/right.svg")};

// The renders as the window reads them back from the plug-in's PNG files.
QImage AsRead(const QImage& image) {
    // Converting to RGB32 gives callers the same format whichever source drew the picture; a null
    // render stays null.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

KeypadArtwork::KeypadArtwork() = default;
KeypadArtwork::~KeypadArtwork() = default;

QImage KeypadArtwork::RenderFace(int key, QSize size) {
    // The face SVG is parsed on the first call only, and later calls reuse the same document.
    if (!m_face) m_face = std::make_unique<LoadSVGId>(kFace, kFace);
    m_face->highlightKey(key);
    return AsRead(keyglyph::renderSvg(m_face->workingText(), size.width(), size.height(),
                                      keyglyph::RenderQuality::Smooth));
}

QImage KeypadArtwork::RenderDirection(int direction, QSize size) const {
    // A direction outside 0-3 returns a null image instead of indexing past the array.
    if (direction < 0 || direction >= int(kDirections.size())) return {};
    return AsRead(keyglyph::renderSvg(keyglyph::readTextFile(kDirections[size_t(direction)]),
                                      size.width(), size.height(), keyglyph::RenderQuality::Plain));
}

}  // namespace pebblecast
