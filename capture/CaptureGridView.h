#pragma once
// The grid view of the capture window: it holds the capture store and shows every capture as a
// cell of the grid (its picture at the current zoom, its caption underneath, a red frame when
// selected), scrolls the grid, and turns mouse presses into selections. The window calls its
// commands (add, delete, zoom, select all, next, previous) and hears about selection changes
// and drag starts through its signals.
#include <QAbstractScrollArea>
#include <QFont>

#include <optional>
#include <span>

#include "capture/CaptureGrid.h"
#include "capture/CaptureStore.h"

namespace pebblecast {

class CaptureGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CaptureGridView(QWidget* parent = nullptr);

    capture::CaptureStore& Store() { return m_store; }
    const capture::CaptureStore& Store() const { return m_store; }
    const capture::CaptureGrid& Grid() const { return m_grid; }
    // The scroll position: the content point shown at the viewport's top-left corner.
    QPoint ScrollPosition() const;

    // Appends a capture-size image as the next capture, selects it alone and scrolls to the
    // bottom; false when the store is full.
    bool AddCapture(std::span<const capture::PixelWord> pixels);
    // Removes the selected captures; returns the index selected afterwards (-1 when none
    // remains), nullopt when nothing was selected.
    std::optional<int> DeleteSelected();
    void ZoomIn();
    void ZoomOut();
    void SelectAll();
    // Selects the next (previous) capture, wrapping around at the end (start), and scrolls it
    // into view.
    void Next();
    void Previous();
    // After the window was resized: back to the top when several columns fit or nothing needs
    // scrolling, else to the last capture.
    void ScrollAfterWindowResize();

signals:
    // A capture was chosen by the mouse; the counter shows its position.
    void selectionChanged(int index);
    // The mouse was pressed on a capture and dragged away: the selection is to be dragged.
    void dragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Keys are the window's commands: the view neither scrolls nor selects with them.
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Lays the grid out for the viewport's size and sets the scroll bars from it.
    void Relayout();
    void AfterZoom();
    void Report(const std::vector<int>& chosen);
    void Scroll(capture::NavigationScroll scroll);
    void ScrollTo(int x, int y);
    QPoint ContentPoint(QPoint viewportPoint) const { return viewportPoint + ScrollPosition(); }
    QRect ViewportRect(const capture::CellRect& rect) const;
    void PaintCell(QPainter& painter, int index, const capture::CellRect& cell) const;

    capture::CaptureStore m_store;
    capture::CaptureGrid m_grid;
    QFont m_captionFont;
    // A plain press on a capture: a click when released there, a drag when the mouse moves far
    // enough with the button held.
    struct Press {
        int index;
        QPoint at;
    };
    std::optional<Press> m_press;
};

}  // namespace pebblecast
