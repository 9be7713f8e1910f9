// The presentation mode of the main window on Qt's offscreen platform, with the real plug-in,
// the demo firmware and the emulation thread; and its key strip alone.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "core/KeyTable.h"
#include "display/LcdView.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/KeyButton.h"
#include "mainwindow/KeyStrip.h"
#include "mainwindow/KeypadController.h"
#include "mainwindow/MainLayoutArea.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PresentationMode.h"
#include "mainwindow/PresentationView.h"
#include "mainwindow/ViewMenu.h"
#include "resources/keypad/KeypadLayout.h"

namespace pebblecast {

namespace {

// Index of a key, used both for a presentation key button and as the key recorded with history
// entries in the key strip test.
constexpr int kUp = 1;

// What leaving the presentation must give back.
struct WindowShape {
    QRect geometry;
    bool maximised = false;
    int historyTop = 0;
    bool historyHidden = false;
    QRect faceDisplay;
    QRect largeDisplay;
    // Taken from MainWindow::LastSizeType, so a presentation that left a full-screen size type
    // behind would show up here even if the geometry came back.
    zr480::WindowSizeType sizeType = zr480::WindowSizeType::Unknown;  // as the state file keeps it
    bool operator==(const WindowShape&) const = default;
};

// QTest finds this overload by argument lookup to print a WindowShape when QCOMPARE fails; qstrdup
// allocates with new[], which QTest frees with delete[] after printing.
char* toString(const WindowShape& shape) {
    const auto rect = [](QRect r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return qstrdup(qPrintable(QStringLiteral("window %1 maximised %2 history top %3 hidden %4 "
                                             "face display %5 large display %6 size type %7")
                                  .arg(rect(shape.geometry))
                                  .arg(shape.maximised)
                                  .arg(shape.historyTop)
                                  .arg(shape.historyHidden)
                                  .arg(rect(shape.faceDisplay), rect(shape.largeDisplay))
                                  .arg(int(shape.sizeType))));
}

// Gathers in one value everything the presentation changes: the window frame and maximised flag,
// the history panel's top and visibility, both client displays and the size type.
WindowShape ShapeOf(MainWindow& window) {
    MainLayoutArea& client = window.Client();
    return {window.geometry(),
            window.isMaximized(),
            client.HistoryTop(),
            client.History().isHidden(),
            client.FaceDisplay().geometry(),
            client.LargeDisplay().geometry(),
            window.LastSizeType()};
}

// Runs `act` on the popup menu shown next.
void WhenPopupShows(std::function<void(QMenu*)> act) {
    // The timer has no parent and deletes itself only once a popup has shown; it is started before
    // the event that opens the menu, so its 10 ms checks still run inside any event loop the menu
    // runs while it is up.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Only a QMenu counts: other popup widgets are passed over and polling goes on.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            act(menu);
        }
    });
    timer->start();
}

