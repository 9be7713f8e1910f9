// The capture window on Qt's offscreen platform: its commands and their enabling, the counter,
// the keys, mouse selection, the painted grid, and saving through the real dialogs.
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "capture/CaptureGridView.h"
#include "capture/CaptureWindow.h"
#include "capture/ExportDialogs.h"
#include "periphery/FolderAndTypeDialog.h"
#include "tests/capture/ExportTestSupport.h"
#include "tests/periphery/ModalDriver.h"

namespace pebblecast {

using namespace capture;

namespace {

// Types name into the file dialog's name field, as the user does.
void TypeFileName(QFileDialog* dialog, const QString& name) {
    // The field is found by the object name that QFileDialog's own widget dialog gives its name
    // field; a null pointer fails the test through QVERIFY.
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    field->setText(name);
}

void ClickButton(QWidget* box, const QString& text) {
    // Matches the button text exactly, so labels must be passed as the dialog shows them; the
    // first match is clicked and the helper returns.
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->text() == text) return button->click();
    // QFAIL returns only from this helper; the caller's later checks then fail on their own.
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

}  // namespace

// One instance runs every slot in turn. The temporary folder and the parent widget last across all
// tests, while init and cleanup give each test a new capture window.
class CaptureWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Parent of the capture window. Tests read its enabled state to see a modal dialog block it,
    // and disable it as an open dialog of the main window would.
    QWidget m_mainWindow;
    std::unique_ptr<CaptureWindow> m_window;

    CaptureWindow& Window() { return *m_window; }
    CaptureGridView& View() { return m_window->View(); }
    // The store is read through the view, the same one the window paints.
    const CaptureStore& Store() { return m_window->View().Store(); }
    // Commands are found by object name among the window's children.
    QAction& Command(const char* name) {
        auto* action = m_window->findChild<QAction*>(QLatin1String(name));
        Q_ASSERT(action);
        return *action;
    }
    // Names come back in this fixed order, so expected lists must follow it.
    QStringList Enabled() {
        QStringList names;
        for (const char* name : {"saveScreen", "saveAs", "saveAll", "copy", "delete", "selectAll",
                                 "previous", "next", "zoomIn", "zoomOut"})
            if (Command(name).isEnabled()) names.append(QLatin1String(name));
        return names;
    }
    void Add(int count) {
        for (int i = 0; i < count; ++i) QVERIFY(Window().AddCapture(ColouredCapture(i)));
    }
    // The centre of capture index's picture, in viewport coordinates.
    QPoint CellCentre(int index) {
        // Cell gives content coordinates. The scroll position is subtracted to get the viewport
        // point that mouse events need.
        const std::optional<CellRect> cell = View().Grid().Cell(index, Store().Count());
        Q_ASSERT(cell);
        return QPoint((cell->left + cell->right) / 2, (cell->top + cell->bottom) / 2) -
               View().ScrollPosition();
    }
    QList<int> Selected() {
        QList<int> selected;
        for (int i = 0; i < Store().Count(); ++i)
            if (Store().IsSelected(i)) selected.append(i);
        return selected;
    }
    // A key pressed over the grid, as the window system delivers it: shortcuts first.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
        // Sends only a key press (the true flag) to the viewport. The repeat flag marks an
        // auto-repeat, which lets the tests tell held keys from fresh presses.
        QTest::simulateEvent(View().viewport(), true, key, modifiers, QString(), repeat);
    }

