/*
 * Shows the capture store as a scrolled grid. The view owns a CaptureStore and a CaptureGrid, and
 * each command that changes the count or the zoom calls Relayout, so the column count and scroll
 * ranges match the viewport. Painting moves each cell from content to viewport coordinates by
 * subtracting the scroll position, and draws only cells that touch the exposed area. A plain left
 * press waits in m_press until release (a click passed to the store) or a move past the drag
 * distance (dragStarted). Ctrl and Shift presses go to the store at once, and each index the store
 * returns is emitted as selectionChanged.
 */
#include "capture/CaptureGridView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "capture/CaptureImage.h"

namespace pebblecast {

using namespace capture;

namespace {

// Red marks a capture for which the store reports a selection frame; white is used otherwise.
const QColor kSelectedFrame(255, 0, 0);
const QColor kPlainFrame(255, 255, 255);
constexpr int kFrameWidth = 2;
constexpr int kCaptionPixels = 14;

void SetScrollBar(QScrollBar* bar, int content, int client, int page, int line) {
    // The range is how far the content overflows the client, 0 when it fits. The page step is
    // raised to at least 1 because Layout can give a page of 0.
    bar->setRange(0, std::max(0, content - client));
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(line);
}

}  // namespace

CaptureGridView::CaptureGridView(QWidget* parent)
    : QAbstractScrollArea(parent), m_store(tr("Écran").toStdString()) {
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent fills the exposed area itself, so Qt's background fill is switched off.
    viewport()->setAutoFillBackground(false);
    m_captionFont.setStyleHint(QFont::SansSerif, QFont::PreferQuality);
    // Takes the default family for the sans-serif hint, so Qt picks the caption typeface.
    m_captionFont.setFamily(QFont(m_captionFont).defaultFamily());
    m_captionFont.setPixelSize(kCaptionPixels);
    m_captionFont.setWeight(QFont::Bold);
    // Sets the grid and the scroll bars for the empty store before the first paint.
    Relayout();
}

QPoint CaptureGridView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

bool CaptureGridView::AddCapture(std::span<const PixelWord> pixels) {
    // A full store refuses the capture, and nothing is laid out again.
    if (!m_store.AddCapture(pixels)) return false;
    Relayout();
    // Relayout runs first, so the maximum already counts the new row and the new capture at the
    // end comes into view.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
    return true;
}

std::optional<int> CaptureGridView::DeleteSelected() {
    const std::optional<int> selected = m_store.DeleteSelected();
    // With nothing selected, neither the layout nor the picture changes.
    if (!selected) return selected;
    Relayout();
    viewport()->update();
    return selected;
}

void CaptureGridView::ZoomIn() {
    if (m_store.ZoomIn()) AfterZoom();
}

void CaptureGridView::ZoomOut() {
    if (m_store.ZoomOut()) AfterZoom();
}

void CaptureGridView::AfterZoom() {
    // The cell size must change before Relayout, which computes the pitches from it.
    m_grid.SetDisplaySize(m_store.DisplaySize());
    Relayout();
    // The current capture stays in view: its cell at the top-left, as far as the view scrolls.
    if (const int current = m_store.Current(); current >= 0 && current < m_store.Count())
        ScrollTo(m_grid.SlotX(current), m_grid.SlotY(current));
    viewport()->update();
}

void CaptureGridView::SelectAll() {
    m_store.SelectAll();
    viewport()->update();
}

void CaptureGridView::Next() {
    Scroll(m_store.Next());
}

void CaptureGridView::Previous() {
    Scroll(m_store.Previous());
}

void CaptureGridView::Scroll(NavigationScroll scroll) {
    switch (scroll) {
        case NavigationScroll::None: return;
        // ToTop also resets the horizontal position; ToBottom leaves it as it is.
        case NavigationScroll::ToTop: ScrollTo(0, 0); break;
        case NavigationScroll::ToBottom:
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            break;
        case NavigationScroll::MakeRowVisible: {
            const int current = m_store.Current();
            const std::optional<CellRect> cell = m_grid.Cell(current, m_store.Count());
            const int top = verticalScrollBar()->value();
            const int bottom = top + viewport()->height();
            // Scrolls only when the current cell is cut off above or below; its row then goes to
            // the top of the view.
            if (cell && (cell->top < top || cell->bottom > bottom))
                verticalScrollBar()->setValue(m_grid.SlotY(current));
            break;
        }
    }
    viewport()->update();
}

void CaptureGridView::ScrollTo(int x, int y) {
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void CaptureGridView::Relayout() {
    const QSize client = viewport()->size();
    const GridScrollSizes sizes = m_grid.Layout(client.width(), client.height(), m_store.Count());
    SetScrollBar(horizontalScrollBar(), sizes.total.width, client.width(), sizes.page.width,
                 sizes.line.width);
    SetScrollBar(verticalScrollBar(), sizes.total.height, client.height(), sizes.page.height,
                 sizes.line.height);
}

void CaptureGridView::resizeEvent(QResizeEvent*) {
    // A resize only lays the grid out again; ScrollAfterWindowResize chooses the position
    // separately.
    Relayout();
}

void CaptureGridView::ScrollAfterWindowResize() {
    if (!m_store.HasCaptures()) return;
    // A single column shows the last capture; several columns (or no need to scroll) the top.
    const int columnsThatFit =
        (viewport()->width() - CaptureGrid::kViewBorder) / m_grid.ColumnPitch();
    // At native size a 500-wide viewport fits (500 - 6) / 234 = 2 columns and goes to the top. A
    // 300-wide viewport fits 1 column and shows the last capture, unless the bar has no range.
    if (columnsThatFit >= 2 || verticalScrollBar()->maximum() == 0) {
        ScrollTo(0, 0);
    } else {
        const int last = m_store.Count() - 1;
        ScrollTo(m_grid.SlotX(last), m_grid.SlotY(last));
    }
}

void CaptureGridView::scrollContentsBy(int, int) {
    // Cells are placed from the scroll position on each paint, so a scroll only needs a repaint.
    viewport()->update();
}

QRect CaptureGridView::ViewportRect(const CellRect& rect) const {
    // Content to viewport: the scroll position is subtracted.
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top)
        .translated(-ScrollPosition());
}

void CaptureGridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    for (int index = 0; index < m_store.Count(); ++index) {
        const std::optional<CellRect> cell = m_grid.Cell(index, m_store.Count());
        // The cell is widened by one pixel on each side because the 2-pixel frame is centred on
        // the cell edge. This repaints the frame even when only its outer half is exposed.
        if (cell && ViewportRect(*cell).adjusted(-1, -1, 1, 1).intersects(event->rect()))
            PaintCell(painter, index, *cell);
    }
}

