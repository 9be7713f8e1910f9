// The main window on Qt's offscreen platform, with the real plug-in, firmware images beside
// the test and the real emulation thread.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWindow>
#include <QtTest>

#include <sys/stat.h>

#include <memory>
#include <vector>

#include "capture/CaptureCommand.h"
#include "capture/CaptureWindow.h"
#include "capture/ClipboardDocuments.h"
#include "capture/ImageRow.h"
#include "core/FirmwareImage.h"
#include "core/KeyTable.h"
#include "core/MachineState.h"
#include "core/Opcodes.h"
#include "core/Registers.h"
#include "display/LcdView.h"
#include "mainwindow/HistoryCommands.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/KeyButton.h"
#include "mainwindow/KeypadController.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainLayoutArea.h"
#include "mainwindow/MainWindow.h"
#include "tests/periphery/ModalDriver.h"

namespace pebblecast {

using namespace main_layout;

namespace {

using zr480::Encode;
using zr480::Op;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    // Counts through an event filter that returns false, so the widget still receives and paints
    // every event.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Key index 1, the key whose plain-text caption in the copies below is "up".
constexpr int kUp = 1;

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Writes value little-endian. The array must already reach offset + 4, because writing by index
// does not grow it.
void PutU32(QByteArray& bytes, int offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char(value >> (8 * i));
}

// The first visible message box among the top-level widgets, or null if there is none.
QMessageBox* VisibleMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

}  // namespace

// Each test opens its own window. Because XDG_DATA_HOME points into m_home, the state file and
// installed fonts land there, and init deletes the state file so each test starts without a saved
// state unless it writes one.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;

