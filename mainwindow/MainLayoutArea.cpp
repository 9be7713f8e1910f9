/*
 * Implements the main window's client area. The constructor builds every child widget, and each
 * resize runs Relayout, which sets the face scale from the height and then places the toolbar,
 * face display, key buttons and right-hand panel using the main_layout arithmetic. m_scale,
 * m_panel and m_separatorTop are the state that layout, painting and mouse handling share. A
 * left-button press on a display starts a picture drag once the mouse moves far enough. A press on
 * the splitter draws an outline that follows the mouse, and the history only moves on release.
 */
#include "mainwindow/MainLayoutArea.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <utility>

#include "display/LcdView.h"
#include "mainwindow/FacePictures.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/KeyButton.h"

namespace pebblecast {

using namespace main_layout;

namespace {
// Each Relayout restarts the single-shot timer, so during a continuous resize the face is rendered
// once, 80 ms after the last size change.
constexpr int kFaceRenderDelayMs = 80;
}  // namespace

MainLayoutArea::MainLayoutArea(FacePictures& faces, QWidget* parent)
    : QWidget(parent),
      m_faces(faces),
      m_toolBar(new QToolBar(this)),
      m_faceDisplay(new LcdView(LcdSizeIndex::Face, this)),
      m_largeDisplay(new LcdView(LcdSizeIndex::Large, this)),
      m_history(new HistoryView(this)),
      m_hideButton(new QPushButton(tr("Masquer l'historique des touches"), this)),
      m_clearButton(new QPushButton(tr("Effacer l'historique des touches"), this)) {
    // Without tracking, mouseMoveEvent would only arrive with a button held, and the splitter
    // cursor could not follow a plain hover.
    setMouseTracking(true);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setMovable(false);
    m_hideButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    m_hideButton->setToolTip(m_hideButton->text());
    m_clearButton->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    m_clearButton->setToolTip(m_clearButton->text());
    for (QPushButton* button : {m_hideButton, m_clearButton}) button->setFocusPolicy(Qt::NoFocus);
    m_faceDisplay->setToolTip(tr("Faites glisser l'écran vers un autre programme"));
    m_largeDisplay->setToolTip(m_faceDisplay->toolTip());
    for (int key = 0; key < zr480::kKeyCount; ++key) {
        m_keys[size_t(key)] = new KeyButton(key, this);
        connect(m_keys[size_t(key)], &KeyButton::keyDown, this, &MainLayoutArea::keyDown);
    }
    m_faceRenderDelay.setSingleShot(true);
    m_faceRenderDelay.setInterval(kFaceRenderDelayMs);
    connect(&m_faceRenderDelay, &QTimer::timeout, this, &MainLayoutArea::RenderFaceAtCurrentSize);
    // This is a first guess that the pending resize's PlacePanel may move up to give the history
    // its 75 pixels.
    m_separatorTop = FirstSeparatorTop(FirstClientSize().height());
}

int MainLayoutArea::HistoryTop() const {
    return m_panel.history.top();
}

QRect MainLayoutArea::FaceRect() const {
    return {kFaceOrigin, FaceSize(m_scale)};
}

void MainLayoutArea::resizeEvent(QResizeEvent*) {
    Relayout();
}

void MainLayoutArea::Relayout() {
    m_toolBar->setGeometry(0, 0, width(), kToolBarHeight);
    m_scale = main_layout::FaceScale(height());
    PlaceFace();
    PlacePanel();
    // The re-render is only scheduled when the cached picture's size differs from the scaled face
    // size, so a resize that keeps the height costs nothing.
    if (m_faces.Size() != FaceSize(m_scale)) m_faceRenderDelay.start();
    update();
}

void MainLayoutArea::PlaceFace() {
    const QRect display = FaceDisplayRect(m_scale);
    m_faceDisplay->SetDisplaySize(display.width(), display.height());
    m_faceDisplay->setGeometry(display);
    for (int key = 0; key < zr480::kKeyCount; ++key)
        m_keys[size_t(key)]->setGeometry(KeyRect(key, m_scale));
}

void MainLayoutArea::PlacePanel() {
    m_panel = main_layout::PlacePanel(size(), m_scale, m_separatorTop, m_hideButton->sizeHint(),
                                      m_clearButton->sizeHint());
    // Storing the separator that PlacePanel actually chose keeps later MoveSplitter deltas
    // relative to where it really stands.
    m_separatorTop = m_panel.separator.top();
    m_largeDisplay->FitToArea(m_panel.largeDisplayRoom.width(), m_panel.largeDisplayRoom.height(),
                              m_panel.largeDisplayZoom);
    // FitToArea runs first, so GetDisplaySize returns the fitted size that PlaceLargeDisplay
    // centres.
    m_largeDisplay->setGeometry(PlaceLargeDisplay(m_panel, m_largeDisplay->GetDisplaySize()));
    m_history->setGeometry(m_panel.history);
    m_hideButton->setGeometry(m_panel.hideButton);
    m_clearButton->setGeometry(m_panel.clearButton);
}

void MainLayoutArea::MoveSplitter(int delta) {
    if (delta == 0) return;
    m_separatorTop += delta;
    PlacePanel();
    update();
}

void MainLayoutArea::SetHistoryTop(int top) {
    m_separatorTop = SeparatorTopForHistory(top);
    // Before the first resize, m_panel is not laid out yet; the stored separator is picked up by
    // the pending resize's Relayout.
    if (testAttribute(Qt::WA_PendingResizeEvent)) return;
    PlacePanel();
    update();
}

void MainLayoutArea::RenderFaceAtCurrentSize() {
    m_faces.Render(FaceSize(m_scale), m_faces.HighlightedKey());
    update(FaceRect());
}

void MainLayoutArea::RepaintFace() {
    update(FaceRect());
}

void MainLayoutArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = FaceRect();
    // The white background covers everything below the top line up to 7 pixels past the face's
    // right edge.
    painter.fillRect(QRect(0, kTopLineBottom, face.right() + 7, height() - kTopLineBottom),
                     Qt::white);
    const QImage& picture = m_faces.Current();
    if (!picture.isNull()) {
        // While the delayed render is pending, the picture's size differs from the face and it is
        // drawn stretched with smoothing.
        if (picture.size() == face.size()) {
            painter.drawImage(face.topLeft(), picture);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(face, picture);
        }
    }
    // Etched lines: under the toolbar, between the face and the panel, above the history.
    const QColor dark = palette().color(QPalette::Mid);
    painter.fillRect(QRect(0, kTopLineY, width(), 1), dark);
    painter.fillRect(m_panel.panelLine, dark);
    // The dark fill skips the separator's last row and the light fill skips its first, so a
    // two-row separator shows dark above light.
    painter.fillRect(m_panel.separator.adjusted(0, 0, 0, -1), dark);
    painter.fillRect(m_panel.separator.adjusted(0, 1, 0, 0), palette().color(QPalette::Light));
    if (m_dragStartTop)
        painter.fillRect(QRect(m_panel.history.left(), m_outlineTop, m_panel.history.width(), 2),
                         palette().color(QPalette::Dark));
}

