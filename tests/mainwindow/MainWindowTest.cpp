// The main window on Qt's offscreen platform, with the real plug-in, firmware images beside
// the test and the real emulation thread.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include "CClientArea.h"
#include "CLCDWnd.h"
#include "CTablionDlg.h"
#include "CViewer.h"
#include "CxSkinButton.h"
#include "KeyTable.h"
#include "KeypadController.h"
#include "MainLayout.h"
#include "Registers.h"

using namespace main_layout;

namespace {

constexpr uint16_t kHalt = 0x0002;
constexpr uint16_t LoadA(int k) {
    return uint16_t(0x4E00 | k);
}
constexpr uint16_t StoreA(int f) {
    return uint16_t(0x2100 | f);
}
constexpr uint16_t PageJump(int p) {
    return uint16_t(0xC000 | p);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

QMessageBox* VisibleMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<CTablionDlg> m_window;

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
    CTablionDlg& Open(const QString& firmware) {
        MainWindowOptions options;
        options.folders = AppFolders::ForThisUser();
        options.firmwarePath = firmware;
        options.showProgress = false;
        m_window = std::make_unique<CTablionDlg>(options);
        m_window->Initialise();
        return *m_window;
    }
    CTablionDlg& OpenDemo() {
        return Open(QCoreApplication::applicationDirPath() + QStringLiteral("/kq30_demo.sim"));
    }
    static void Click(CTablionDlg& window, int key) {
        QTest::mouseClick(&window.Client().KeyButton(key), Qt::LeftButton);
    }
    // Sends a splitter drag from the history's top edge to `y`; returns the new history top.
    static int DragSplitter(CClientArea& client, int y) {
        const QPoint start(client.History().geometry().center().x(), client.HistoryTop());
        const QPoint end(start.x(), y);
        QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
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
    void cleanup() {
        if (QMessageBox* box = VisibleMessageBox()) box->close();
        m_window.reset();
    }

    void aMissingFirmwareIsReportedAndTheWindowStillOpens() {
        CTablionDlg& window = Open(m_home.filePath(QStringLiteral("absent.sim")));
        QVERIFY(window.isVisible());
        QVERIFY(!window.Faces().Current().isNull());  // the plug-in rendered the face
        QVERIFY(window.StartupError().contains(QStringLiteral("absent.sim")));
        QVERIFY(window.StartupError().contains(m_home.path()));
        QTRY_VERIFY(VisibleMessageBox() != nullptr);
        QCOMPARE(VisibleMessageBox()->text(), window.StartupError());
        QVERIFY(!window.Session().IsRunning());
        QTest::qWait(CTablionDlg::kStartupWakeMs + 100);
        QVERIFY(!window.DisplayRefreshRunning());
        QVERIFY(!window.Keypad().PowerWatchRunning());
    }

    void theFirstLayoutShowsTheFaceAtScaleOne() {
        CTablionDlg& window = OpenDemo();
        CClientArea& client = window.Client();
        QCOMPARE(client.height(), 672);
        QCOMPARE(client.FaceScale(), 1.0);
        QCOMPARE(client.FaceDisplay().geometry(), QRect(42, 149, 220, 76));
        QCOMPARE(client.KeyButton(27).geometry(), QRect(87, 459, 36, 27));  // "7"
        QCOMPARE(window.Faces().Current().size(), QSize(292, 620));
    }

    void aResizeRescalesTheFaceAndFitsTheLargeDisplay() {
        CTablionDlg& window = OpenDemo();
        CClientArea& client = window.Client();
        window.resize(1100, window.height() + 300);
        QTRY_COMPARE(client.height(), 972);
        const double scale = main_layout::FaceScale(972);
        QCOMPARE(client.FaceDisplay().geometry(), FaceDisplayRect(scale));
        QCOMPARE(client.FaceDisplay().GetDisplaySize(), FaceDisplayRect(scale).size());
        QCOMPARE(client.KeyButton(46).geometry(), KeyRect(46, scale));
        QTRY_COMPARE(window.Faces().Current().size(), FaceSize(scale));
        const QRect large = client.LargeDisplay().geometry();
        QVERIFY(large.left() > client.FaceDisplay().geometry().right());
        QVERIFY(large.bottom() < client.HistoryTop());
        QVERIFY(large.width() > 359);
    }

    void theWindowIsNeverSmallerThan800By600() {
        CTablionDlg& window = OpenDemo();
        window.resize(500, 400);
        QCOMPARE(window.size(), QSize(800, 600));
    }

    void theSplitterStopsAtItsLimits() {
        CTablionDlg& window = OpenDemo();
        CClientArea& client = window.Client();
        const int start = client.HistoryTop();
        QCOMPARE(DragSplitter(client, start + 3), start);  // too small a move
        QCOMPARE(DragSplitter(client, 10), start);         // above the top line
        QCOMPARE(DragSplitter(client, kTopLineBottom + 20), kTopLineBottom + 180);
        // Dragged to the bottom, the history keeps 75 pixels above the clear button's room.
        QCOMPARE(DragSplitter(client, client.height()), client.height() - 50 - 75);
        QCOMPARE(client.History().geometry().bottom() + 1, client.height() - 50);
    }

    void powerKeyAndKeysWhileTheCalculatorIsOff() {
        CTablionDlg& window = OpenDemo();
        CKeypadController& keypad = window.Keypad();
        QTRY_VERIFY(keypad.PowerWatchRunning());
        QVERIFY(!window.Session().IsSwitchedOff());

        Click(window, zr480::kPowerKey);  // on: switches off, and stays off
        QTRY_VERIFY_WITH_TIMEOUT(window.Session().IsSwitchedOff(), 2000);
        QTest::qWait(5 * CKeypadController::kPowerWatchMs);
        QVERIFY(window.Session().IsSwitchedOff());

        QSignalSpy clicked(&keypad, &CKeypadController::keyClicked);
        Click(window, zr480::FindKeyByCaption("7"));  // off: nothing is sent, "7" is shown
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!keypad.Busy());
        QCOMPARE(window.Faces().HighlightedKey(), zr480::FindKeyByCaption("7"));

        Click(window, zr480::kPowerKey);  // off: switches on again
        QTRY_VERIFY_WITH_TIMEOUT(!window.Session().IsSwitchedOff(), 2000);
        QVERIFY(!keypad.SwitchedOffByUser());
    }

    void aDoubleClickPressesTwice() {
        CTablionDlg& window = OpenDemo();
        QTRY_VERIFY(window.Keypad().PowerWatchRunning());
        QSignalSpy clicked(&window.Keypad(), &CKeypadController::keyClicked);
        const int plus = zr480::FindKeyByCaption("+");
        // A real double click: a click, then the second press arrives as a double click.
        QTest::mouseClick(&window.Client().KeyButton(plus), Qt::LeftButton);
        QTest::mouseDClick(&window.Client().KeyButton(plus), Qt::LeftButton);
        QTRY_COMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(0).at(0).toInt(), plus);
        QCOMPARE(clicked.at(1).at(0).toInt(), plus);
    }

