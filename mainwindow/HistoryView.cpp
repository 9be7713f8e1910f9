/*
 * Draws HistoryList entries on the history_grid layout and turns left-button gestures into
 * selection changes, anchor updates and drag requests. Pictures are kept per key, and the drawn
 * copy is scaled only when a key's picture changes. Content geometry is shifted into the viewport
 * by the scroll bar's value. List operations return the span they changed, and RepaintSpan updates
 * only those of its rows that are on screen. m_press carries one gesture from press through move
 * to release.
 */
#include "mainwindow/HistoryView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cstdlib>
#include <utility>

#include "mainwindow/HistoryGrid.h"
#include "mainwindow/MainLayout.h"

namespace pebblecast {

using namespace history_grid;

namespace {

const QColor kSelectionFrame(100, 100, 255);
constexpr int kSelectionFrameWidth = 5;
const QColor kCountOutline(0, 0, 100);
constexpr int kCountRadius = 9;
// The count's circle is centred this far left of and above the cell's bottom-right corner.
constexpr int kCountOffset = 13;
// A drag selection starts once the mouse is further than this from the press on either axis.
constexpr int kDragSelectDistance = 9;
// One wheel notch in Qt's angleDelta units.
constexpr int kWheelNotch = 120;

}  // namespace

HistoryView::HistoryView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so that the columns do not change as the content grows past one page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    // paintEvent fills its own area white, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_countFont = QFont(QStringLiteral("Arial"));
    m_countFont.setPixelSize(12);
    m_countFont.setBold(true);
    UpdateScrollRange();
}

// Indexed by key, so every entry of one key shares one image.
const QImage& HistoryView::Picture(int index) const {
    return m_pictures[size_t(m_list.At(index).key)];
}

int HistoryView::Columns() const {
    return history_grid::Columns(viewport()->width());
}

QPoint HistoryView::ToContent(QPoint viewportPoint) const {
    return viewportPoint + QPoint(0, verticalScrollBar()->value());
}

// Empty when no column fits. Index 3 in 3 columns, with the bar at 30, lies at content y 57, which
// is viewport y 27.
QRect HistoryView::CellRect(int index) const {
    const int columns = Columns();
    if (columns <= 0) return {};
    const Cell cell = CellOf(index, columns);
    return {cell.x, cell.y - verticalScrollBar()->value(), cell.width, cell.height};
}

int HistoryView::EntryAt(QPoint viewportPoint) const {
    const QPoint at = ToContent(viewportPoint);
    return history_grid::EntryAt(at.x(), at.y(), Columns(), m_list.Count());
}

// Example: 10 entries in 3 columns fill 4 rows, 224 pixels; a 150-pixel viewport then gives a
// maximum of 74. The page step is at least one row.
void HistoryView::UpdateScrollRange() {
    const int content = ContentHeight(m_list.Count(), Columns());
    const int rows = std::max(1, VisibleRows(viewport()->height()));
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(kPitchY);
    bar->setPageStep(rows * kPitchY);
    bar->setRange(0, std::max(0, content - viewport()->height()));
}

