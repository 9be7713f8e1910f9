#pragma once
// What the presentation mode shows, full screen on a plain background: the large display as
// big as the screen allows at a whole number of pixels per LCD dot, the calculator face beside
// it with its own face display and key buttons (unless the display is shown alone), and the
// strip of the last keys pressed under it. No tooltip covers the display.
//
// The face is drawn from a render of the plain face at this size, made shortly after the size
// is known (until then the window's face is drawn enlarged); the last key pressed is laid over
// it in red from the window's face, so that a click costs no extra render.
#include <QTimer>
#include <QWidget>

#include <array>

#include "core/KeyTable.h"
#include "display/LcdDotGrid.h"
#include "mainwindow/FacePictures.h"
#include "mainwindow/PresentationLayout.h"

namespace pebblecast::zr480 {
struct LcdFrame;
}

namespace pebblecast {

class HistoryView;
class KeyButton;
class KeyStrip;
class LcdView;

// Where the presentation puts a key button and the face display over the face of `layout`.
QRect PresentationKeyRect(const presentation::Layout& layout, int key);
QRect PresentationFaceDisplayRect(const presentation::Layout& layout);

class PresentationView : public QWidget {
    Q_OBJECT
public:
    // `faces` is the window's face with its red key; `plugin` and `dataFolder` render this
    // view's own plain face.
    PresentationView(const FacePictures& faces, KeyGlyphPlugin& plugin, QString dataFolder,
                     const HistoryView& history, QWidget* parent = nullptr);

    void SetChoices(presentation::Choices choices);
    // Renders the face for a presentation on a screen of `screenSize` now (with the face
    // shown), so that switching to it there costs no render in front of the class.
    void PrepareFor(QSize screenSize);
    void SetLook(LcdLook look);
    // The LCD frame, and a repaint of the face when the window's face changed.
    void Refresh(const zr480::LcdFrame& frame);

    const presentation::Layout& Layout() const { return m_layout; }
    LcdView& Display() { return *m_display; }
    LcdView& FaceDisplay() { return *m_faceDisplay; }
    KeyButton& KeyButtonAt(int key) { return *m_keys[size_t(key)]; }
    KeyStrip& Strip() { return *m_strip; }

signals:
    void keyDown(int key);
    void contextMenuRequested(QPoint globalPosition);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Relayout();
    void RenderFace();
    void DrawFace(QPainter& painter);
    QRect FaceRect() const;

    const FacePictures& m_windowFaces;
    FacePictures m_faces;
    presentation::Choices m_choices;
    presentation::Layout m_layout;
    LcdView* m_display;
    LcdView* m_faceDisplay;
    KeyStrip* m_strip;
    std::array<KeyButton*, zr480::kKeyCount> m_keys{};
    QTimer m_faceRender;
    // The window's face picture at the last refresh, to see when it changes.
    qint64 m_seenFace = 0;
};

}  // namespace pebblecast
