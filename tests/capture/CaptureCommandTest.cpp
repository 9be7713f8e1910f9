// The main window's capture command and exit question, with a stand-in main window holding a
// real LCD window and a history panel, on Qt's offscreen platform.
#include <QAbstractButton>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "capture/CaptureCommand.h"
#include "capture/CaptureGridView.h"
#include "capture/CaptureImage.h"
#include "capture/CaptureWindow.h"
#include "capture/ImageRow.h"
#include "display/LcdView.h"
#include "tests/capture/ExportTestSupport.h"
#include "tests/periphery/ModalDriver.h"

namespace pebblecast {

using namespace capture;

// Each test gets a fresh window, LCD, history panel and command from init(), and cleanup()
// destroys them, so no capture window or store carries over from one test to the next.
class CaptureCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Owns the window; m_lcd and m_history are its children and are deleted with it.
    std::unique_ptr<QWidget> m_main;
    pebblecast::LcdView* m_lcd = nullptr;
    QWidget* m_history = nullptr;
    // Built with references to the window, LCD and history panel, so it must be destroyed before
    // m_main.
    std::unique_ptr<CaptureCommand> m_command;

    // Reaches the store through the capture window, so it is only valid after a Capture() has
    // created that window; before that Window() is null.
    const CaptureStore& Store() { return m_command->Window()->View().Store(); }

private slots:
    void initTestCase() {
        // HOME points into the temporary folder, so whatever the code writes under the home folder
        // is removed with m_home.
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("TMPDIR", m_home.path().toLocal8Bit());  // where copies write their PNG files
    }
    void init() {
        m_main = std::make_unique<QWidget>();
        m_main->setWindowTitle(QStringLiteral("Calculatrice"));
        m_lcd = new pebblecast::LcdView(pebblecast::LcdSizeIndex::Face, m_main.get());
        // One lit cell gives the LCD's picture some content for the capture to compare against.
        m_lcd->SetCellLit(0, 0, true);
        m_history = new QWidget(m_main.get());
        auto* layout = new QVBoxLayout(m_main.get());
        layout->addWidget(m_lcd);
        // Stretch 1 gives the history panel all the height left under the LCD; the first test
        // aligns the capture window's bottom with this panel's bottom.
        layout->addWidget(m_history, 1);
        m_main->setGeometry(50, 60, 500, 600);
        m_main->show();
        // Waits until the window is exposed, so mapToGlobal and frame geometries hold real screen
        // positions before the command uses them.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // The lambda works out the LCD's global rectangle at each call, so it follows the LCD
        // after the main window is moved or resized; the placement test checks that the capture
        // window avoids this rectangle.
        m_command = std::make_unique<CaptureCommand>(
            *m_main, *m_lcd, *m_history,
            [this] { return QRect(m_lcd->mapToGlobal(QPoint()), m_lcd->size()); }, QString());
    }
    void cleanup() {
        // The command goes first because it refers to widgets that m_main owns.
        m_command.reset();
        m_main.reset();
    }

