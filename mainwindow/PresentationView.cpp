/*
 * Lays out and paints the presentation page. Whenever the widget resizes or the choices change,
 * presentation::PlaceOnScreen places the children: the large LCD view, the face LCD view, one key
 * button per key and the key strip. The face itself is not a child but is painted. It is a plain
 * face that m_faces renders at the exact size, after a single-shot timer, with the window's red
 * key copied over it. Until that render matches the face rectangle, paintEvent stretches the
 * window's face picture instead. Refresh passes each LCD frame to both displays and repaints the
 * face when the window's face picture changes.
 */
#include "mainwindow/PresentationView.h"

#include <QContextMenuEvent>
#include <QPainter>

#include "display/LcdView.h"
#include "mainwindow/KeyButton.h"
#include "mainwindow/KeyStrip.h"
#include "mainwindow/MainLayout.h"
#include "resources/keypad/KeypadLayout.h"

namespace pebblecast {

namespace {

// White, as behind the face in the window: the face picture's corners are white.
const QColor kBackground(Qt::white);
// Long enough after a switch or a resize for the screen to show the presentation first.
constexpr int kFaceRenderDelayMs = 150;
constexpr presentation::FaceBase kFace{keypad_layout::kFaceWidth, keypad_layout::kFaceHeight};
// The red key is copied with this many pixels of its surroundings, for its soft edge.
constexpr int kHighlightMargin = 2;

QRect ToRect(const presentation::Area& area) {
    return {area.x, area.y, area.width, area.height};
}

// The face's pieces sit where the window puts them on a face of the same scale.
QPoint FaceShift(const presentation::Layout& layout) {
    // The window's key and glass rectangles are measured on a face placed at kFaceOrigin, and this
    // shift moves them onto the face's top-left corner here.
    return QPoint(layout.face.x, layout.face.y) - main_layout::kFaceOrigin;
}

}  // namespace

QRect PresentationKeyRect(const presentation::Layout& layout, int key) {
    return main_layout::KeyRect(key, layout.faceScale).translated(FaceShift(layout));
}

QRect PresentationFaceDisplayRect(const presentation::Layout& layout) {
    return main_layout::FaceDisplayRect(layout.faceScale).translated(FaceShift(layout));
}

PresentationView::PresentationView(const FacePictures& faces, KeyGlyphPlugin& plugin,
                                   QString dataFolder, const HistoryView& history, QWidget* parent)
    : QWidget(parent),
      m_windowFaces(faces),
      m_faces(plugin, std::move(dataFolder)),
      m_display(new LcdView(LcdSizeIndex::Large, this)),
      m_faceDisplay(new LcdView(LcdSizeIndex::Face, this)),
      m_strip(new KeyStrip(history, this)) {
    for (int key = 0; key < zr480::kKeyCount; ++key) {
        m_keys[size_t(key)] = new KeyButton(key, this);
        // Presses on the buttons leave through the view's own keyDown signal.
        connect(m_keys[size_t(key)], &KeyButton::keyDown, this, &PresentationView::keyDown);
    }
    m_faceRender.setSingleShot(true);
    m_faceRender.setInterval(kFaceRenderDelayMs);
    connect(&m_faceRender, &QTimer::timeout, this, &PresentationView::RenderFace);
}

void PresentationView::SetChoices(presentation::Choices choices) {
    m_choices = choices;
    Relayout();
}

void PresentationView::PrepareFor(QSize screenSize) {
    // The layout is computed for the given screen, not for this widget's present size, and nothing
    // is rendered when the display is shown alone.
    if (!m_choices.withFace) return;
    const presentation::Layout layout =
        presentation::PlaceOnScreen(screenSize.width(), screenSize.height(), m_choices, kFace);
    const QSize face(layout.face.width, layout.face.height);
    // Nothing is rendered when a face of this size already exists, so repeated calls cost nothing.
    if (m_faces.Size() != face) m_faces.Render(face, kNoKey);
}

void PresentationView::SetLook(LcdLook look) {
    m_display->SetLook(look);
    m_faceDisplay->SetLook(look);
}

void PresentationView::Refresh(const zr480::LcdFrame& frame) {
    for (LcdView* display : {m_display, m_faceDisplay}) {
        display->ApplyFrame(frame);
        display->InvalidateIfDirty();
    }
    // A paint of a key button alone may already show the new face in part; the whole face
    // follows here.
    if (m_windowFaces.Current().cacheKey() != m_seenFace) {
        m_seenFace = m_windowFaces.Current().cacheKey();
        update(FaceRect());
    }
}

QRect PresentationView::FaceRect() const {
    return ToRect(m_layout.face);
}

void PresentationView::resizeEvent(QResizeEvent*) {
    Relayout();
}

void PresentationView::Relayout() {
    m_layout = presentation::PlaceOnScreen(width(), height(), m_choices, kFace);
    m_display->SetDisplayScale(m_layout.displayScale);
    m_display->setGeometry(ToRect(m_layout.display));
    m_strip->setVisible(m_choices.keyStrip);
    // With the strip off, keyStrip is an empty Area, so the widget is both hidden and of zero
    // size.
    m_strip->setGeometry(ToRect(m_layout.keyStrip));

    const QRect glass = PresentationFaceDisplayRect(m_layout);
    m_faceDisplay->SetDisplaySize(glass.width(), glass.height());
    m_faceDisplay->setGeometry(glass);
    m_faceDisplay->setVisible(m_choices.withFace);
    for (int key = 0; key < zr480::kKeyCount; ++key) {
        m_keys[size_t(key)]->setGeometry(PresentationKeyRect(m_layout, key));
        m_keys[size_t(key)]->setVisible(m_choices.withFace);
    }
    // Starting the timer again during a run of resizes restarts its delay, so the run ends in one
    // render.
    if (m_choices.withFace && m_faces.Size() != FaceRect().size()) m_faceRender.start();
    update();
}

void PresentationView::RenderFace() {
    // The conditions are checked again when the timer fires: the view may be hidden by then, the
    // face may be off, or PrepareFor may already have rendered this size.
    if (!isVisible() || !m_choices.withFace || m_faces.Size() == FaceRect().size()) return;
    m_faces.Render(FaceRect().size(), kNoKey);
    update(FaceRect());
}

void PresentationView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (m_choices.withFace) DrawFace(painter);
}