void HistoryView::AddEntry(const QImage& picture, int key) {
    QImage& stored = m_pictures[size_t(key)];
    // Equal cache keys mean the same image data again, so the rescale to 65 x 50 happens only when
    // a key's picture changes.
    if (stored.cacheKey() != picture.cacheKey()) {
        stored = picture;
        const QSize inset(kCellWidth - 2 * kPictureInset, kCellHeight - 2 * kPictureInset);
        m_drawn[size_t(key)] =
            picture.scaled(inset, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const int before = m_list.Count();
    const int index = m_list.Add(key);
    // Only a new entry changes the row count and jumps to the end; a run counted once more just
    // repaints its cell.
    if (m_list.Count() != before) {
        UpdateScrollRange();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
    viewport()->update(CellRect(index));
    emit entriesChanged();
}

void HistoryView::ClearAll() {
    m_list.Clear();
    UpdateScrollRange();
    viewport()->update();
    emit entriesChanged();
    emit selectionChanged(false);
}

void HistoryView::SelectAll() {
    RepaintSpan(m_list.SelectAll());
    emit selectionChanged(m_list.CountSelected() > 0);
}

void HistoryView::DeselectAll() {
    RepaintSpan(m_list.DeselectAll());
    emit selectionChanged(false);
}

void HistoryView::RepaintSpan(HistoryList::Span span) {
    if (span.IsEmpty()) return;
    // Only the rows the viewport shows can need it.
    const int top = verticalScrollBar()->value();
    const Range shown = EntriesInRows(top, top + viewport()->height(), Columns(), m_list.Count());
    const int first = std::max(span.first, shown.first);
    const int last = std::min(span.last, shown.last);
    if (first > last) return;
    // Repaints one full-width band from the first row's top to the last row's bottom; QRect's
    // bottom is inclusive, hence the + 1.
    const int rowsTop = CellRect(first).top();
    viewport()->update(
        QRect(0, rowsTop, viewport()->width(), CellRect(last).bottom() + 1 - rowsTop));
}

void HistoryView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void HistoryView::DrawCount(QPainter& painter, QPoint centre, int count, const QFont& font) {
    const QRect box(centre.x() - kCountRadius, centre.y() - kCountRadius, 2 * kCountRadius,
                    2 * kCountRadius);
    painter.setPen(QPen(kCountOutline, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(box);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, QString::number(count));
}

void HistoryView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    const int top = verticalScrollBar()->value();
    // area.bottom() is inclusive, so the + 1 gives the exclusive end that EntriesInRows expects;
    // cells in those rows outside the area are skipped below.
    const Range shown =
        EntriesInRows(top + area.top(), top + area.bottom() + 1, Columns(), m_list.Count());
    for (int i = shown.first; i <= shown.last; ++i) {
        const QRect cell = CellRect(i);
        if (!cell.intersects(area)) continue;
        const HistoryList::Entry& entry = m_list.At(i);
        painter.drawImage(cell.topLeft() + QPoint(kPictureInset, kPictureInset),
                          m_drawn[size_t(entry.key)]);
        if (entry.selected) {
            const int w = kSelectionFrameWidth;
            painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), w), kSelectionFrame);
            painter.fillRect(QRect(cell.left(), cell.bottom() + 1 - w, cell.width(), w),
                             kSelectionFrame);
            painter.fillRect(QRect(cell.left(), cell.top(), w, cell.height()), kSelectionFrame);
            painter.fillRect(QRect(cell.right() + 1 - w, cell.top(), w, cell.height()),
                             kSelectionFrame);
        }
        // right() + 1 and bottom() + 1 are the cell's exclusive edges, so the centre sits 13
        // pixels in from each, and the radius-9 circle stays within the cell.
        if (entry.count > 1)
            DrawCount(painter,
                      QPoint(cell.right() + 1 - kCountOffset, cell.bottom() + 1 - kCountOffset),
                      entry.count, m_countFont);
    }
}

bool HistoryView::InSplitterGrip(QPoint viewportPoint) const {
    // Measured in the widget's own coordinates, so from the frame's outer top rather than the
    // viewport's.
    return viewport()->mapTo(this, viewportPoint).y() <= main_layout::kSplitterGrip;
}

void HistoryView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (InSplitterGrip(event->pos())) {
        // The window's splitter lies along the view's top edge.
        m_press = Press::PassThrough;
        // An ignored press goes on to the parent, where the splitter can take it; the moves and
        // the release of this gesture pass through too.
        event->ignore();
        return;
    }
    m_pressPoint = ToContent(event->pos());
    m_pressShift = event->modifiers() & Qt::ShiftModifier;
    m_dragSelectActive = false;
    const int entry = EntryAt(event->pos());
    // With no selection the press may become an anchor click or a drag selection. With a
    // selection, a press on any entry may become a drag out, and a press elsewhere clears at once,
    // anchoring at the last entry.
    if (m_list.CountSelected() == 0) {
        m_press = Press::Click;
    } else if (entry >= 0) {
        m_press = Press::OnSelection;
    } else {
        m_press = Press::None;
        ClearSelectionAt(entry);
    }
}

