// The window keeps the teacher's session whatever happens around it, on Qt's offscreen platform
// with the real plug-in and the demo firmware: a termination signal closes it as its close
// does, a state file that cannot be read or written is told in a box (with the choices at
// close), and a full disk still gives the keypad face.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <csignal>
#include <memory>

#include "core/KeyTable.h"
#include "core/MachineState.h"
#include "mainwindow/KeyButton.h"
#include "mainwindow/KeypadController.h"
#include "mainwindow/MainLayoutArea.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TerminationSignals.h"
#include "tests/periphery/ModalDriver.h"

namespace pebblecast {

namespace {

// Gives an empty array when the file cannot be opened, so a missing state file and an empty one
// read alike.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message box on show: application-modal ones, and the window-modal start-up message.
QMessageBox* VisibleMessageBox() {
    // Dialogs are windows of their own, so a message box with a parent is among the top-level
    // widgets too; the first visible one is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

QString BoxText(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box ? box->text() : QString();
}

// Only visible buttons are listed, so standard buttons a box keeps hidden do not appear.
QStringList ButtonTexts(QWidget* box) {
    QStringList texts;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->isVisible()) texts << button->text();
    return texts;
}

// Clicks the first button whose text matches exactly; a missing button fails the test with its
// text.
void ClickButton(QWidget* box, const QString& text) {
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->text() == text) return button->click();
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// While it lives, this process may write no file larger than `bytes`: writes past that fail
// as on a full disk.
class FullDisk {
public:
    // With SIGXFSZ ignored, a write past the limit fails with an error rather than ending the
    // process; the old handler is kept so the destructor can put it back.
    explicit FullDisk(rlim_t bytes) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit is restored before the handler, so no write past the old limit can happen while
    // SIGXFSZ is handled as before.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Copying is deleted: two copies would each restore the limit and handler when destroyed.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int);
};

}  // namespace

class SessionKeepingTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;

    AppFolders Folders() const {
        AppFolders folders = AppFolders::ForThisUser();
        // The data folder is under the temporary folder of the test and the temp folder inside it,
        // so removing data clears both.
        folders.data = m_home.filePath(QStringLiteral("data"));
        folders.temp = folders.data + QStringLiteral("/temp");
        return folders;
    }
    QString StateFile() const { return Folders().StateFile(); }
    static QString DemoFirmware() {
        return QCoreApplication::applicationDirPath() + "/kq30_demo.sim";
    }
    // Each call replaces m_window, destroying any window opened before in the same test.
    MainWindow& Open(const AppFolders& folders, const QString& firmware = DemoFirmware()) {
        MainWindowOptions options;
        options.folders = folders;
        options.firmwarePath = firmware;
        options.showProgress = false;
        m_window = std::make_unique<MainWindow>(options);
        m_window->Initialise();
        return *m_window;
    }
    MainWindow& Open() { return Open(Folders()); }
    static void ClickKeys(MainWindow& window, std::initializer_list<const char*> captions) {
        QTRY_VERIFY(window.Keypad().PowerWatchRunning());
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        for (const char* caption : captions)
            QTest::mouseClick(&window.Client().KeyButtonAt(zr480::FindKeyByCaption(caption)),
                              Qt::LeftButton);
        // Waits until every caption's click has reached the keypad controller, one signal per
        // click.
        QTRY_COMPARE(clicked.count(), int(captions.size()));
        QTest::qWait(200);  // the firmware shows the result
    }
    // The display once the firmware has stopped drawing: a slow machine (or a sanitizer build)
    // may still be working on the answer when the clicks are done.
    static zr480::LcdFrame SettledFrame(MainWindow& window) {
        zr480::LcdFrame frame = window.Session().Frame();
        for (int tries = 0; tries < 50; ++tries) {
            QTest::qWait(200);
            const zr480::LcdFrame now = window.Session().Frame();
            if (now == frame) break;
            frame = now;
        }
        return frame;
    }
    static bool ArtworkLeft(const AppFolders& folders) {
        // Any file in the temp folder counts as artwork left behind.
        return !QDir(folders.temp).entryList(QDir::Files).isEmpty();
    }

private slots:
    void initTestCase() { QVERIFY(m_home.isValid()); }
    // Every test starts with no state file, no artwork and no temp folder.
    void init() { QDir(Folders().data).removeRecursively(); }
    void cleanup() { m_window.reset(); }

