// The main window in test mode, on Qt's offscreen platform: the test plays the driver on a
// shared block of its own, with the real plug-in and the test firmware beside the test.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "core/TestBlock.h"
#include "mainwindow/KeypadController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TestChannel.h"
#include "periphery/StartupProgress.h"

namespace pebblecast {

namespace {

// Counts the progress windows that are shown.
class ProgressWatch : public QObject {
public:
    // Accumulates over the whole run and is never reset, since the filter is installed once in
    // initTestCase.
    int shown = 0;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<StartupProgress*>(object)) ++shown;
        // Returning false passes every event on, so the filter only watches.
        return false;
    }
};

}  // namespace

class TestModeTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    // The process id keeps parallel runs from sharing one block; aTruncatedBlockEndsTestMode opens
    // the block again by this name with shm_open.
    const std::string m_name = "/pebblecast-window-test-" + std::to_string(getpid());
    // The test's own mapping of the block, on the driver side; the window maps the same name
    // separately through options.testBlock.
    zr480::SharedMemory m_driverSide;
    std::unique_ptr<MainWindow> m_window;
    ProgressWatch m_progress;

    // A TestBlock view over the first kTestBlockSize bytes of the driver-side mapping, rebuilt on
    // each call so it follows the current mapping.
    zr480::TestBlock Block() {
        return zr480::TestBlock(m_driverSide.Bytes().first<zr480::kTestBlockSize>());
    }
    // Opens the window in test mode with `startup` as its start-up folder.
    MainWindow& Open(const QString& startup) {
        MainWindowOptions options;
        options.folders = AppFolders::ForThisUser();
        options.folders.startup = startup;
        options.firmwarePath = startup + QStringLiteral("/kq30_demo.sim");  // not used
        options.testBlock = std::make_shared<zr480::SharedMemory>();
        // The driver side creates the block before the window's mapping opens it by name; any
        // failure here aborts the whole run through qFatal.
        if (const Result<void> created = m_driverSide.Create(m_name, zr480::kTestBlockSize);
            !created)
            qFatal("%s", created.Message().c_str());
        if (options.testBlock->Open(m_name, zr480::kTestBlockSize) !=
            zr480::SharedMemory::OpenResult::Mapped)
            qFatal("cannot open the test block");
        // Construction plus Initialise starts test mode: the tests check the session and the relay
        // right after Open returns.
        m_window = std::make_unique<MainWindow>(options);
        m_window->Initialise();
        return *m_window;
    }
    void QuitClosesTheWindow(MainWindow& window) {
        // QTRY_VERIFY spins the event loop until the window hides or the default timeout passes,
        // giving the relay time to act on the quit.
        Block().SetCommand(zr480::kCommandQuit);
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(!window.Session().IsRunning());
        QVERIFY(!window.GetTestChannel()->RelayRunning());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        // Set before any window exists, so per-user data looked up under XDG_DATA_HOME lands in
        // the temporary folder.
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        qApp->installEventFilter(&m_progress);
    }
    void cleanup() {
        // The window goes first; then the driver mapping is replaced by a default-constructed one
        // before the next test's Create uses the same name.
        m_window.reset();
        m_driverSide = zr480::SharedMemory();
    }

    void runsTheTestFirmwareMinimisedAndDisabledAndRelaysUntilQuit() {
        MainWindow& window = Open(QCoreApplication::applicationDirPath());
        QVERIFY(window.IsTestMode());
        QVERIFY(window.isMinimized());
        QVERIFY(!window.isEnabled());
        QCOMPARE(m_progress.shown, 0);
        QVERIFY(window.Session().IsRunning());
        QVERIFY(window.GetTestChannel()->RelayRunning());

        const uint8_t echo[] = {0x01, 0x34, 0x56};
        Block().PostRequest(echo);
        // Waits for the relay to pass the request to the firmware and write its answer: the
        // request 01 34 56 comes back as 34 01 56.
        QTRY_COMPARE(Block().Command(), zr480::kCommandAnswered);
        const auto answer = Block().Payload();
        QCOMPARE(answer[0], uint8_t{0x34});  // mailbox bytes 4-5 come back as one value
        QCOMPARE(answer[1], uint8_t{0x01});
        QCOMPARE(answer[2], uint8_t{0x56});

        // Neither the display refresh nor the power watch and its start-up wake run.
        QTest::qWait(MainWindow::kStartupWakeMs + 100);
        QVERIFY(!window.DisplayRefreshRunning());
        QVERIFY(!window.Keypad().PowerWatchRunning());
        QuitClosesTheWindow(window);
    }

    void withoutTheTestFirmwareNothingIsAnsweredButQuitStillWorks() {
        QTemporaryDir startup;  // the plug-in but no autotest.sim
        // A symbolic link to the build's Dll folder provides the plug-in without the test
        // firmware.
        QVERIFY(QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/Dll"),
                            startup.filePath(QStringLiteral("Dll"))));
        MainWindow& window = Open(startup.path());
        QVERIFY(window.StartupError().contains(QLatin1String(MainWindow::kTestFirmware)));
        QVERIFY(window.isMinimized());
        QVERIFY(!window.isEnabled());
        QVERIFY(!window.Session().IsRunning());

        const uint8_t echo[] = {0x01};
        Block().PostRequest(echo);
        // After five relay periods, a command that is still a request shows that nobody picked it
        // up.
        QTest::qWait(5 * TestChannel::kRelayMs);
        QCOMPARE(Block().Command(), zr480::kCommandRequest);
        QCOMPARE(window.GetTestChannel()->RelayState(), zr480::MailboxRelay::State::Idle);
        QuitClosesTheWindow(window);
    }

    // Touching a block cut short would end the program with SIGBUS.
    void aTruncatedBlockEndsTestMode() {
        MainWindow& window = Open(QCoreApplication::applicationDirPath());
        QVERIFY(window.GetTestChannel()->RelayRunning());
        const int fd = shm_open(m_name.c_str(), O_RDWR, 0);
        QVERIFY(fd >= 0);
        // Shrinks the shared object to zero bytes from outside; the window must notice this on its
        // own and close.
        QCOMPARE(ftruncate(fd, 0), 0);
        close(fd);
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(!window.GetTestChannel()->RelayRunning());
        QVERIFY(!window.Session().IsRunning());
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::TestModeTest)
#include "TestModeTest.moc"