QImage KeyPicture(QColor colour) {
    // 69 by 54 pixels; the key strip test relies on these being drawn at twice the size, 138 by
    // 108.
    QImage picture(69, 54, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

}  // namespace

class PresentationTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;

    // Builds a fresh window on the demo firmware that lies beside the test binary; assigning to
    // m_window destroys any window a test opened before, which is how the tests reopen after a
    // close.
    MainWindow& OpenDemo() {
        MainWindowOptions options;
        options.folders = AppFolders::ForThisUser();
        options.firmwarePath = QCoreApplication::applicationDirPath() + "/kq30_demo.sim";
        options.showProgress = false;
        m_window = std::make_unique<MainWindow>(options);
        m_window->Initialise();
        // Shortcuts such as F11 answer only in the active window.
        QApplication::setActiveWindow(m_window.get());
        // A window that does not become active only gives a warning here; the test then fails
        // later, at the first shortcut that is not answered.
        if (!QTest::qWaitForWindowActive(m_window.get())) qWarning("the window is not active");
        return *m_window;
    }
    static void PressF11(MainWindow& window) { QTest::keyClick(&window, Qt::Key_F11); }
    // The mode flag alone is not enough: going full screen and hiding the menu bar take effect
    // later, so callers wait with QTRY until all four hold.
    static bool Presenting(MainWindow& window) {
        return window.Presentation().IsActive() && window.isFullScreen() &&
               !window.menuBar()->isVisible() && window.PresentationPage().isVisible();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        // QSettings on Linux follows XDG_CONFIG_HOME, so the remembered choices are written under
        // the temporary folder and not in the user's own settings.
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toLocal8Bit());
    }
    // Every test starts with no remembered view choices, so one test's choices cannot change the
    // layout another sees.
    void init() { QSettings().clear(); }
    void cleanup() { m_window.reset(); }

    // All four combinations of a maximised or normal window and a shown or hidden history, each of
    // which must come back exactly.
    void leavingGivesBackTheWindowAsItWas_data() {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("historyHidden");
        QTest::newRow("normal, history shown") << false << false;
        QTest::newRow("normal, history hidden") << false << true;
        QTest::newRow("maximised, history shown") << true << false;
        QTest::newRow("maximised, history hidden") << true << true;
    }
    void leavingGivesBackTheWindowAsItWas() {
        QFETCH(bool, maximised);
        QFETCH(bool, historyHidden);
        MainWindow& window = OpenDemo();
        // A known normal geometry is set before any maximising, so the comparison also covers the
        // normal size kept behind a maximised window.
        window.setGeometry(30, 40, 820, 640);
        QTRY_COMPARE(window.size(), QSize(820, 640));
        // Moving the history top by 30 gives a value the layout would not choose by itself, so
        // restoring a default instead would fail the comparison.
        window.Client().SetHistoryTop(window.Client().HistoryTop() + 30);
        if (historyHidden) QTest::mouseClick(&window.Client().HideButton(), Qt::LeftButton);
        if (maximised) {
            window.showMaximized();
            QTRY_VERIFY(window.isMaximized());
        }
        const WindowShape before = ShapeOf(window);

        PressF11(window);
        QTRY_VERIFY(Presenting(window));
        // The presentation page must fill the whole full-screen window.
        QVERIFY(window.PresentationPage().geometry().size() == window.size());
        QVERIFY(window.View().LeaveAction().isEnabled());

        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.Presentation().IsActive());
        // QTRY because leaving full screen and relaying out the client finish in later events.
        QTRY_COMPARE(ShapeOf(window), before);
        QVERIFY(window.menuBar()->isVisible());
        QVERIFY(window.statusBar()->isVisible());
        QVERIFY(window.Client().isVisible());
        QVERIFY(!window.View().LeaveAction().isEnabled());

        PressF11(window);  // F11 switches both ways
        QTRY_VERIFY(Presenting(window));
        PressF11(window);
        QTRY_COMPARE(ShapeOf(window), before);
    }

    void escapeOutsideThePresentationDoesNothing() {
        MainWindow& window = OpenDemo();
        const WindowShape before = ShapeOf(window);
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.Presentation().IsActive());
        QCOMPARE(ShapeOf(window), before);
    }

    void closingWhilePresentingSavesTheNormalWindow() {
        MainWindow& window = OpenDemo();
        window.setGeometry(30, 40, 820, 640);
        QTRY_COMPARE(window.size(), QSize(820, 640));
        PressF11(window);
        QTRY_VERIFY(Presenting(window));
        // The calculator stops as soon as the close is decided, before the window leaves
        // the full screen.
        bool runningWhileLeaving = false;
        // The lambda records whether the session was still running at any window state change
        // during the close, including the one leaving full screen.
        connect(window.windowHandle(), &QWindow::windowStateChanged, this,
                [&] { runningWhileLeaving |= window.Session().IsRunning(); });
        window.close();
        QVERIFY(!runningWhileLeaving);
        MainWindow& again = OpenDemo();
        // The saved size is the normal 820 by 640, not the full-screen size the window had when it
        // was closed.
        QCOMPARE(again.size(), QSize(820, 640));
        QCOMPARE(again.LastSizeType(), zr480::WindowSizeType::Restored);
    }

    void aClickOnAFaceKeyReachesTheCalculatorAndTheHistory() {
        MainWindow& window = OpenDemo();
        // Clicks are sent only once the keypad controller reports its power watch running.
        QTRY_VERIFY(window.Keypad().PowerWatchRunning());
        PressF11(window);
        QTRY_VERIFY(Presenting(window));
        PresentationView& view = window.PresentationPage();
        const zr480::LcdFrame before = window.Session().Frame();
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        // Key indexes come from the key table by caption, so the test does not depend on where "7"
        // sits in it.
        const int seven = zr480::FindKeyByCaption("7");
        KeyButton& key = view.KeyButtonAt(seven);
        QVERIFY(key.isVisible());
        QTest::mouseClick(&key, Qt::LeftButton);
        QTRY_COMPARE(clicked.count(), 1);
        // The first argument of the signal is the key index that was clicked.
        QCOMPARE(clicked.at(0).at(0).toInt(), seven);
        QCOMPARE(window.Client().History().CountEntries(), 1);
        QCOMPARE(window.Client().History().Entries().At(0).key, seven);
        QTRY_VERIFY(window.Session().Frame() != before);  // "7" is on the display
        QCOMPARE(window.Faces().HighlightedKey(), seven);

        // Once the presentation's own face is rendered, the key shows red on it.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Samples a point a third of the key's width left of its centre in a grab of the
                // presentation, and waits up to 3000 ms for it to turn strongly red: red above
                // 200, green and blue below 80.
                const QImage shown = view.grab().toImage();
                const QPoint centre = key.geometry().center();
                const QRgb pixel = shown.pixel(centre.x() - key.width() / 3, centre.y());
                return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
            }(),
            3000);
        // The displays follow the calculator while presenting.
        window.RefreshDisplays();
        QVERIFY(view.Display().GetPixels(false) == window.Client().LargeDisplay().GetPixels(false));
    }

    void theDisplayTakesWholePixelsPerDotAndNoTooltip() {
        MainWindow& window = OpenDemo();
        PressF11(window);
        QTRY_VERIFY(Presenting(window));
        PresentationView& view = window.PresentationPage();
        const presentation::Layout& layout = view.Layout();
        QVERIFY(layout.dotPitch > 0);
        // The display's size must be exactly the size the presentation module gives for the chosen
        // dot pitch.
        QCOMPARE(view.Display().GetDisplaySize(),
                 QSize(presentation::DisplaySizeAt(layout.dotPitch).width,
                       presentation::DisplaySizeAt(layout.dotPitch).height));
        QVERIFY(view.Display().toolTip().isEmpty());
        QVERIFY(view.FaceDisplay().toolTip().isEmpty());
        // The whole display must lie inside the presentation page.
        QVERIFY(view.rect().contains(view.Display().geometry()));
    }

    void theChoicesApplyAndAreRemembered() {
        MainWindow& window = OpenDemo();
        PressF11(window);
        QTRY_VERIFY(Presenting(window));
        PresentationView& view = window.PresentationPage();
        QVERIFY(view.FaceDisplay().isVisible());
        QVERIFY(view.Strip().isVisible());
        const int pitchWithFace = view.Layout().dotPitch;

        // Looks for the action among those added to the window itself, by its exact text, and
        // triggers the first match.
        const auto trigger = [&window](const char* text) {
            for (QAction* action : window.actions())
                if (action->text() == QString::fromUtf8(text)) return action->trigger();
            QFAIL(text);
        };
        trigger("Écran seul");
        QVERIFY(!view.FaceDisplay().isVisible());
        QVERIFY(!view.KeyButtonAt(0).isVisible());
        // Without the face the display gets the freed room, so its dot pitch must grow beyond the
        // pitch it had with the face.
        QVERIFY(view.Layout().dotPitch > pitchWithFace);
        trigger("Touches affichées");
        QVERIFY(!view.Strip().isVisible());
        trigger("Points séparés");
        trigger("Contraste élevé");
        const LcdLook look{.separatedDots = true, .highContrast = true};
        // The look applies to all four displays: the two of the normal client and the two of the
        // presentation.
        for (LcdView* display : {&window.Client().FaceDisplay(), &window.Client().LargeDisplay(),
                                 &view.Display(), &view.FaceDisplay()})
            QCOMPARE(display->Look(), look);
        // Closing saves the choices; the next OpenDemo replaces and destroys this window.
        window.close();

        // The next run starts with the same choices.
        MainWindow& again = OpenDemo();
        QCOMPARE(again.View().Choices().withFace, false);
        QCOMPARE(again.View().Choices().keyStrip, false);
        QCOMPARE(again.View().Look(), look);
        QCOMPARE(again.Client().LargeDisplay().Look(), look);
        QVERIFY(!again.Presentation().IsActive());  // the mode itself is not remembered
    }

    void theRightClickMenuLeavesAndOffersEveryMenu() {
        MainWindow& window = OpenDemo();
        PressF11(window);
        QTRY_VERIFY(Presenting(window));
        QStringList entries;
        WhenPopupShows([&entries](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) entries << action->text();
            // The first entry must be the one that leaves the presentation, which the check on
            // IsActive below relies on.
            menu->actions().first()->trigger();
            menu->close();
        });
        PresentationView& view = window.PresentationPage();
        // A point five pixels in from the top right corner of the page is taken as background,
        // away from the keys.
        const QPoint background(view.width() - 5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, background, view.mapToGlobal(background));
        QApplication::sendEvent(&view, &event);
        // The menu texts keep their & markers, as the menu bar's titles have them.
        QCOMPARE(entries, (QStringList{"Quitter le mode présentation", "&Fichier", "&Édition",
                                       "Affi&chage", "&Aide"}));
        QTRY_VERIFY(!window.Presentation().IsActive());
    }

    void theMenuCommandsKeepTheirShortcutsWithTheMenuBarHidden() {
        MainWindow& window = OpenDemo();
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        PressF11(window);
        QTRY_VERIFY(Presenting(window));
        // One key click gives the history one entry, so selecting everything must select exactly
        // one.
        QTest::mouseClick(&window.PresentationPage().KeyButtonAt(kUp), Qt::LeftButton);
        QTRY_COMPARE(clicked.count(), 1);
        // Ctrl+A is pressed while the menu bar is hidden; its action must still answer.
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);  // Tout sélectionner
        QCOMPARE(window.Client().History().CountSelected(), 1);
    }

    void theKeyStripShowsTheLastKeysWithTheirCounts() {
        HistoryView history;
        QWidget parent;
        KeyStrip strip(history, &parent);
        // The pictures are drawn at twice their 69 by 54 size, so 138 wide: four cells take 4 ×
        // 138 + 3 × 10 = 582 pixels, and a fifth would need 730.
        strip.setGeometry(0, 0, 600, 108);  // pictures 138 wide, 10 apart: 4 fit
        parent.resize(600, 108);
        // The parent must be shown and exposed for grab to render the strip.
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QImage red = KeyPicture(Qt::red), green = KeyPicture(Qt::green);
        QCOMPARE(strip.CountShown(), 0);

        // Three presses of the same key in a row, then another key: the run takes one cell with
        // its count, so two cells are shown.
        for (int press = 0; press < 3; ++press) history.AddEntry(red, kUp);
        history.AddEntry(green, 27);
        QCOMPARE(strip.FirstShown(), 0);
        QCOMPARE(strip.CountShown(), 2);
        QImage shown = strip.grab().toImage();
        // Newest on the right: the green key in the last cell, the run of "up" before it with its
        // count.
        QCOMPARE(shown.pixel(600 - 60, 20), qRgb(0, 255, 0));
        // The cell before starts at 600 − 148 − 138 = 314, so x = 322 lies inside it.
        QCOMPARE(shown.pixel(600 - 148 - 130, 20), qRgb(255, 0, 0));
        // The count's centre is at picture point (56, 41) doubled, from that cell's left edge:
        // (314 + 112, 82) = (426, 82).
        const QPoint countCentre(600 - 148 - 138 + 56 * 2, 41 * 2);
        QCOMPARE(shown.pixel(countCentre + QPoint(-12, 0)), qRgb(255, 255, 255));

        // Six more distinct keys make 2 + 6 = 8 cells; only four fit, so the strip shows cells 4
        // to 7.
        for (int key = 10; key < 16; ++key) history.AddEntry(green, key);
        QCOMPARE(strip.FirstShown(), 4);
        QCOMPARE(strip.CountShown(), 4);
        history.ClearAll();
        QCOMPARE(strip.CountShown(), 0);
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::PresentationTest)
#include "PresentationTest.moc"