void CaptureGridView::PaintCell(QPainter& painter, int index, const CellRect& cell) const {
    const CaptureRecord& record = m_store.Record(index);
    const QRect picture = ViewportRect(CaptureGrid::Picture(cell));
    // The display pixels at the current zoom are drawn unscaled at the picture's top-left.
    painter.drawImage(picture.topLeft(), ToQImage(record.displayPixels, m_store.DisplaySize()));

    // An empty caption leaves the band blank.
    if (!record.caption.empty()) {
        const QRect caption = ViewportRect(CaptureGrid::Caption(cell));
        painter.setFont(m_captionFont);
        painter.setPen(palette().color(QPalette::Text));
        // A long caption is cut at the right with an ellipsis to fit the band's width.
        const QString text = QFontMetrics(m_captionFont)
                                 .elidedText(QString::fromStdString(record.caption), Qt::ElideRight,
                                             caption.width());
        painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, text);
    }

    // The frame is drawn last, over the picture and caption, around the whole cell.
    QPen frame(m_store.ShowsSelectionFrame(index) ? kSelectedFrame : kPlainFrame, kFrameWidth);
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ViewportRect(cell));
}

void CaptureGridView::mousePressEvent(QMouseEvent* event) {
    // Only the left button selects; presses with other buttons are ignored.
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = ContentPoint(event->pos());
    const int index = m_grid.HitTest(at.x(), at.y(), m_store.Count());
    // A press on a margin or on empty space changes nothing and starts no drag.
    if (index < 0) return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl is checked first, so Ctrl+Shift acts as Ctrl.
    if (modifiers & Qt::ControlModifier) {
        Report(m_store.CtrlClick(index));
    } else if (modifiers & Qt::ShiftModifier) {
        Report(m_store.ShiftClick(index));
    } else {
        // Whether this press is a click or the start of a drag is known once the mouse moves
        // away or is released.
        m_press = Press{index, event->pos()};
    }
}

void CaptureGridView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_press || !(event->buttons() & Qt::LeftButton)) return;
    // A movement shorter than the platform's drag distance keeps the press a possible click.
    if ((event->pos() - m_press->at).manhattanLength() < QApplication::startDragDistance()) return;
    // The press is dropped so that the later release is not also counted as a click.
    m_press.reset();
    emit dragStarted();
}

void CaptureGridView::mouseReleaseEvent(QMouseEvent* event) {
    // No pending press means no click: after a modifier click, after a drag or after a press off
    // the captures.
    if (event->button() != Qt::LeftButton || !m_press) return;
    const int index = m_press->index;
    m_press.reset();
    Report(m_store.Click(index));
}

void CaptureGridView::Report(const std::vector<int>& chosen) {
    // The view is repainted whatever the list holds, then one signal is emitted for each index the
    // store returned.
    viewport()->update();
    for (int index : chosen) emit selectionChanged(index);
}

void CaptureGridView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    QScrollBar* bar = verticalScrollBar();
    // Ctrl with the wheel scrolls a page; without it the wheel scrolls one row, the line step
    // Relayout set.
    const int step = event->modifiers() & Qt::ControlModifier ? bar->pageStep() : bar->singleStep();
    // A positive delta (wheel up) scrolls up; setValue keeps the value inside the bar's range.
    bar->setValue(bar->value() + (delta > 0 ? -step : step));
    event->accept();
}

void CaptureGridView::keyPressEvent(QKeyEvent* event) {
    // Ignored so the key goes on to the parent, where the window's commands handle it.
    event->ignore();
}

}  // namespace pebblecast