bool MainLayoutArea::OverSplitter(QPoint point) const {
    const QRect& history = m_panel.history;
    return !m_history->isHidden() && point.x() >= history.left() && point.x() <= history.right() &&
           std::abs(point.y() - history.top()) <= kSplitterGrip;
}

void MainLayoutArea::mouseMoveEvent(QMouseEvent* event) {
    // A pending display press takes every move until it either becomes a drag or is dropped, so
    // the splitter code never sees it.
    if (m_pressedDisplay) {
        if (!(event->buttons() & Qt::LeftButton)) {
            m_pressedDisplay = nullptr;
        } else if ((event->pos() - m_displayPressPoint).manhattanLength() >=
                   QApplication::startDragDistance()) {
            // The pointer is cleared before the signal is emitted, so one press requests at most
            // one drag.
            emit displayDragRequested(std::exchange(m_pressedDisplay, nullptr));
        }
        return;
    }
    if (m_dragStartTop) {
        const int candidate =
            ClampSplitter(event->pos().y(), m_outlineTop, height(), m_clearButton->height());
        // Candidates within 4 pixels of the start snap back to the start. Passing m_outlineTop as
        // previous keeps the outline where it is when the mouse goes above the top line.
        const int top = SplitterMoves(*m_dragStartTop, candidate) ? candidate : *m_dragStartTop;
        if (top != m_outlineTop) {
            m_outlineTop = top;
            // The whole-height strip over the history column erases the old outline and draws the
            // new one.
            update(QRect(m_panel.history.left(), 0, m_panel.history.width(), height()));
        }
        return;
    }
    if (OverSplitter(event->pos()))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void MainLayoutArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The face display is tested first, so it wins where the two displays overlap.
    for (LcdView* display : {m_faceDisplay, m_largeDisplay}) {
        if (display->isVisible() && display->geometry().contains(event->pos())) {
            m_pressedDisplay = display;
            m_displayPressPoint = event->pos();
            return;
        }
    }
    if (!OverSplitter(event->pos())) return;
    m_dragStartTop = HistoryTop();
    m_outlineTop = HistoryTop();
    update();
}

void MainLayoutArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressedDisplay = nullptr;
    if (event->button() != Qt::LeftButton || !m_dragStartTop) return;
    m_dragStartTop.reset();
    // On release the outline's offset becomes the move. A zero offset moves nothing, and the
    // update below still erases the outline.
    MoveSplitter(m_outlineTop - HistoryTop());
    update();
}

}  // namespace pebblecast