void PresentationView::DrawFace(QPainter& painter) {
    const QRect face = FaceRect();
    const QImage& windowFace = m_windowFaces.Current();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // m_faces may still hold another size's render, or none yet.
    if (m_faces.Size() != face.size() || m_faces.Plain().isNull()) {
        painter.drawImage(face, windowFace);  // until this size is rendered
        return;
    }
    painter.drawImage(face.topLeft(), m_faces.Plain());
    const int key = m_windowFaces.HighlightedKey();
    // No overlay is drawn when no key is red, when the window's face is missing, or when the key
    // number is beyond the buttons. All direction keys share the one pad rectangle.
    if (key == kNoKey || windowFace.isNull() || key >= zr480::kKeyCount) return;
    // The red key, from the window's face, over the same key of this one.
    const QRectF base =
        QRectF(keypad_layout::isDirectionKey(key) ? keypad_layout::kDirectionPad
                                                  : keypad_layout::kKeys[size_t(key)])
            .adjusted(-kHighlightMargin, -kHighlightMargin, kHighlightMargin, kHighlightMargin);
    // Base rectangles are in face units at scale 1: `from` maps them into the window's picture and
    // `to` into this face. For example, with a window picture twice kFaceHeight high and faceScale
    // 3, a key edge at x 10 is read at x 20 and drawn at face.x() + 30.
    const double from = double(windowFace.height()) / keypad_layout::kFaceHeight;
    const double to = m_layout.faceScale;
    const QRectF source(base.x() * from, base.y() * from, base.width() * from,
                        base.height() * from);
    const QRectF target(face.x() + base.x() * to, face.y() + base.y() * to, base.width() * to,
                        base.height() * to);
    painter.drawImage(target, windowFace, source);
}

void PresentationView::contextMenuEvent(QContextMenuEvent* event) {
    emit contextMenuRequested(event->globalPos());
}

}  // namespace pebblecast