void HistoryView::mouseMoveEvent(QMouseEvent* event) {
    if (m_press == Press::PassThrough) {
        event->ignore();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        m_press = Press::None;
        m_dragSelectActive = false;
        return;
    }
    const QPoint moved = ToContent(event->pos()) - m_pressPoint;
    const bool dragged = moved.manhattanLength() >= QApplication::startDragDistance();
    // Moving the system drag distance starts the drag out; m_press becomes None, so the release
    // does not clear the selection.
    if (m_press == Press::OnSelection && dragged) {
        m_press = Press::None;
        emit dragRequested();
        return;
    }
    if (m_press != Press::Click) return;
    // Past 9 pixels on either axis, drag selection starts from the pressed entry, or, for a press
    // in a margin, from the first entry reached.
    if (!m_dragSelectActive &&
        std::max(std::abs(moved.x()), std::abs(moved.y())) > kDragSelectDistance) {
        m_dragSelectActive = true;
        m_list.SetDragIndex(
            history_grid::EntryAt(m_pressPoint.x(), m_pressPoint.y(), Columns(), m_list.Count()));
    }
    if (m_dragSelectActive) DragSelectTo(event->pos());
}

void HistoryView::DragSelectTo(QPoint viewportPoint) {
    const int entry = EntryAt(viewportPoint);
    if (entry < 0) return;
    const int from = m_list.DragIndex() >= 0 ? m_list.DragIndex() : entry;
    // SelectRange only adds, so moving back keeps entries selected; starting from the last entry
    // reached also covers entries a fast move skipped.
    RepaintSpan(m_list.SelectRange(from, entry));
    m_list.SetDragIndex(entry);
    ScrollToShow(entry);
    emit selectionChanged(true);
}

void HistoryView::ScrollToShow(int entry) {
    const QRect cell = CellRect(entry);
    QScrollBar* bar = verticalScrollBar();
    // One row per move event; QScrollBar clamps the value to its range.
    if (cell.top() < 0)
        bar->setValue(bar->value() - kPitchY);
    else if (cell.bottom() >= viewport()->height())
        bar->setValue(bar->value() + kPitchY);
}

void HistoryView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Reset first, so that every path below ends the gesture.
    const Press press = std::exchange(m_press, Press::None);
    if (press == Press::PassThrough) {
        event->ignore();
        return;
    }
    const int pressed =
        history_grid::EntryAt(m_pressPoint.x(), m_pressPoint.y(), Columns(), m_list.Count());
    const QPoint moved = ToContent(event->pos()) - m_pressPoint;
    const bool dragged = moved.manhattanLength() >= QApplication::startDragDistance();
    if (press == Press::OnSelection) {
        // Reached only when no drag out began: pressing and releasing on an entry clears the
        // selection and anchors there.
        ClearSelectionAt(pressed);
    } else if (press == Press::Click && !m_dragSelectActive && !dragged && pressed >= 0) {
        Click(pressed, m_pressShift);
    } else if (m_dragSelectActive && m_list.CountSelected() > 0) {
        emit selectionChanged(true);
    }
    m_dragSelectActive = false;
}

void HistoryView::ClearSelectionAt(int entry) {
    DeselectAll();
    // A miss (-1) anchors at the last entry, so a later Shift+click selects from there.
    m_list.SetAnchor(entry >= 0 ? entry : m_list.Count() - 1);
}

void HistoryView::Click(int entry, bool shift) {
    if (!shift) {
        m_list.SetAnchor(entry);
        return;
    }
    // Shift+click with no anchor does nothing.
    if (m_list.Anchor() < 0) return;
    RepaintSpan(m_list.SelectRange(m_list.Anchor(), entry));
    emit selectionChanged(m_list.CountSelected() > 0);
}

void HistoryView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (InSplitterGrip(event->pos())) {
        event->ignore();
        return;
    }
    // Toggles between all selected and none, the anchor set as after a press.
    if (m_list.CountSelected() == 0)
        SelectAll();
    else
        ClearSelectionAt(EntryAt(event->pos()));
}

void HistoryView::wheelEvent(QWheelEvent* event) {
    // Deltas are summed so that fine-grained wheels scroll once a whole notch adds up; the
    // division truncates toward zero, so the remainder keeps its sign. Two deltas of 60 make one
    // notch: up one row, or one page with Ctrl.
    m_wheelAngle += event->angleDelta().y();
    const int notches = m_wheelAngle / kWheelNotch;
    m_wheelAngle -= notches * kWheelNotch;
    QScrollBar* bar = verticalScrollBar();
    const int step = event->modifiers() & Qt::ControlModifier ? bar->pageStep() : kPitchY;
    bar->setValue(bar->value() - notches * step);
    // Accepted, so the parent does not scroll as well.
    event->accept();
}

}  // namespace pebblecast