    // Writes each 16-bit word low byte first into test.sim, replacing what an earlier call wrote.
    QString WriteImage(const std::vector<uint16_t>& words) {
        const QString path = m_home.filePath(QStringLiteral("test.sim"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (uint16_t w : words) {
            const char bytes[2] = {char(w & 0xFF), char(w >> 8)};
            file.write(bytes, 2);
        }
        return path;
    }
    MainWindow& Open(const QString& firmware) {
        MainWindowOptions options;
        options.folders = AppFolders::ForThisUser();
        options.firmwarePath = firmware;
        options.showProgress = false;
        m_window = std::make_unique<MainWindow>(options);
        m_window->Initialise();
        return *m_window;
    }
    MainWindow& OpenDemo() {
        return Open(QCoreApplication::applicationDirPath() + QStringLiteral("/kq30_demo.sim"));
    }
    static void Click(MainWindow& window, int key) {
        QTest::mouseClick(&window.Client().KeyButtonAt(key), Qt::LeftButton);
    }
    // Clicks the keys one after the other and waits until the window has handled them all.
    static void ClickKeys(MainWindow& window, std::initializer_list<int> keys) {
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        for (int key : keys) Click(window, key);
        // Clicks are handled asynchronously, so the test waits until every click has produced a
        // keyClicked signal.
        QTRY_COMPARE(clicked.count(), int(keys.size()));
    }
    static QString StateFile() { return AppFolders::ForThisUser().StateFile(); }
    // A firmware that only loops: it never touches RAM or the display.
    QString LoopingFirmware() { return WriteImage({Encode(Op::JMP, 0)}); }
    // Sends a splitter drag from the history's top edge to `y`; returns the new history top.
    static int DragSplitter(MainLayoutArea& client, int y) {
        // The drag starts on the history's top edge, halfway across the history.
        const QPoint start(client.History().geometry().center().x(), client.HistoryTop());
        const QPoint end(start.x(), y);
        QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // sendEvent delivers each event synchronously, so HistoryTop already shows the result when
        // it is read.
        QApplication::sendEvent(&client, &press);
        QApplication::sendEvent(&client, &move);
        QApplication::sendEvent(&client, &release);
        return client.HistoryTop();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    }
    void init() { QFile::remove(StateFile()); }
    void cleanup() {
        // A message box left open by a start-up error is closed before the window is destroyed.
        if (QMessageBox* box = VisibleMessageBox()) box->close();
        m_window.reset();
    }

    void aMissingFirmwareIsReportedAndTheWindowStillOpens() {
        MainWindow& window = Open(m_home.filePath(QStringLiteral("absent.sim")));
        QVERIFY(window.isVisible());
        QVERIFY(!window.Faces().Current().isNull());  // the plug-in rendered the face
        QVERIFY(window.StartupError().contains(QStringLiteral("absent.sim")));
        QVERIFY(window.StartupError().contains(m_home.path()));
        QTRY_VERIFY(VisibleMessageBox() != nullptr);
        QCOMPARE(VisibleMessageBox()->text(), window.StartupError());
        QVERIFY(!window.Session().IsRunning());
        // Waiting past the start-up wake time shows that the display refresh and power watch were
        // never started.
        QTest::qWait(MainWindow::kStartupWakeMs + 100);
        QVERIFY(!window.DisplayRefreshRunning());
        QVERIFY(!window.Keypad().PowerWatchRunning());
    }

    // Each of these once hung the start-up, aborted it or filled the memory.
    void firmwareThatIsNotARegularFileIsReported_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        // A directory, a FIFO and a device all give the same message.
        const QString notRegular = QStringLiteral("n'est pas un fichier ordinaire");
        QTest::newRow("directory") << "directory" << notRegular;
        QTest::newRow("FIFO") << "fifo" << notRegular;
        QTest::newRow("device") << "device" << notRegular;
        QTest::newRow("oversize") << "oversize" << QStringLiteral("est trop gros");
        QTest::newRow("dangling link") << "dangling" << QStringLiteral("introuvable");
    }
    void firmwareThatIsNotARegularFileIsReported() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        const QString path = m_home.filePath(QStringLiteral("odd.sim"));
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("directory")) QVERIFY(QDir().mkdir(path));
        if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        // The device is reached through a symbolic link to /dev/zero.
        if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        // The link points at a file that was never made.
        if (kind == QLatin1String("dangling")) QVERIFY(QFile::link(m_home.filePath("none"), path));
        if (kind == QLatin1String("oversize")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(zr480::kMaxImageBytes) + 1));  // sparse
        }
        MainWindow& window = Open(path);
        QVERIFY(window.isVisible());
        QVERIFY2(window.StartupError().contains(expected), qPrintable(window.StartupError()));
        QVERIFY(window.StartupError().contains(QStringLiteral("odd.sim")));
        QTRY_VERIFY(VisibleMessageBox() != nullptr);
        QCOMPARE(VisibleMessageBox()->text(), window.StartupError());
        QVERIFY(!window.Session().IsRunning());
        // The same path is used by every row: removeRecursively deletes a directory, and
        // QFile::remove deletes a file, FIFO or link.
        QDir(path).removeRecursively();
        QFile::remove(path);
    }

    void theFirstLayoutShowsTheFaceAtScaleOne() {
        MainWindow& window = OpenDemo();
        MainLayoutArea& client = window.Client();
        QCOMPARE(client.height(), 672);
        QCOMPARE(client.FaceScale(), 1.0);
        QCOMPARE(client.FaceDisplay().geometry(), QRect(42, 149, 220, 76));
        // Key 27 is "7" at scale 1.
        QCOMPARE(client.KeyButtonAt(27).geometry(), QRect(87, 459, 36, 27));  // "7"
        QCOMPARE(window.Faces().Current().size(), QSize(292, 620));
    }

    void aResizeRescalesTheFaceAndFitsTheLargeDisplay() {
        MainWindow& window = OpenDemo();
        MainLayoutArea& client = window.Client();
        window.resize(1100, window.height() + 300);
        // The window grew by 300 pixels and the menu and status bars kept their heights, so the
        // client area goes from 672 to 972.
        QTRY_COMPARE(client.height(), 972);
        const double scale = main_layout::FaceScale(972);
        QCOMPARE(client.FaceDisplay().geometry(), FaceDisplayRect(scale));
        QCOMPARE(client.FaceDisplay().GetDisplaySize(), FaceDisplayRect(scale).size());
        QCOMPARE(client.KeyButtonAt(46).geometry(), KeyRect(46, scale));
        // The face picture is redrawn after the geometry changes, so its size is awaited rather
        // than read at once.
        QTRY_COMPARE(window.Faces().Current().size(), FaceSize(scale));
        const QRect large = client.LargeDisplay().geometry();
        QVERIFY(large.left() > client.FaceDisplay().geometry().right());
        QVERIFY(large.bottom() < client.HistoryTop());
        // The large display outgrows its 359-pixel first-layout width and stays between the face
        // display and the history.
        QVERIFY(large.width() > 359);
    }

    void theCaptureButtonShowsItsTextAndItsShortcutTakesACapture() {
        MainWindow& window = OpenDemo();
        QToolBar& tools = window.Client().ToolBar();
        QCOMPARE(tools.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QAction* capture = tools.actions().value(0);
        QVERIFY(capture);
        QCOMPARE(capture->text(), QStringLiteral("Capturer un écran"));
        QCOMPARE(capture->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        // The capture command is also in the first menu.
        QVERIFY(window.menuBar()->actions().first()->menu()->actions().contains(capture));
        // The window must be active for the Ctrl+E shortcut to reach it.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(window.Captures().Window() && window.Captures().Window()->isVisible());
        window.Captures().Window()->close();
    }

    void everyMenuCommandExplainsItselfInTheStatusBar() {
        MainWindow& window = OpenDemo();
        QVERIFY(window.statusBar()->isVisible());
        // Every entry of the menu bar is taken to have a menu; separators carry no status tip and
        // are skipped.
        for (QAction* menu : window.menuBar()->actions())
            for (QAction* command : menu->menu()->actions())
                if (!command->isSeparator())
                    QVERIFY2(!command->statusTip().isEmpty(), qPrintable(command->text()));
        QAction* capture = window.Client().ToolBar().actions().value(0);
        capture->showStatusText(&window);
        QCOMPARE(window.statusBar()->currentMessage(), capture->statusTip());
    }

    void theWindowIsNeverSmallerThan800By600() {
        MainWindow& window = OpenDemo();
        window.resize(500, 400);
        // The widget's minimum of 800 × 600 clamps a direct resize.
        QCOMPARE(window.size(), QSize(800, 600));
        // A window manager that ignores the minimum: the window snaps back.
        const struct {
            QSize asked, kept;
        } cases[] = {
            {{500, 400}, {800, 600}}, {{700, 900}, {800, 900}}, {{1000, 500}, {1000, 600}}};
        for (const auto& c : cases) {
            // Resizing through the native window skips the widget's own checks. Each dimension
            // below the minimum is raised on its own, so 700 × 900 becomes 800 × 900.
            window.windowHandle()->resize(c.asked);
            QTRY_COMPARE(window.size(), c.kept);
        }
    }

    void theSplitterStopsAtItsLimits() {
        MainWindow& window = OpenDemo();
        MainLayoutArea& client = window.Client();
        const int start = client.HistoryTop();
        QCOMPARE(DragSplitter(client, start + 3), start);  // too small a move
        QCOMPARE(DragSplitter(client, 10), start);         // above the top line
        // A drag close under the top line stops at the lowest limit, 180 pixels below it.
        QCOMPARE(DragSplitter(client, kTopLineBottom + 20), kTopLineBottom + 180);
        // Dragged to the bottom, the history keeps 75 pixels above the clear button's room.
        QCOMPARE(DragSplitter(client, client.height()), client.height() - 50 - 75);
        // The history still ends 50 pixels above the client's bottom.
        QCOMPARE(client.History().geometry().bottom() + 1, client.height() - 50);
    }

    void powerKeyAndKeysWhileTheCalculatorIsOff() {
        MainWindow& window = OpenDemo();
        KeypadController& keypad = window.Keypad();
        QTRY_VERIFY(keypad.PowerWatchRunning());
        QVERIFY(!window.Session().IsSwitchedOff());

        Click(window, zr480::kPowerKey);  // on: switches off, and stays off
        QTRY_VERIFY_WITH_TIMEOUT(window.Session().IsSwitchedOff(), 2000);
        // Five power-watch periods pass without the window switching the calculator back on, since
        // the user switched it off.
        QTest::qWait(5 * KeypadController::kPowerWatchMs);
        QVERIFY(window.Session().IsSwitchedOff());

        QSignalSpy clicked(&keypad, &KeypadController::keyClicked);
        // While the calculator is off, the click is still signalled and highlighted, but the
        // keypad sends nothing and so is not busy.
        Click(window, zr480::FindKeyByCaption("7"));  // off: nothing is sent, "7" is shown
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!keypad.Busy());
        QCOMPARE(window.Faces().HighlightedKey(), zr480::FindKeyByCaption("7"));

        Click(window, zr480::kPowerKey);  // off: switches on again
        QTRY_VERIFY_WITH_TIMEOUT(!window.Session().IsSwitchedOff(), 2000);
        // Switching on again clears the switched-off-by-user state.
        QVERIFY(!keypad.SwitchedOffByUser());
    }

    void aDoubleClickPressesTwice() {
        MainWindow& window = OpenDemo();
        QTRY_VERIFY(window.Keypad().PowerWatchRunning());
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        const int plus = zr480::FindKeyByCaption("+");
        // A real double click: a click, then the second press arrives as a double click.
        QTest::mouseClick(&window.Client().KeyButtonAt(plus), Qt::LeftButton);
        QTest::mouseDClick(&window.Client().KeyButtonAt(plus), Qt::LeftButton);
        QTRY_COMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(0).at(0).toInt(), plus);
        QCOMPARE(clicked.at(1).at(0).toInt(), plus);
    }

    void theFirmwareSwitchingItselfOffIsSwitchedOnAgain() {
        // Allows the power line to wake the CPU, then halts for ever.
        MainWindow& window =
            Open(WriteImage({Encode(Op::LDI, 1), Encode(Op::STA, zr480::PAWAKE), Encode(Op::LDI, 1),
                             Encode(Op::STA, zr480::PALVL), Encode(Op::HALT), Encode(Op::JMP, 4)}));
        // JMP 4 returns to the HALT at word 4, so after each wake the firmware switches itself off
        // again. Two off-to-on transitions show the window keeps switching it on.
        int wakes = 0;
        bool wasOff = false;
        QElapsedTimer timer;
        timer.start();
        while (wakes < 2 && timer.elapsed() < 5000) {
            QTest::qWait(5);
            const bool off = window.Session().IsSwitchedOff();
            if (wasOff && !off) ++wakes;
            wasOff = off;
        }
        QCOMPARE(wakes, 2);
    }

    void theRefreshLightsCellsAndRepaintsOnlyOnChange() {
        // Display on, then bit 0 of page 0, column 0: the left-arrow indicator.
        MainWindow& window = Open(WriteImage({Encode(Op::LDI, 0x21), Encode(Op::STA, zr480::LCDCTL),
                                              Encode(Op::LDI, 0x01), Encode(Op::STA, zr480::LCDDAT),
                                              Encode(Op::JMP, 4)}));
        pebblecast::LcdView& face = window.Client().FaceDisplay();
        pebblecast::LcdView& large = window.Client().LargeDisplay();
        // The emulation sets the dot asynchronously, so the test waits for it before refreshing
        // the displays.
        QTRY_VERIFY(window.Session().Frame().Dot(0, 0));
        window.RefreshDisplays();
        QApplication::processEvents();

        // True if any pixel in r is 0, the pixels being stored row by row, width pixels per row.
        const auto dark = [](const std::vector<uint32_t>& pixels, int width, QRect r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (pixels[size_t(y * width + x)] == 0) return true;
            return false;
        };
        QVERIFY(dark(face.GetPixels(false), 220, QRect(5, 6, 7, 5)));
        QVERIFY(dark(large.GetPixels(false), 359, QRect(12, 12, 13, 9)));

        // Counting starts only after the first refresh has been painted. Two more refreshes of an
        // unchanged frame must cause no paint.
        PaintCounter facePaints(&face), largePaints(&large);
        window.RefreshDisplays();
        window.RefreshDisplays();
        QApplication::processEvents();
        QCOMPARE(facePaints.count, 0);
        QCOMPARE(largePaints.count, 0);
    }

    void theKeyboardTypesNothing() {
        MainWindow& window = OpenDemo();
        QTRY_VERIFY(window.Keypad().PowerWatchRunning());
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        // Typed characters and the space bar press no calculator key.
        QTest::keyClicks(&window, QStringLiteral("12+7="));
        QTest::keyClick(&window, Qt::Key_Space);
        QTest::qWait(100);
        QCOMPARE(clicked.count(), 0);
    }

    void clicksBecomeHistoryEntriesAndClearTheSelection() {
        MainWindow& window = OpenDemo();
        HistoryView& history = window.Client().History();
        HistoryCommands& commands = window.History();
        const int five = zr480::FindKeyByCaption("5");
        // Three presses of one key make one entry with count 3; the "5" between the next two
        // presses starts a new entry.
        ClickKeys(window, {kUp, kUp, kUp});
        QCOMPARE(history.CountEntries(), 1);
        QCOMPARE(history.Entries().At(0).count, 3);
        ClickKeys(window, {five, kUp});
        QCOMPARE(history.CountEntries(), 3);

        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(history.CountSelected(), 3);
        QVERIFY(commands.CopyAction().isEnabled());
        QVERIFY(commands.CopyAsKeyFontAction().isEnabled());

        // A new key press clears the selection, and with it the copy commands are disabled.
        ClickKeys(window, {zr480::FindKeyByCaption("7")});
        QCOMPARE(history.CountEntries(), 4);
        QCOMPARE(history.CountSelected(), 0);
        QVERIFY(!commands.CopyAction().isEnabled());
        QVERIFY(!commands.CopyAsKeyFontAction().isEnabled());
    }

    void ctrlAOnAnEmptyHistoryChangesNothing() {
        MainWindow& window = OpenDemo();
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(window.Client().History().CountSelected(), 0);
        QVERIFY(!window.History().CopyAction().isEnabled());
        QVERIFY(!window.History().CopyAsKeyFontAction().isEnabled());
    }

    void copyAsKeyFontPutsTheKeyFontDocumentsOnTheClipboard() {
        MainWindow& window = OpenDemo();
        QApplication::clipboard()->clear();
        // With nothing selected, the clipboard stays empty.
        window.History().CopyAsKeyFont();  // nothing selected: the clipboard stays empty
        const QMimeData* empty = QApplication::clipboard()->mimeData();
        QVERIFY(!empty || empty->formats().isEmpty());

        ClickKeys(window, {kUp, kUp, kUp, zr480::FindKeyByCaption("7")});
        window.History().SelectAllAction().trigger();
        window.History().CopyAsKeyFontAction().trigger();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // The same four characters, one per press, go into the HTML and the RTF; the plain text
        // keeps the history's "up x3 7" form.
        const std::string html =
            "<html><font face=\"QuillonKeys\" size = 3>&#35;&#35;&#35;&#68;</font></html>";
        const QByteArray rtf(
            "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 QuillonKeys;}}\\f0\\fs24 ###D}");
        // The exact list and order of formats are checked, not just their presence.
        QCOMPARE(data->formats(), (QStringList{"text/rtf", "application/rtf", "Rich Text Format",
                                               "text/html", "HTML Format", "text/plain"}));
        for (const char* format : {"text/rtf", "application/rtf", "Rich Text Format"})
            QCOMPARE(data->data(QLatin1String(format)), rtf);
        QCOMPARE(data->text(), QStringLiteral("up x3 7"));
        QCOMPARE(data->data(QStringLiteral("text/html")), QByteArray::fromStdString(html));
        // The "HTML Format" flavour is the HTML wrapped by HtmlClipboardDocument.
        QCOMPARE(data->data(QStringLiteral("HTML Format")),
                 QByteArray::fromStdString(capture::HtmlClipboardDocument(html)));
    }

    void copyingTheHistoryDrawsTheCountOfARunIntoItsPicture() {
        qputenv("TMPDIR", m_home.path().toLocal8Bit());  // where copies write their PNG files
        MainWindow& window = OpenDemo();
        HistoryView& history = window.Client().History();
        ClickKeys(window, {kUp, kUp, kUp, zr480::FindKeyByCaption("7")});
        window.History().SelectAllAction().trigger();
        // Two pictures: the run of three "up" and the "7".
        const std::vector<QImage> pictures = window.History().SelectedPictures();
        QCOMPARE(int(pictures.size()), 2);
        const QImage plain = history.Picture(0).convertToFormat(QImage::Format_RGB32);
        // The circle around (57, 42), radius 9: outlined in dark blue, white inside, the count in
        // black; the rest is the key's picture.
        QCOMPARE(pictures[0].pixel(57, 33), qRgb(0, 0, 100));
        int white = 0, black = 0;
        // The 13 × 13 square around the circle's centre must hold both white fill and dark pixels
        // of the count.
        for (int y = 36; y <= 48; ++y)
            for (int x = 51; x <= 63; ++x) {
                white += pictures[0].pixel(x, y) == qRgb(255, 255, 255);
                black += qGray(pictures[0].pixel(x, y)) < 64;
            }
        QVERIFY(white > 30 && black > 5);
        // Both rectangles avoid the circle: rows 0 to 31 lie above its top at 33, and columns 0 to
        // 46 lie left of it, so there the picture matches the key's plain picture.
        QCOMPARE(pictures[0].copy(0, 0, 69, 32), plain.copy(0, 0, 69, 32));
        QCOMPARE(pictures[0].copy(0, 0, 47, 54), plain.copy(0, 0, 47, 54));
        // The "7" is a single press and gets no count.
        QCOMPARE(pictures[1], history.Picture(1).convertToFormat(QImage::Format_RGB32));

        window.History().CopyAction().trigger();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QCOMPARE(data->formats(), (QStringList{"text/rtf", "application/rtf", "Rich Text Format",
                                               "text/html", "HTML Format", "image/bmp",
                                               "application/x-qt-image", "image/png", "PNG"}));
        // One picture of both, side by side with a white gap, as programs that take only
        // pictures receive them.
        const QImage row =
            QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32);
        // Both 69 × 54 pictures are joined in one row, with kRowGap white columns between them.
        QCOMPARE(row.size(), QSize(69 + capture::kRowGap + 69, 54));
        QCOMPARE(row.copy(0, 0, 69, 54), pictures[0]);
        QCOMPARE(row.copy(69 + capture::kRowGap, 0, 69, 54), pictures[1]);
        for (int y = 0; y < 54; ++y)
            for (int x = 69; x < 69 + capture::kRowGap; ++x)
                QCOMPARE(row.pixel(x, y), qRgb(255, 255, 255));
        QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
                 row);
        // The first embedded picture is the one with the circle.
        const QByteArray rtf = data->data("text/rtf");
        // 16 is the length of the "{\pict\pngblip" marker with its CRLF. The hex runs to the next
        // '}' and its line breaks are removed before decoding.
        const int start = rtf.indexOf("{\\pict\\pngblip\r\n") + 16;
        const QByteArray hex = rtf.mid(start, rtf.indexOf('}', start) - start).replace("\r\n", "");
        QCOMPARE(
            QImage::fromData(QByteArray::fromHex(hex), "PNG").convertToFormat(QImage::Format_RGB32),
            pictures[0]);
    }

    void hidingTheHistoryHidesItsButtonAndTheClearButtonShowsItAgain() {
        MainWindow& window = OpenDemo();
        MainLayoutArea& client = window.Client();
        ClickKeys(window, {zr480::FindKeyByCaption("7")});
        QTest::mouseClick(&client.HideButton(), Qt::LeftButton);
        QVERIFY(client.History().isHidden());
        QVERIFY(client.HideButton().isHidden());
        QCOMPARE(client.ClearButton().text(), QStringLiteral("Afficher l'historique des touches"));
        QCOMPARE(client.ClearButton().toolTip(), client.ClearButton().text());
        QVERIFY(window.History().IsHidden());

        // While the history is hidden, the clear button only shows it again; the entry survives.
        QTest::mouseClick(&client.ClearButton(), Qt::LeftButton);  // shows, clears nothing
        QVERIFY(client.History().isVisible());
        QVERIFY(client.HideButton().isVisible());
        QCOMPARE(client.ClearButton().text(), QStringLiteral("Effacer l'historique des touches"));
        QCOMPARE(client.History().CountEntries(), 1);
        QVERIFY(!window.History().IsHidden());

        // The button now clears the history and the highlight.
        QTest::mouseClick(&client.ClearButton(), Qt::LeftButton);  // now it clears
        QCOMPARE(client.History().CountEntries(), 0);
        QCOMPARE(window.Faces().HighlightedKey(), kNoKey);
    }

    void theHiddenHistoryTheSizeAndTheSplitterSurviveARestart() {
        MainWindow& first = OpenDemo();
        first.resize(1000, 760);
        // The window's 760 pixels are shared by the client area, the menu bar and the status bar.
        QTRY_COMPARE(
            first.Client().height() + first.menuBar()->height() + first.statusBar()->height(), 760);
        const int top = DragSplitter(first.Client(), first.Client().HistoryTop() + 60);
        QTest::mouseClick(&first.Client().HideButton(), Qt::LeftButton);
        // Closing saves the state file read just below.
        first.close();
        const QByteArray saved = ReadFile(StateFile());
        QCOMPARE(saved.size(), int(zr480::kStateFileSize));
        // The saved file is kStateFileSize bytes, and its last 1229 bytes, from offset 33587, are
        // zero.
        QVERIFY(saved.mid(33587) == QByteArray(1229, 0));

        MainWindow& second = OpenDemo();
        QCOMPARE(second.size(), QSize(1000, 760));
        QVERIFY(second.History().IsHidden());
        QVERIFY(second.Client().History().isHidden());
        // The splitter is restored after the first layout, so the test waits for it.
        QTRY_COMPARE(second.Client().HistoryTop(), top);
        QCOMPARE(second.LastSizeType(), zr480::WindowSizeType::Restored);
    }

    void theRestoredDisplayMemoryIsShown() {
        MainWindow& first = Open(LoopingFirmware());
        const QString stateFile = first.StateFilePath();  // the looping firmware's own
        first.close();
        QByteArray state = ReadFile(stateFile);
        QCOMPARE(state.size(), int(zr480::kStateFileSize));
        // Byte 64 + LCDCTL takes the same 0x21 the display test's firmware writes to LCDCTL.
        state[64 + zr480::LCDCTL] = char(0x21);  // display on
        state[32927] = 0x01;                     // page 0, column 0: the left-arrow dot
        WriteFile(stateFile, state);
        MainWindow& window = Open(LoopingFirmware());
        // The dot is visible as soon as the window opens, before the looping firmware has run any
        // display code.
        QVERIFY(window.Session().Frame().Dot(0, 0));
    }

    void aSavedWidthOf0WithAHeightOf600StillResizes() {
        OpenDemo().close();
        QByteArray state = ReadFile(StateFile());
        // 0 and 600 are written as 32-bit little-endian values at these offsets of a state file
        // the demo itself saved.
        PutU32(state, 33567, 0);
        PutU32(state, 33571, 600);
        WriteFile(StateFile(), state);
        QCOMPARE(OpenDemo().size(), QSize(800, 600));  // the width takes the minimum
    }

    void aStateFileOfTheWrongSizeIsNotRestored() {
        // One byte short of kStateFileSize, with values written at the same offsets the other
        // tests use.
        QByteArray state(int(zr480::kStateFileSize) - 1, 0);
        PutU32(state, 33567, 1200);
        PutU32(state, 33571, 900);
        PutU32(state, 33579, 1);
        WriteFile(StateFile(), state);
        MainWindow& window = OpenDemo();
        QCOMPARE(window.Client().height(), 672);  // the first layout
        QVERIFY(!window.History().IsHidden());
        // After opening, the short file is still byte for byte what the test wrote.
        QCOMPARE(ReadFile(StateFile()), state);
    }

    void restoringTheDefaultStateAsksFirst() {
        MainWindow& window = OpenDemo();
        ClickKeys(window, {kUp, zr480::FindKeyByCaption("7")});
        QTest::mouseClick(&window.Client().HideButton(), Qt::LeftButton);
        // A state file of zeros is put in place, so that the test can see whether restoring
        // deletes it.
        WriteFile(StateFile(), QByteArray(int(zr480::kStateFileSize), 0));

        QString question;
        // The handler registered here answers the next modal box; it records the question, checks
        // that No is the default button, and clicks No.
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            question = box->text();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
        window.RestoreDefaultState();
        QCOMPARE(question, QStringLiteral("Cette opération charge l'état par défaut de la "
                                          "calculatrice.\nL'état actif va être remplacé.\nÊtes-"
                                          "vous sûr de vouloir restaurer l'état par défaut ?"));
        // Answering No changes nothing: the state file and both history entries remain.
        QVERIFY(QFile::exists(StateFile()));
        QCOMPARE(window.Client().History().CountEntries(), 2);

        WhenModalShows([](QWidget* modal) {
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
        });
        window.RestoreDefaultState();
        // Answering Yes deletes the state file and clears the history, which is shown again and no
        // longer highlights any key.
        QVERIFY(!QFile::exists(StateFile()));
        QCOMPARE(window.Client().History().CountEntries(), 0);
        QVERIFY(!window.History().IsHidden());
        QCOMPARE(window.Faces().HighlightedKey(), kNoKey);
        QVERIFY(window.Session().IsRunning());
    }

    void theKeyFontIsRegisteredAndTheHelpMenuInstallsItForTheUser() {
        MainWindow& window = OpenDemo();
        // The font is registered as the window starts, before anything is installed.
        QVERIFY(QFontDatabase().families().contains(QStringLiteral("QuillonKeys")));
        QAction* install = nullptr;
        for (QAction* menu : window.menuBar()->actions())
            for (QAction* action : menu->menu()->actions())
                if (action->text() == QStringLiteral("Installer la police des touches"))
                    install = action;
        QVERIFY(install);

        QString said;
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            said = box->text();
            QCOMPARE(box->icon(), QMessageBox::Information);
            box->accept();
        });
        install->trigger();
        // The font goes into the fonts folder under XDG_DATA_HOME, which is m_home here.
        const QString installed = m_home.filePath(QStringLiteral("fonts/QuillonKeys.ttf"));
        QVERIFY2(said.contains(installed), qPrintable(said));
        // The installed copy has the same bytes as the font beside the test program.
        QCOMPARE(ReadFile(installed),
                 ReadFile(QCoreApplication::applicationDirPath() + "/Fonts/QuillonKeys.ttf"));
    }

    void closingRemovesTheArtworkFromTheTempFolder() {
        MainWindow& window = OpenDemo();
        const QString temp = AppFolders::ForThisUser().temp;
        // The artwork is in the temp folder while the window is open.
        QVERIFY(QFile::exists(temp + QStringLiteral("/Norvane.svg")));
        window.close();
        // Closing also stops the emulation session.
        QVERIFY(!window.Session().IsRunning());
        for (const char* name : {"svg-btn.png", "svg-dir.png", "Norvane_source.svg", "Norvane.svg",
                                 "up.svg", "down.svg", "left.svg", "right.svg"})
            QVERIFY2(!QFile::exists(temp + '/' + QLatin1String(name)), name);
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::MainWindowTest)
#include "MainWindowTest.moc"