    void theFirstCaptureOpensTheWindowBesideTheMainWindow() {
        QVERIFY(m_command->Window() == nullptr);
        // A narrow window on the left of the screen leaves room on its right.
        m_main->setGeometry(10, 60, 300, 500);
        m_command->Capture();
        CaptureWindow* window = m_command->Window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->size(), CaptureWindow::kMinimumSize);
        // QRect::right() is inclusive, so the capture window's left edge is the pixel just after
        // the main window's frame.
        QCOMPARE(window->frameGeometry().left(), m_main->frameGeometry().right() + 1);
        // The window's bottom lines up with the bottom of the history panel in global coordinates,
        // not with the main window's frame.
        QCOMPARE(window->frameGeometry().bottom() + 1,
                 m_history->mapToGlobal(QPoint(0, m_history->height())).y());
        QCOMPARE(Store().Count(), 1);
        // The LCD's picture at its own size, with a black frame.
        const std::vector<uint32_t> captured = Store().Record(0).capturedPixels;
        // One pixel word per pixel of a 220 x 76 picture: 16720 entries.
        QCOMPARE(captured.size(), std::size_t(220 * 76));
        QCOMPARE(captured, m_lcd->GetPixels(true));
        // The capture includes the frame, so it must differ from the LCD's pixels without it.
        QVERIFY(captured != m_lcd->GetPixels(false));
    }

    void eachShowPlacesTheWindowBesideTheMainWindowAsItIsNow() {
        // Read before the main window moves, so every step uses the same available area.
        const QRect screen = m_main->screen()->availableGeometry();
        m_main->setGeometry(10, 60, 300, 500);
        m_command->Capture();
        CaptureWindow& window = *m_command->Window();
        window.resize(450, 500);  // resizable; the size it is given stays
        window.close();

        // No room on the right any more: on the left.
        m_main->setGeometry(screen.right() - 300, 60, 300, 500);
        m_command->Capture();
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), QSize(450, 500));
        // The capture window now ends just before the main window's left frame edge.
        QCOMPARE(window.frameGeometry().right() + 1, m_main->frameGeometry().left());
        window.close();

        // No room on either side: on the screen, off the display.
        m_main->setGeometry(screen);
        // With the main window covering the whole screen, the window must stay on the screen and
        // keep clear of the LCD.
        m_command->Capture();
        QVERIFY(screen.contains(window.frameGeometry()));
        QVERIFY(
            !window.frameGeometry().intersects(QRect(m_lcd->mapToGlobal(QPoint()), m_lcd->size())));
    }

    void besideAMainWindowThatFillsTheScreenTheWindowStaysOnIt() {
        m_main->showMaximized();
        // Polls, since maximising takes effect through the window system and is not immediate.
        QTRY_VERIFY(m_main->isMaximized());
        m_command->Capture();
        const QRect screen = m_main->screen()->availableGeometry();
        QVERIFY(screen.contains(m_command->Window()->frameGeometry()));
        // At the screen's right edge, give or take the frame it was assumed to have: a maximised
        // window's frame does not tell the size of a normal window's borders.
        QVERIFY(screen.right() - m_command->Window()->frameGeometry().right() <= 16);
    }

    void copyOffersOneCaptureAsABitmapAndSeveralAsRtfAndARow() {
        m_command->Capture();
        CaptureWindow& window = *m_command->Window();
        QVERIFY(QTest::qWaitForWindowActive(&window));  // its shortcuts work once it is active
        // Copies with only the new capture selected: one bitmap under two names plus HTML, and no
        // RTF.
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* one = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(one->formats(),
                 (QStringList{"image/bmp", "application/x-qt-image", "text/html", "HTML Format"}));
        // Converted to RGB32 so that only the pixels are compared, not the image format the
        // clipboard hands back.
        QCOMPARE(qvariant_cast<QImage>(one->imageData()).convertToFormat(QImage::Format_RGB32),
                 ToQImage(Store().Record(0).displayPixels, Store().DisplaySize()));

        m_command->Capture();
        m_command->Capture();
        // Ctrl+A selects all three captures before the copy.
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* three = QGuiApplication::clipboard()->mimeData();
        // With several captures the RTF comes first under three names, then HTML under two, then
        // the bitmap and a PNG of the row.
        QCOMPARE(three->formats(), (QStringList{"text/rtf", "application/rtf", "Rich Text Format",
                                                "text/html", "HTML Format", "image/bmp",
                                                "application/x-qt-image", "image/png", "PNG"}));
        // And as one picture of the three in a row, for programs that take only pictures.
        const QSize size(Store().DisplaySize().width, Store().DisplaySize().height);
        // Three pictures side by side with a kRowGap between each pair: for a 220-wide picture,
        // 660 + 2 * kRowGap wide and one picture high.
        QCOMPARE(QImage::fromData(three->data("image/png"), "PNG").size(),
                 QSize(3 * size.width() + 2 * kRowGap, size.height()));
        const QByteArray rtf = three->data("text/rtf");
        QVERIFY(rtf.startsWith("{\\rtf1{\\pict\\pngblip\r\n"));
        // One \pict\pngblip group for each of the three captures.
        QCOMPARE(rtf.count("{\\pict\\pngblip\r\n"), 3);
        QVERIFY(rtf.endsWith("}}"));
        QCOMPARE(three->data("text/html").count("<img src=\"file://"), 3);
    }

    void closingAndCapturingAgainShowsTheSameWindow() {
        m_command->Capture();
        CaptureWindow* window = m_command->Window();
        window->close();
        QVERIFY(!window->isVisible());
        m_command->Capture();
        // Closing only hides the window: the same object is shown again rather than a new one
        // built.
        QCOMPARE(m_command->Window(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(Store().Count(), 2);
        // The second record's caption carries the number 2.
        QCOMPARE(Store().Record(1).caption, std::string("Écran2"));
    }

    void aFullWindowSaysSoWithTheWindowOutOfTheWay() {
        m_command->Capture();
        CaptureWindow* window = m_command->Window();
        // AddCapture returns false once the store is full, which the end of the test checks as
        // kMaxCaptures.
        while (window->AddCapture(ColouredCapture())) {
        }
        // Remembered to check that the window comes back where it was.
        const QPoint where = window->pos();
        QString text;
        bool hiddenWhileShown = false;
        // The handler runs when the next modal dialog appears: it records the text, the icon and
        // whether the capture window was hidden at that moment, then accepts the box.
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            text = box->text();
            QCOMPARE(box->icon(), QMessageBox::Warning);
            hiddenWhileShown = !window->isVisible();
            box->accept();
        });
        // With the store full, this capture shows the warning instead of adding a record.
        m_command->Capture();
        QCOMPARE(text, QStringLiteral("Le nombre maximum de captures d'écran est atteint.\n"
                                      "Supprimez des captures d'écran et réessayez."));
        QVERIFY(hiddenWhileShown);
        QVERIFY(window->isVisible());
        // Hidden only while the warning was up: shown again at the same position, with the count
        // unchanged.
        QCOMPARE(window->pos(), where);
        QCOMPARE(Store().Count(), kMaxCaptures);
    }

    // Each row gives the button to press and whether ConfirmExit() should then return true.
    void theExitQuestionComesOnlyForUnsavedCaptures_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("exits");
        QTest::newRow("Non") << QStringLiteral("Non") << true;
        QTest::newRow("Annuler") << QStringLiteral("Annuler") << false;
        // "Oui" with the folder chooser cancelled: nothing was saved, so the program stays.
        QTest::newRow("Oui, then cancelled") << QStringLiteral("Oui") << false;
    }
    void theExitQuestionComesOnlyForUnsavedCaptures() {
        QFETCH(QString, answer);
        QFETCH(bool, exits);
        // Without a capture window there is nothing to lose, so it returns true without asking; no
        // dialog handler is installed yet.
        QVERIFY(m_command->ConfirmExit());  // no capture window yet
        m_command->Capture();
        QString question;
        // Clicks the button whose text equals the answer; for "Oui" it first installs a second
        // handler so that the folder chooser opening next is rejected.
        WhenModalShows([&](QWidget* box) {
            question = qobject_cast<QMessageBox*>(box)->text();
            if (answer == QStringLiteral("Oui"))
                WhenModalShows([](QWidget* chooser) { qobject_cast<QDialog*>(chooser)->reject(); });
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
                if (button->text() == answer) return button->click();
        });
        // This call asks the question, because the capture above is still unsaved.
        QCOMPARE(m_command->ConfirmExit(), exits);
        QCOMPARE(question, QStringLiteral("Voulez-vous enregistrer les captures d'écran ?"));
        // After the dialogs the main window must be enabled again, so no modal step leaves it
        // disabled.
        QVERIFY(m_main->isEnabled());
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::CaptureCommandTest)
#include "CaptureCommandTest.moc"