    void theFirmwareSwitchingItselfOffIsSwitchedOnAgain() {
        // Allows the power line to wake the CPU, then halts for ever.
        CTablionDlg& window = Open(WriteImage(
            {LoadA(1), StoreA(zr480::PAWAKE), LoadA(1), StoreA(zr480::PALVL), kHalt, PageJump(4)}));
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
        CTablionDlg& window = Open(WriteImage(
            {LoadA(0x21), StoreA(zr480::LCDCTL), LoadA(0x01), StoreA(zr480::LCDDAT), PageJump(4)}));
        pebblecast::CLCDWnd& face = window.Client().FaceDisplay();
        pebblecast::CLCDWnd& large = window.Client().LargeDisplay();
        QTRY_VERIFY(window.Session().Frame().Dot(0, 0));
        window.RefreshDisplays();
        QApplication::processEvents();

        const auto dark = [](const std::vector<uint32_t>& pixels, int width, QRect r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (pixels[size_t(y * width + x)] == 0) return true;
            return false;
        };
        QVERIFY(dark(face.GetPixels(false, false), 220, QRect(5, 6, 7, 5)));
        QVERIFY(dark(large.GetPixels(false, false), 359, QRect(12, 12, 13, 9)));

        PaintCounter facePaints(&face), largePaints(&large);
        window.RefreshDisplays();
        window.RefreshDisplays();
        QApplication::processEvents();
        QCOMPARE(facePaints.count, 0);
        QCOMPARE(largePaints.count, 0);
    }

    void theKeyboardTypesNothing() {
        CTablionDlg& window = OpenDemo();
        QTRY_VERIFY(window.Keypad().PowerWatchRunning());
        QSignalSpy clicked(&window.Keypad(), &CKeypadController::keyClicked);
        QTest::keyClicks(&window, QStringLiteral("12+7="));
        QTest::keyClick(&window, Qt::Key_Space);
        QTest::qWait(100);
        QCOMPARE(clicked.count(), 0);
    }

    void closingRemovesTheArtworkFromTheTempFolder() {
        CTablionDlg& window = OpenDemo();
        const QString temp = AppFolders::ForThisUser().temp;
        QVERIFY(QFile::exists(temp + QStringLiteral("/Norvane.svg")));
        window.close();
        QVERIFY(!window.Session().IsRunning());
        for (const char* name : {"svg-btn.png", "svg-dir.png", "Norvane_source.svg", "Norvane.svg",
                                 "up.svg", "down.svg", "left.svg", "right.svg"})
            QVERIFY2(!QFile::exists(temp + '/' + QLatin1String(name)), name);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