    void aTerminationSignalClosesAsTheWindowDoesAndSavesTheSession_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void aTerminationSignalClosesAsTheWindowDoesAndSavesTheSession() {
        QFETCH(int, signal);
        // The signal watcher is made before the window and connected to it, so the signal raised
        // later is turned into CloseOnSignal.
        TerminationSignals termination;
        MainWindow& window = Open();
        connect(&termination, &TerminationSignals::received, &window, &MainWindow::CloseOnSignal);
        ClickKeys(window, {"1", "2", "+", "7", "="});
        const zr480::LcdFrame shown = SettledFrame(window);

        // raise delivers the signal to this process; the close then happens through the event
        // loop, hence the QTRY below.
        raise(signal);
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(!window.Session().IsRunning());
        // The state file is written at its exact size, as a normal close writes it.
        QCOMPARE(ReadFile(StateFile()).size(), int(zr480::kStateFileSize));
        QVERIFY(!ArtworkLeft(Folders()));

        // The next start shows what was on the display.
        MainWindow& next = Open();
        QTRY_VERIFY(next.DisplayRefreshRunning());
        // QTRY because the restored frame appears only once the display refresh has drawn it.
        QTRY_VERIFY(next.Session().Frame() == shown);
    }

    void anotherFirmwareKeepsItsOwnStateFile() {
        MainWindow& demo = Open();
        ClickKeys(demo, {"1", "2", "+", "7", "="});
        const zr480::LcdFrame shown = demo.Session().Frame();
        demo.close();
        const QByteArray demoState = ReadFile(StateFile());
        QCOMPARE(demoState.size(), int(zr480::kStateFileSize));

        // The same calculator under another name is another image with a file of its own.
        const QString other = m_home.filePath(QStringLiteral("other.sim"));
        QFile::remove(other);
        // A byte-for-byte copy of the demo under another name; the state file is chosen for the
        // image, so the copy gets a file of its own.
        QVERIFY(QFile::copy(DemoFirmware(), other));
        MainWindow& second = Open(Folders(), other);
        QVERIFY(second.StateFilePath() != StateFile());
        QVERIFY(QFileInfo(second.StateFilePath()).fileName().startsWith("other-"));
        ClickKeys(second, {"5", "x", "5", "="});
        second.close();
        QCOMPARE(ReadFile(second.StateFilePath()).size(), int(zr480::kStateFileSize));
        // The second firmware's save leaves the demo's state file exactly as it was.
        QCOMPARE(ReadFile(StateFile()), demoState);

        MainWindow& next = Open();
        QTRY_VERIFY(next.DisplayRefreshRunning());
        QVERIFY(next.Session().Frame() == shown);
    }

    void aSignalEndsAnOpenBoxFirstAndAsksNothing() {
        TerminationSignals termination;
        MainWindow& window = Open();
        connect(&termination, &TerminationSignals::received, &window, &MainWindow::CloseOnSignal);
        QTRY_VERIFY(window.DisplayRefreshRunning());
        QString asked;
        // The callback runs when the restore question appears, records its text and raises SIGTERM
        // while it is still open.
        WhenModalShows([&](QWidget* modal) {
            asked = BoxText(modal);
            raise(SIGTERM);
        });
        window.RestoreDefaultState();  // its question is open when the signal comes
        QVERIFY(asked.contains(QStringLiteral("état par défaut")));
        QTRY_VERIFY(!window.isVisible());
        // The open question is ended before the window closes, and no modal is left over.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(ReadFile(StateFile()).size(), int(zr480::kStateFileSize));  // saved, not reset
    }

    void whatCouldNotBeRestoredIsToldAtStartup() {
        // The state file is a folder; a temporary file left by a killed save lies beside it.
        const AppFolders folders = Folders();
        // Making the state file's path a folder makes reading it fail at start-up.
        QVERIFY(QDir().mkpath(StateFile()));
        const QString stale = StateFile() + QStringLiteral(".k1ll3d");
        QFile(stale).open(QIODevice::WriteOnly);
        MainWindow& window = Open(folders);
        QVERIFY(window.isVisible());
        QTRY_VERIFY(VisibleMessageBox() != nullptr);
        const QString text = VisibleMessageBox()->text();
        QVERIFY2(text.contains(StateFile()) && text.contains(QStringLiteral("état par défaut")),
                 qPrintable(text));
        // The leftover temporary beside the state file is removed during start-up.
        QVERIFY(!QFile::exists(stale));
    }

