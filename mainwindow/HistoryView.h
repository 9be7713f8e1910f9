#pragma once
// The key-press history view: a scrolling grid of key pictures, one cell per entry, with the
// selection framed in blue and the count of a run of direction-key presses in a circle. The
// entries live in HistoryList; the view draws only the cells the paint touches, and keeps one
// picture per key rather than one per entry, so that long lessons stay light.
//
// Mouse: a click sets the anchor, Shift+click selects from the anchor, dragging over the grid
// selects what it passes (scrolling when needed), a double click selects all or clears, and a
// press on the selection that moves asks the window to drag the selection out.
#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>

#include <array>

#include "core/KeyTable.h"
#include "mainwindow/HistoryList.h"

namespace pebblecast {

class HistoryView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);

    // Adds a click on key `key`, shown by its 69 x 54 `picture`, and scrolls to the end.
    void AddEntry(const QImage& picture, int key);
    void ClearAll();
    void SelectAll();
    void DeselectAll();

    int CountEntries() const { return m_list.Count(); }
    int CountSelected() const { return m_list.CountSelected(); }
    const HistoryList& Entries() const { return m_list; }
    // The picture entry `index` shows (69 x 54).
    const QImage& Picture(int index) const;
    // Where entry `index` lies in the viewport.
    QRect CellRect(int index) const;
    // Recomputes the columns and the scroll range for the view's size and content.
    void UpdateScrollRange();

    // Draws the count of a run, in a circle of radius 9 around `centre`.
    static void DrawCount(QPainter& painter, QPoint centre, int count, const QFont& font);
    // The font counts are drawn in.
    const QFont& CountFont() const { return m_countFont; }

signals:
    // An entry was added or counted once more, or the history was emptied.
    void entriesChanged();
    // The selection became empty (false) or not (true).
    void selectionChanged(bool any);
    // The user pressed on a selected entry and moved: the selection is to be dragged out.
    void dragRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int Columns() const;
    // Content coordinates of a viewport point.
    QPoint ToContent(QPoint viewportPoint) const;
    int EntryAt(QPoint viewportPoint) const;
    void RepaintSpan(HistoryList::Span span);
    // Clears the selection after a press and sets the anchor to `entry`, or the last entry.
    void ClearSelectionAt(int entry);
    void Click(int entry, bool shift);
    void DragSelectTo(QPoint viewportPoint);
    void ScrollToShow(int entry);
    bool InSplitterGrip(QPoint viewportPoint) const;

    HistoryList m_list;
    std::array<QImage, zr480::kKeyCount> m_pictures;  // as added, 69 x 54
    std::array<QImage, zr480::kKeyCount> m_drawn;     // scaled into the cell's inset
    QFont m_countFont;

    // The gesture under way, from a left-button press to its release.
    enum class Press { None, OnSelection, Click, PassThrough };
    Press m_press = Press::None;
    QPoint m_pressPoint;  // content coordinates
    bool m_pressShift = false;
    bool m_dragSelectActive = false;
    int m_wheelAngle = 0;  // eighths of a degree not yet turned into lines
};

}  // namespace pebblecast
