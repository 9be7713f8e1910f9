// The history view alone on Qt's offscreen platform: the mouse rules, the wheel, what a paint
// draws, and presses on the splitter along its top edge going to the window.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "mainwindow/HistoryGrid.h"
#include "mainwindow/HistoryView.h"

namespace pebblecast {

namespace {

// Raw key indices handed to AddEntry. Consecutive kUp adds merge into one entry, as the paint test
// shows with three adds making two entries.
constexpr int kUp = 1;
constexpr int kSeven = 27;

// One flat colour, 69 by 54, the size of a cell's inside. The paint test can then tell the picture
// from the frame and the count badge by colour alone.
QImage Picture(QColor colour) {
    QImage image(69, 54, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Records the left-button presses that reach it.
class PressRecorder : public QWidget {
public:
    // Counts the presses the view hands on to its parent.
    int presses = 0;

protected:
    // Counts every press that reaches this widget, whatever the button.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

}  // namespace

// Each slot builds its own view through View(); cleanup destroys it, so no state carries over
// between tests.
class HistoryViewTest : public QObject {
    Q_OBJECT

private:
    // The view is a Qt child of `m_parent`, so resetting `m_parent` also deletes the view.
    // `m_view` is valid only until cleanup.
    std::unique_ptr<PressRecorder> m_parent;
    HistoryView* m_view = nullptr;

    // A view four columns wide and two rows high, holding `count` "7" entries.
    HistoryView& View(int count) {
        // The width is Columns' threshold for four columns (4 · 71 + 6) plus 30 spare pixels, and
        // the height is two rows plus the same 30.
        m_parent = std::make_unique<PressRecorder>();
        m_parent->resize(400, 300);
        m_view = new HistoryView(m_parent.get());
        m_view->setGeometry(10, 10, 4 * 71 + 6 + 30, 2 * 56 + 30);
        m_parent->show();
        for (int i = 0; i < count; ++i) m_view->AddEntry(Picture(Qt::green), kSeven);
        // AddEntry scrolls to the end (see addingScrollsToTheEnd...), so the view is put back at
        // the top before the tests press entries by their cell rectangles.
        m_view->verticalScrollBar()->setValue(0);
        return *m_view;
    }
    // Mouse events go to the viewport, where CellRect's coordinates apply.
    QWidget* Port() { return m_view->viewport(); }
    QPoint Centre(int entry) { return m_view->CellRect(entry).center(); }
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(Port(), Qt::LeftButton, modifiers, at);
    }
    void Release(QPoint at) { QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, at); }
    void Click(int entry, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Press(Centre(entry), modifiers);
        Release(Centre(entry));
    }
    // Builds the move by hand so that its buttons hold the left button while the event's own
    // button is none, which is what a drag with the button down looks like.
    void MoveWithButton(QPoint to) {
        QMouseEvent move(QEvent::MouseMove, to, Port()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Port(), &move);
    }
    // Indices of the selected entries, in ascending order, read from the view's own list.
    QList<int> Selected() {
        QList<int> selected;
        for (int i = 0; i < m_view->CountEntries(); ++i)
            if (m_view->Entries().At(i).selected) selected << i;
        return selected;
    }

private slots:
    // Runs after every test slot; resetting the parent deletes the view with it.
    void cleanup() { m_parent.reset(); }

    // A click with nothing selected selects nothing and only sets the anchor, here at 5. A
    // shift-click on 2 then selects 2 to 5, and the last selectionChanged carries true.
    void shiftClickSelectsFromTheAnchorInEitherDirection() {
        HistoryView& view = View(8);
        QSignalSpy changed(&view, &HistoryView::selectionChanged);
        Click(5);
        QVERIFY(Selected().isEmpty());
        Click(2, Qt::ShiftModifier);
        QCOMPARE(Selected(), (QList<int>{2, 3, 4, 5}));
        QCOMPARE(changed.takeLast().at(0).toBool(), true);

        // A click with a selection clears it and moves the anchor there.
        Click(6);
        QVERIFY(Selected().isEmpty());
        QCOMPARE(changed.takeLast().at(0).toBool(), false);
        Click(7, Qt::ShiftModifier);
        QCOMPARE(Selected(), (QList<int>{6, 7}));
    }

    // With no earlier click there is no anchor, so a lone shift-click changes nothing.
    void aShiftClickWithoutAnAnchorSelectsNothing() {
        View(4);
        Click(2, Qt::ShiftModifier);
        QVERIFY(Selected().isEmpty());
    }

    // Entry 5 sits at row 1, column 1 of four columns; two cells to the right is column 3 of the
    // same row, which holds no entry. Pressing there clears the selection and anchors on the last
    // entry, so a shift-click on 3 selects 3 to 5.
    void pressingOffTheEntriesWithASelectionAnchorsAtTheLastEntry() {
        HistoryView& view = View(6);
        view.SelectAll();
        const QPoint empty = Centre(5) + QPoint(2 * 71, 0);
        Press(empty);
        Release(empty);
        QVERIFY(Selected().isEmpty());
        Click(3, Qt::ShiftModifier);
        QCOMPARE(Selected(), (QList<int>{3, 4, 5}));
    }

    // Pressing on a selected entry and moving more than startDragDistance emits exactly one
    // dragRequested, and the selection stays.
    void movingAPressOnTheSelectionAsksForADrag() {
        HistoryView& view = View(6);
        view.SelectAll();
        QSignalSpy drag(&view, &HistoryView::dragRequested);
        Press(Centre(1));
        MoveWithButton(Centre(1) + QPoint(QApplication::startDragDistance() + 1, 0));
        Release(Centre(1) + QPoint(QApplication::startDragDistance() + 1, 0));
        QCOMPARE(drag.count(), 1);
        QCOMPARE(Selected().size(), 6);  // the drag keeps the selection
    }

    // Sixteen entries in four columns make four rows. Moving to entry 6 selects every index from 1
    // to 6, not just a rectangle of cells. Entry 9 is in row 2, below the two rows in view, so
    // reaching it scrolls by one row of 56.
    void draggingOverTheGridSelectsAndScrolls() {
        HistoryView& view = View(16);  // four rows, two in view
        QSignalSpy changed(&view, &HistoryView::selectionChanged);
        Press(Centre(1));
        MoveWithButton(Centre(1) + QPoint(5, 5));  // not yet 10 pixels: nothing
        QVERIFY(Selected().isEmpty());
        MoveWithButton(Centre(6));
        QCOMPARE(Selected(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(view.verticalScrollBar()->value(), 0);
        // Below the view: entry 9 is only partly in view, so the view scrolls by one row.
        MoveWithButton(Centre(9));
        QCOMPARE(Selected().last(), 9);
        QCOMPARE(view.verticalScrollBar()->value(), 56);
        Release(Centre(9) - QPoint(0, 56));
        QVERIFY(changed.count() > 0);
        QCOMPARE(changed.last().at(0).toBool(), true);
    }

    // A double click on an entry selects all when nothing is selected and clears when something
    // is. Either way it sets the anchor, so a later shift-click on 4 selects 2 to 4.
    void aDoubleClickSelectsAllOrClears() {
        HistoryView& view = View(5);
        QTest::mouseDClick(Port(), Qt::LeftButton, Qt::NoModifier, Centre(2));
        QCOMPARE(view.CountSelected(), 5);
        QTest::mouseDClick(Port(), Qt::LeftButton, Qt::NoModifier, Centre(2));
        QCOMPARE(view.CountSelected(), 0);
        Click(4, Qt::ShiftModifier);  // the double click set the anchor on entry 2
        QCOMPARE(Selected(), (QList<int>{2, 3, 4}));
    }

    // Forty entries give ten rows. One notch is 120 units, and a negative delta scrolls down. A
    // plain notch moves one row (56); with Ctrl it moves the two rows in view (2 · 56). Two
    // notches back then return from 168 to 56.
    void theWheelTurnsALineOrWithCtrlAPage() {
        HistoryView& view = View(40);
        QScrollBar& bar = *view.verticalScrollBar();
        const auto turn = [&](int notches, Qt::KeyboardModifiers modifiers) {
            QWheelEvent wheel(QPointF(20, 20), Port()->mapToGlobal(QPoint(20, 20)), QPoint(),
                              QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(Port(), &wheel);
        };
        turn(-1, Qt::NoModifier);
        QCOMPARE(bar.value(), 56);
        turn(-1, Qt::ControlModifier);
        QCOMPARE(bar.value(), 56 + 2 * 56);
        turn(2, Qt::NoModifier);
        QCOMPARE(bar.value(), 56);
    }

    // Twenty-one entries fill rows rounded up; for example, 4 columns gives 6 rows. The scroll
    // range ends where the last row's bottom meets the viewport's bottom, and adding leaves the
    // bar at that maximum. ClearAll brings the range back to 0.
    void addingScrollsToTheEndAndTheRangeHoldsEveryRow() {
        HistoryView& view = View(0);
        for (int i = 0; i < 21; ++i) view.AddEntry(Picture(Qt::green), kSeven);
        const int columns = history_grid::Columns(view.viewport()->width());
        const int rows = (21 + columns - 1) / columns;
        QScrollBar& bar = *view.verticalScrollBar();
        QCOMPARE(bar.maximum(), rows * 56 - view.viewport()->height());
        QCOMPARE(bar.value(), bar.maximum());
        QVERIFY(view.CellRect(20).bottom() < view.viewport()->height());
        view.ClearAll();
        QCOMPARE(bar.maximum(), 0);
    }

    // The two kUp adds merge, so the yellow 7 is entry 1. Click(1) only anchors, and the
    // shift-click on the same entry selects just entry 1. At (3, 20) from a cell's corner, the
    // unselected cell shows its picture while the selected one shows the frame colour (100, 100,
    // 255); the selected cell's centre stays yellow.
    void aPaintDrawsPicturesTheSelectionFrameAndTheCount() {
        HistoryView& view = View(0);
        view.AddEntry(Picture(Qt::green), kUp);
        view.AddEntry(Picture(Qt::green), kUp);
        view.AddEntry(Picture(Qt::yellow), kSeven);
        QCOMPARE(view.CountEntries(), 2);
        Click(1);
        Click(1, Qt::ShiftModifier);
        const QImage shot = Port()->grab().toImage();
        const QRect up = view.CellRect(0);
        const QRect seven = view.CellRect(1);
        QCOMPARE(shot.pixelColor(up.topLeft() + QPoint(3, 20)), QColor(Qt::green));
        QCOMPARE(shot.pixelColor(seven.topLeft() + QPoint(3, 20)), QColor(100, 100, 255));
        QCOMPARE(shot.pixelColor(seven.center()), QColor(Qt::yellow));
        QCOMPARE(shot.pixelColor(up.topLeft() + QPoint(1, 1)), QColor(Qt::white));  // the inset
        // The count "2" in a white circle with a dark blue outline, centred 13 pixels in from
        // the cell's bottom-right corner.
        const QPoint centre(up.right() + 1 - 13, up.bottom() + 1 - 13);
        // Eight pixels above the badge's centre is still its white fill, and nine pixels to the
        // left is its dark blue outline. Some black pixel within the 7 by 9 box around the centre
        // is the digit.
        QCOMPARE(shot.pixelColor(centre + QPoint(0, -8)), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(centre + QPoint(-9, 0)), QColor(0, 0, 100));
        bool ink = false;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                ink = ink || shot.pixelColor(centre + QPoint(dx, dy)) == QColor(Qt::black);
        QVERIFY(ink);
        // A single press shows no count.
        QCOMPARE(shot.pixelColor(seven.bottomRight() - QPoint(12, 12)), QColor(Qt::yellow));
    }

    // A press at y = 1 reaches the parent and selects nothing. A press on a cell stays in the
    // view, so the count stays 1, and as a first click it only anchors.
    void pressesOnTheTopEdgeGoToTheWindowsSplitter() {
        HistoryView& view = View(3);
        QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 1));
        QCOMPARE(m_parent->presses, 1);
        QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 1));
        Click(0);
        QCOMPARE(m_parent->presses, 1);
        QCOMPARE(view.CountSelected(), 0);
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::HistoryViewTest)
#include "HistoryViewTest.moc"
