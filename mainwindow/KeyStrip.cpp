#include "mainwindow/KeyStrip.h"

#include <QPainter>

#include "mainwindow/HistoryGrid.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/PresentationLayout.h"

namespace pebblecast {

namespace {
// Where the history centres the count of a run in a cell: this far in from its bottom-right
// corner.
constexpr int kCountInset = 13;
}  // namespace

void DrawKeyStrip(QPainter& painter, const HistoryView& history, QSize size) {
    using namespace history_grid;
    const presentation::StripCells cells =
        presentation::PlaceStripCells(history.CountEntries(), size.width(), size.height());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Each cell is drawn as the history draws it, on a scale that makes it as high as the strip.
    const double scale = double(size.height()) / kCellHeight;
    for (int i = 0; i < cells.shown; ++i) {
        const int index = cells.first + i;
        painter.save();
        painter.translate(cells.left + i * cells.pitch, 0);
        painter.scale(scale, scale);
        painter.drawImage(QRect(0, 0, kCellWidth, kCellHeight), history.Picture(index));
        const int count = history.Entries().At(index).count;
        if (count > 1)
            HistoryView::DrawCount(painter,
                                   QPoint(kCellWidth - kCountInset, kCellHeight - kCountInset),
                                   count, history.CountFont());
        painter.restore();
    }
}

KeyStrip::KeyStrip(const HistoryView& history, QWidget* parent)
    : QWidget(parent), m_history(history) {
    connect(&history, &HistoryView::entriesChanged, this, qOverload<>(&QWidget::update));
}

int KeyStrip::FirstShown() const {
    return presentation::PlaceStripCells(m_history.CountEntries(), width(), height()).first;
}

int KeyStrip::CountShown() const {
    return presentation::PlaceStripCells(m_history.CountEntries(), width(), height()).shown;
}

void KeyStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawKeyStrip(painter, m_history, size());
}

}  // namespace pebblecast