    void aDataFolderThatCannotBeMadeIsToldAndTheFaceIsStillDrawn() {
        // The face drawn with a working data folder, kept to compare with the one drawn when the
        // folder cannot be made.
        const QImage face = Open().Faces().Current();
        m_window.reset();
        // A file stands where the data folder should be.
        AppFolders folders = Folders();
        folders.data = m_home.filePath(QStringLiteral("blocked/data"));
        folders.temp = folders.data + QStringLiteral("/temp");
        // A plain file named "blocked" stands where the parent of the data folder would be, so the
        // folder cannot be created.
        QFile(m_home.filePath(QStringLiteral("blocked"))).open(QIODevice::WriteOnly);
        MainWindow& window = Open(folders);
        QTRY_VERIFY(VisibleMessageBox() != nullptr);
        const QString text = VisibleMessageBox()->text();
        QVERIFY2(text.contains(folders.data) && text.contains(QStringLiteral("ne peut pas")),
                 qPrintable(text));
        QVERIFY(window.Faces().Current() == face);
    }

    void aFullDiskAtStartupStillShowsTheFaceAndItsRedKeys() {
        MainWindow& normal = Open();
        ClickKeys(normal, {"7"});
        const QImage face = normal.Faces().Plain();
        const QImage seven = normal.Faces().Current();
        m_window.reset();
        // Removing the data folder forces the next start to write its artwork again, this time
        // under the size limit.
        QDir(Folders().data).removeRecursively();

        // No file past 1000 bytes can be written while full lives, which covers the rest of this
        // test.
        FullDisk full(1000);  // neither the artwork nor the plug-in's renders can be written
        MainWindow& window = Open();
        QVERIFY(window.Faces().Plain() == face);
        ClickKeys(window, {"7"});
        QVERIFY(window.Faces().Current() == seven);
    }

    void aFailedSaveAtCloseOffersItsThreeChoices_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("retry") << QStringLiteral("Réessayer");
        QTest::newRow("save as") << QStringLiteral("Enregistrer sous…");
        QTest::newRow("quit") << QStringLiteral("Quitter sans enregistrer");
    }
    void aFailedSaveAtCloseOffersItsThreeChoices() {
        QFETCH(QString, choice);
        MainWindow& window = Open();
        QTRY_VERIFY(window.DisplayRefreshRunning());
        // The state file's path becomes a folder after start-up, so the save at close fails and
        // asks what to do.
        QVERIFY(QDir().mkpath(StateFile()));  // the save cannot replace a folder
        const QString other = m_home.filePath(QStringLiteral("elsewhere.QuillonState"));
        QFile::remove(other);

        QString question;
        QStringList buttons;
        QString told;
        WhenModalShows([&](QWidget* box) {
            question = BoxText(box);
            buttons = ButtonTexts(box);
            // For a retry the folder is removed before the button is clicked, so the second
            // attempt can succeed.
            if (choice == QStringLiteral("Réessayer")) QDir(StateFile()).removeRecursively();
            ClickButton(box, choice);
            if (choice != QStringLiteral("Enregistrer sous…")) return;
            WhenModalShows([&](QWidget* dialog) {
                // The line edit of the file dialog is found by its object name and filled with the
                // other path.
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(field);
                field->setText(other);
                qobject_cast<QDialog*>(dialog)->accept();  // as the Enregistrer button does
                // After saving elsewhere, an information box follows; its text must name both the
                // new file and the data folder.
                WhenModalShows([&](QWidget* info) {
                    told = BoxText(info);
                    qobject_cast<QMessageBox*>(info)->accept();
                });
            });
        });
        window.close();
        QTRY_VERIFY(!window.isVisible());
        QVERIFY2(question.contains(StateFile()), qPrintable(question));
        QCOMPARE(buttons,
                 QStringList({QStringLiteral("Réessayer"), QStringLiteral("Enregistrer sous…"),
                              QStringLiteral("Quitter sans enregistrer")}));
        const int size = int(zr480::kStateFileSize);
        if (choice == QStringLiteral("Réessayer")) {
            QCOMPARE(ReadFile(StateFile()).size(), size);
        } else if (choice == QStringLiteral("Enregistrer sous…")) {
            QCOMPARE(ReadFile(other).size(), size);
            QVERIFY2(told.contains(other) && told.contains(Folders().data), qPrintable(told));
        } else {
            // Quitting without saving leaves the folder in place and writes no file at all in the
            // data folder.
            QVERIFY(QFileInfo(StateFile()).isDir());
            QCOMPARE(QDir(Folders().data).entryList(QDir::Files),
                     QStringList());  // nothing half-written
        }
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::SessionKeepingTest)
#include "SessionKeepingTest.moc"