private slots:
    void init() {
        m_mainWindow.setEnabled(true);
        // The test folder is passed as the third argument, and the Save As test finds it as the
        // file dialog's starting directory.
        m_window = std::make_unique<CaptureWindow>(&m_mainWindow, QString(), m_folder.path());
        m_window->show();
        // Waiting for exposure gives the viewport its real size and layout before tests click on
        // it or grab it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Destroying the window means the next init starts with an empty store.
    void cleanup() { m_window.reset(); }

    void anEmptyWindowOffersOnlyZoomIn() {
        QCOMPARE(Window().windowTitle(), QStringLiteral("Capture d'écran"));
        QCOMPARE(Window().CounterText(), QStringLiteral("0 de 0"));
        QCOMPARE(Enabled(), QStringList{QStringLiteral("zoomIn")});
        Key(Qt::Key_S, Qt::ControlModifier);  // swallowed: no dialog opens
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void theFirstCapturesEnableTheCommands() {
        Add(1);
        QCOMPARE(Store().Record(0).caption, std::string("Écran1"));
        QCOMPARE(Window().CounterText(), QStringLiteral("1 de 1"));
        // With one capture, everything but previous, next and zoomOut is enabled: zoom is at its
        // lowest and there is nowhere to move.
        QCOMPARE(Enabled(), (QStringList{"saveScreen", "saveAs", "saveAll", "copy", "delete",
                                         "selectAll", "zoomIn"}));
        Add(1);
        QCOMPARE(Window().CounterText(), QStringLiteral("2 de 2"));
        QVERIFY(Command("previous").isEnabled() && Command("next").isEnabled());
    }

    void theFortyFifthCaptureIsRefused() {
        Add(kMaxCaptures);
        QVERIFY(!Window().AddCapture(ColouredCapture()));
        QCOMPARE(Store().Count(), kMaxCaptures);
        // The refused capture leaves the counter on the last accepted one.
        QCOMPARE(Window().CounterText(), QStringLiteral("44 de 44"));
    }

    void zoomResizesEveryCaptureAndEnablesTheOtherDirection() {
        Add(2);
        const QList<QSize> sizes = {{440, 152}, {660, 228}, {880, 304}, {1100, 380}};
        for (const QSize& size : sizes) {
            QVERIFY(Command("zoomIn").isEnabled());
            Command("zoomIn").trigger();
            QCOMPARE(QSize(Store().DisplaySize().width, Store().DisplaySize().height), size);
            // Each cell is 6 pixels wider than its picture, e.g. 440 + 6 = 446 at the first step.
            QCOMPARE(View().Grid().CellWidth(), size.width() + 6);
            QVERIFY(Command("zoomOut").isEnabled());
        }
        QVERIFY(!Command("zoomIn").isEnabled());
        Command("zoomOut").trigger();
        QCOMPARE(Store().DisplaySize(), (ImageSize{880, 304}));
        QVERIFY(Command("zoomIn").isEnabled());
        // Zooming out resamples existing captures too: the display buffer holds 880 * 304 = 267520
        // pixels.
        QCOMPARE(Store().Record(1).displayPixels.size(), std::size_t(880 * 304));
    }

    void zoomingKeepsTheCurrentCaptureInView() {
        Add(40);
        // Forty captures in a small window make the grid scroll, so keeping the current capture in
        // view takes scrolling.
        Window().resize(700, 600);
        const auto currentShows = [&] {
            const std::optional<CellRect> cell =
                View().Grid().Cell(Store().Current(), Store().Count());
            // Right and bottom are treated as exclusive, hence the -1 when turning the cell into
            // an inclusive QRect in viewport coordinates.
            const QRect shown(QPoint(cell->left, cell->top) - View().ScrollPosition(),
                              QPoint(cell->right - 1, cell->bottom - 1) - View().ScrollPosition());
            return View().viewport()->rect().intersects(shown);
        };
        for (const char* command : {"zoomIn", "zoomIn", "zoomIn", "zoomOut", "zoomOut"}) {
            Command(command).trigger();
            QVERIFY2(currentShows(), command);
        }
        Key(Qt::Key_Right);  // wraps to the first capture
        Command("zoomIn").trigger();
        QCOMPARE(Store().Current(), 0);
        QVERIFY(currentShows());
    }

    void arrowsWrapAroundAndShowThePosition() {
        Add(3);
        // After three adds the current is index 2. Right wraps to 0, Down moves to 1, Left goes
        // back to 0, Up wraps to 2 and Left goes to 1: Down and Up act as Right and Left.
        const QList<std::pair<int, QString>> steps = {
            {Qt::Key_Right, "1 de 3"}, {Qt::Key_Down, "2 de 3"}, {Qt::Key_Left, "1 de 3"},
            {Qt::Key_Up, "3 de 3"},    {Qt::Key_Left, "2 de 3"},
        };
        for (const auto& [key, counter] : steps) {
            Key(key);
            QCOMPARE(Window().CounterText(), counter);
        }
        Key(Qt::Key_Right, Qt::NoModifier, true);  // held down, it goes on
        QCOMPARE(Window().CounterText(), QStringLiteral("3 de 3"));
    }

    // Keys that run no command neither scroll nor select; the arrows still select a single
    // capture, where the Previous and Next commands are greyed out.
    void otherKeysDoNothingAndArrowsWorkWithOneCapture() {
        Add(5);
        // QTRY_VERIFY waits until the layout has given the scroll bar a range.
        QTRY_VERIFY(View().verticalScrollBar()->maximum() > 0);
        View().verticalScrollBar()->setValue(0);
        // None of these keys moves the view or the selection: the scroll stays at 0, and index 4,
        // the last added, stays the only one selected.
        for (int key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Space, Qt::Key_Home}) Key(key);
        QCOMPARE(View().ScrollPosition().y(), 0);
        QCOMPARE(Selected(), QList<int>{4});

        // Replacing the pointer destroys the first window; the new one starts empty.
        m_window = std::make_unique<CaptureWindow>(&m_mainWindow, QString(), m_folder.path());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        Add(1);
        // A Ctrl-click on the only capture, which is selected, unselects it.
        QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(0));
        QCOMPARE(Selected(), QList<int>{});
        Key(Qt::Key_Right);
        QCOMPARE(Selected(), QList<int>{0});
    }

    void aHeldDeleteKeyDeletesOnce() {
        Add(4);
        // A fresh press deletes the selected last capture; the repeats that follow are ignored,
        // unlike a held arrow key.
        Key(Qt::Key_Delete);
        QCOMPARE(Store().Count(), 3);
        Key(Qt::Key_Delete, Qt::NoModifier, true);
        Key(Qt::Key_Delete, Qt::NoModifier, true);
        QCOMPARE(Store().Count(), 3);
        QCOMPARE(Window().CounterText(), QStringLiteral("3 de 3"));
    }

    void deletingTheLastCaptureDisablesAllButZoom() {
        Add(1);
        // Zooming in first leaves zoomOut enabled after the delete, showing that the zoom commands
        // do not depend on having captures.
        Command("zoomIn").trigger();
        Command("delete").trigger();
        QCOMPARE(Window().CounterText(), QStringLiteral("0 de 0"));
        QCOMPARE(Enabled(), (QStringList{"zoomIn", "zoomOut"}));
    }

    void ctrlKeysSelectAllAndCopy() {
        Add(3);
        // Copying is only signalled here, so the spy counts emissions rather than reading the
        // clipboard.
        QSignalSpy copied(&Window(), &CaptureWindow::copyRequested);
        Key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Selected(), (QList<int>{0, 1, 2}));
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copied.count(), 1);
        Key(Qt::Key_C, Qt::ControlModifier, true);  // a held Ctrl+C copies once
        QCOMPARE(copied.count(), 1);
    }

    void mouseSelection() {
        Add(4);
        QWidget* viewport = View().viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(1));
        QCOMPARE(Selected(), QList<int>{1});
        QCOMPARE(Window().CounterText(), QStringLiteral("2 de 4"));

        // A press in the margin between cells changes nothing.
        const std::optional<CellRect> cell = View().Grid().Cell(1, 4);
        // Two pixels below the cell's bottom edge lies the margin before the next row.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                          QPoint(cell->left + 10, cell->bottom + 2) - View().ScrollPosition());
        QCOMPARE(Selected(), QList<int>{1});

        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, CellCentre(3));
        QCOMPARE(Selected(), (QList<int>{1, 2, 3}));
        QCOMPARE(Window().CounterText(), QStringLiteral("4 de 4"));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, CellCentre(2));
        QCOMPARE(Selected(), (QList<int>{1, 3}));
        QCOMPARE(Window().CounterText(), QStringLiteral("4 de 4"));  // unselecting reports nothing
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, CellCentre(0));
        // A Ctrl-click that selects makes the clicked capture current: index 0 shows as 1.
        QCOMPARE(Window().CounterText(), QStringLiteral("1 de 4"));

        // Pressed on a capture and dragged away: a drag of the selection, which stays.
        QSignalSpy dragged(&Window(), &CaptureWindow::dragRequested);
        const QPoint start = CellCentre(2);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        // The move goes further than the platform's start distance, so the press becomes a drag
        // rather than a click.
        QMouseEvent move(QEvent::MouseMove,
                         start + QPoint(QApplication::startDragDistance() + 5, 0), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, move.pos());
        QCOMPARE(dragged.count(), 1);
        // Capture 2 itself is unselected; the press and drag leave the selection {0, 1, 3} as it
        // was.
        QCOMPARE(Selected(), (QList<int>{0, 1, 3}));
    }

    void theGridPaintsPicturesCaptionsAndSelectionFrames() {
        Window().resize(700, 480);
        Add(2);
        // Waits until the width allows two columns, so both cells are laid out on one row.
        QTRY_VERIFY(View().Grid().Columns() >= 2);
        // Grabs the viewport and reads the pixel on a cell's top edge, 20 pixels in from its left,
        // where the selection frame is drawn.
        const auto frameColour = [this](int index) {
            const QImage shot = View().viewport()->grab().toImage();
            const std::optional<CellRect> cell = View().Grid().Cell(index, Store().Count());
            return QColor(shot.pixel(QPoint(cell->left + 20, cell->top) - View().ScrollPosition()));
        };
        // Capture 1, the last added, is selected and framed red; capture 0's edge shows white.
        QCOMPARE(frameColour(1), QColor(255, 0, 0));
        QCOMPARE(frameColour(0), QColor(255, 255, 255));
        const QImage shot = View().viewport()->grab().toImage();
        // Picture gives the capture's own rectangle inside the cell. These reads use it without
        // subtracting the scroll position, so they rely on the view being unscrolled.
        const CellRect picture = CaptureGrid::Picture(*View().Grid().Cell(0, 2));
        // The capture's black frame, then its colours.
        QCOMPARE(shot.pixel(picture.left, picture.top), qRgb(0, 0, 0));
        QCOMPARE(QColor(shot.pixel(picture.left + 1, picture.top + 1)).rgb(),
                 QColor(0xB0, 0xD8, 0xC8).rgb());
        Command("zoomIn").trigger();
        QCOMPARE(frameColour(1), QColor(255, 255, 255));  // no red frame right after a zoom
        // Left moves from 1 to 0 and selects it, which brings the red frame back.
        Key(Qt::Key_Left);
        QCOMPARE(frameColour(0), QColor(255, 0, 0));
    }

    void aNarrowWindowShowsOneColumnAndScrollsToTheLastCapture() {
        Add(5);
        // Without a resize the window keeps its minimum size, which is narrow enough for a single
        // column.
        QCOMPARE(Window().size(), CaptureWindow::kMinimumSize);
        QTRY_COMPARE(View().Grid().Columns(), 1);
        QVERIFY(View().verticalScrollBar()->maximum() > 0);
        QCOMPARE(View().horizontalScrollBar()->maximum(), 0);
        // After a resize a single column shows the last capture, as far as the view scrolls.
        View().verticalScrollBar()->setValue(0);
        Window().resize(420, 500);
        // The resize scrolls as far down as the view goes, and the last capture's slot lies at or
        // beyond that point.
        QTRY_COMPARE(View().ScrollPosition().y(), View().verticalScrollBar()->maximum());
        QVERIFY(View().Grid().SlotY(4) >= View().verticalScrollBar()->maximum());
        Key(Qt::Key_Right);  // wraps to the first: back to the top
        QCOMPARE(View().ScrollPosition().y(), 0);
        Key(Qt::Key_Left);
        QCOMPARE(View().ScrollPosition().y(), View().verticalScrollBar()->maximum());
    }

    void closingOnlyHidesTheWindow() {
        Add(2);
        // close returns true but only hides the window; the store keeps both captures.
        QVERIFY(Window().close());
        QVERIFY(!Window().isVisible());
        QCOMPARE(Store().Count(), 2);
        // While a dialog of the main window is open, the window stays.
        Window().show();
        m_mainWindow.setEnabled(false);
        // With the main window disabled, close is refused and returns false.
        QVERIFY(!Window().close());
        QVERIFY(Window().isVisible());
    }

    void saveAsThroughTheFileDialog() {
        Add(1);
        bool mainWindowDisabled = false;
        // The handler is registered before the command and runs once the modal dialog opens;
        // trigger does not return until that dialog has closed.
        WhenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // Read while the dialog is open: the main window must be disabled for that time and
            // enabled again afterwards.
            mainWindowDisabled = !m_mainWindow.isEnabled();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Enregistrer sous"));
            QCOMPARE(dialog->nameFilters(), ExportDialogs::kSaveAsTypes);
            QCOMPARE(dialog->directory().absolutePath(), QDir(m_folder.path()).absolutePath());
            // The second save type plus the name "capture" is expected to write capture.gif into
            // the folder.
            dialog->selectNameFilter(ExportDialogs::kSaveAsTypes[1]);
            TypeFileName(dialog, QStringLiteral("capture"));
            static_cast<QDialog*>(dialog)->accept();
        });
        Command("saveAs").trigger();
        QVERIFY(mainWindowDisabled);
        QVERIFY(m_mainWindow.isEnabled());
        QVERIFY(ReadGif(m_folder.filePath(QStringLiteral("capture.gif"))).ok);
        QCOMPARE(Store().Record(0).caption, std::string("capture"));
    }

    void saveAllThroughTheFolderChooserWithReplaceAll() {
        Add(2);
        // Empty files under both default names mean each save would replace a file.
        for (const char* name : {"Écran1.png", "Écran2.png"}) {
            QFile file(m_folder.filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList questions;
        WhenModalShows([&](QWidget* modal) {
            auto* chooser = qobject_cast<FolderAndTypeDialog*>(modal);
            QVERIFY(chooser);
            QCOMPARE(chooser->windowTitle(), QStringLiteral("Tout enregistrer"));
            QCOMPARE(chooser->Types().currentIndex(), 0);
            QVERIFY(chooser->Browser().isVisible());
            chooser->Browser().setDirectory(m_folder.path());
            // Type index 3 is the one whose output the test later finds as .png files.
            chooser->Types().setCurrentIndex(3);
            // Registered inside the chooser's handler, so it catches the message box that opens
            // after the chooser is accepted.
            WhenModalShows([&](QWidget* box) {
                questions.append(qobject_cast<QMessageBox*>(box)->text());
                QCOMPARE(qobject_cast<QMessageBox*>(box)->defaultButton()->text(),
                         QStringLiteral("Ignorer"));
                // Replace All answers for the remaining file too, so only Écran1's question is
                // asked, even though the default button is Ignore.
                ClickButton(box, QStringLiteral("Tout remplacer"));
            });
            static_cast<QDialog&>(chooser->Browser()).accept();
        });
        Command("saveAll").trigger();
        QCOMPARE(questions, QStringList{QStringLiteral(
                                "Le fichier Écran1.png existe déjà.\nVoulez-vous le remplacer ?")});
        for (const char* name : {"Écran1.png", "Écran2.png"})
            QCOMPARE(QImage(m_folder.filePath(QString::fromUtf8(name))).size(), QSize(220, 76));
    }

    void aFailedSaveShowsTheFileAndKeepsTheCaptureUnsaved() {
        Add(1);
        // A regular file used as a folder, so saving to plain/capture.png cannot succeed.
        QFile plain(m_folder.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QString error;
        WhenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // Registered before the dialog is accepted, so it catches the error box that follows
            // the failed write.
            WhenModalShows([&](QWidget* box) {
                error = qobject_cast<QMessageBox*>(box)->text();
                ClickButton(box, QStringLiteral("OK"));
            });
            TypeFileName(dialog, plain.fileName() + QStringLiteral("/capture.png"));
            static_cast<QDialog*>(dialog)->accept();
        });
        // Ctrl+S opens the file dialog handled above.
        Key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(error.contains(plain.fileName() + QStringLiteral("/capture.png")),
                 qPrintable(error));
        QVERIFY(!Store().Record(0).saved);
        QCOMPARE(Store().Record(0).caption, std::string("Écran1"));
    }
};

}  // namespace pebblecast

// Creates the application that Qt widgets need and runs every private slot, with init and cleanup
// around each one.
QTEST_MAIN(pebblecast::CaptureWindowTest)
#include "CaptureWindowTest.moc"
