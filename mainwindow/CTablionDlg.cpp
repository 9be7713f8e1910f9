/*
 * Runs the emulated calculator's main window. The constructor only wires the pieces together: a
 * key pressed on the client area goes to the keypad controller, and its keyClicked signal
 * highlights that key on the face. Initialise must be called next. It prepares the folders, builds
 * the menus, loads and binds the plug-in, renders the face, sizes the window, starts the machine
 * and shows the window. The display refresh timer starts only inside the delayed wake step.
 * ShutDown is guarded by m_shutDown, so a close and the later destructor tear everything down
 * once.
 */
#include "CTablionDlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>

#include "AboutDialog.h"
#include "CCaptureCommand.h"
#include "CClientArea.h"
#include "CLCDWnd.h"
#include "CProgressDlg.h"
#include "HelpPage.h"
#include "KeypadController.h"
#include "MainLayout.h"

namespace {

// One title is shared by the window and every message box it opens.
const QString kTitle = QStringLiteral("Pebblecast™ pour la Quillon™");

// Waits without blocking painting, as the progress window steps.
void WaitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // User input is excluded, so clicks made while the progress steps run are not handled by this
    // nested loop.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// Members are built in their declaration order (session, plug-in, faces, client, keypad,
// captures), so m_faces gets an already built plug-in and m_captures can use m_client.
CTablionDlg::CTablionDlg(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      m_options(std::move(options)),
      m_faces(m_plugin, m_options.folders.data),
      m_client(new CClientArea(m_faces, this)),
      m_keypad(new CKeypadController(m_session.Machine(), this)),
      m_captures(new CCaptureCommand(*this, m_client->FaceDisplay(), m_client->History(),
                                     m_options.folders.startup, this)) {
    setCentralWidget(m_client);
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(QStringLiteral(":/keypad/icon.png")));
    setMinimumSize(main_layout::kMinimumWindowSize);
    m_displayRefresh.setInterval(kDisplayRefreshMs);
    connect(&m_displayRefresh, &QTimer::timeout, this, &CTablionDlg::RefreshDisplays);
    // A key press travels from the client area through the keypad controller, which emits
    // keyClicked, and OnKeyClicked then paints that key in red.
    connect(m_client, &CClientArea::keyDown, m_keypad, &CKeypadController::Click);
    connect(m_keypad, &CKeypadController::keyClicked, this, &CTablionDlg::OnKeyClicked);
    connect(&m_client->HideButton(), &QPushButton::clicked, this, &CTablionDlg::ToggleHistory);
    // The clear button only drops the red highlight and repaints the plain face.
    connect(&m_client->ClearButton(), &QPushButton::clicked, this, [this] {
        m_faces.Highlight(kNoKey);
        m_client->RepaintFace();
    });
}

CTablionDlg::~CTablionDlg() {
    // After closeEvent has already shut down, this call returns at once because of the m_shutDown
    // flag.
    ShutDown();
}

void CTablionDlg::Initialise() {
    const AppFolders& folders = m_options.folders;
    // The keypad artwork is unpacked only when the folders could be prepared.
    if (folders.Prepare()) UnpackKeypadArtwork(folders.temp);
    BuildMenusAndToolBar();
    // A failed Load is reported but start-up goes on, and Bind decides whether the window can
    // work.
    if (!m_plugin.Load(folders.startup))
        QMessageBox::critical(this, kTitle, QStringLiteral("error=%1").arg(m_plugin.ErrorString()));
    if (m_plugin.Bind()) {
        m_plugin.Init(folders.data);
        m_faces.Render(main_layout::kFaceBaseSize, kNoKey);
    } else {
        // Without the plug-in there is no keypad to click: say so and close.
        QMessageBox::critical(this, kTitle, QStringLiteral("QT Dll error!"));
        // The close is queued, so it runs once the event loop is running, and the rest of
        // Initialise still goes on.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    if (m_options.showProgress) ShowProgress();

    // The first layout: the face at scale 1 beside the right-hand panel, at the screen's
    // top-left corner.
    const QSize client = main_layout::FirstClientSize();
    const int frameHeight = menuBar()->sizeHint().height();
    move(0, 0);
    // The width is never below the minimum window width. For example, a 480-wide client with a
    // 600-wide minimum gives a 600-wide window, and the height adds the menu bar's height.
    resize(std::max(client.width(), main_layout::kMinimumWindowSize.width()),
           client.height() + frameHeight);

    StartMachine();
    show();
    // The start-up error is shown only after show(), so its window-modal box has a visible window
    // to sit on.
    if (!m_startupError.isEmpty()) ShowError(m_startupError);
}

void CTablionDlg::BuildMenusAndToolBar() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->setToolTipsVisible(true);
    QAction* capture = new QAction(style()->standardIcon(QStyle::SP_DesktopIcon),
                                   QStringLiteral("Capturer un écran"), this);
    capture->setToolTip(QStringLiteral("Capturer un écran"));
    // The capture action is shared by the toolbar and the File menu, so both run the same Capture.
    connect(capture, &QAction::triggered, m_captures, &CCaptureCommand::Capture);
    m_client->ToolBar().addAction(capture);
    file->addAction(capture);
    QAction* quit = file->addAction(QStringLiteral("Quitter"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    quit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Aide"));
    help->setToolTipsVisible(true);
    QAction* helpPage = help->addAction(QStringLiteral("Aide sur Pebblecast"), this,
                                        [this] { OpenHelpPage(m_options.folders.startup, this); });
    helpPage->setShortcut(QKeySequence::HelpContents);
    helpPage->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    help->addAction(QStringLiteral("À propos de Pebblecast…"), this,
                    [this] { m_captures->WithWindowAside([this] { ShowAboutDialog(this); }); });
}

void CTablionDlg::ShowProgress() {
    CProgressDlg progress;
    progress.show();
    // Position is the progress value from 0 to 100, and each step stays on screen for waitMs. The
    // four steps take 500 + 600 + 700 + 600 = 2400 ms in all.
    const struct {
        int position;
        const char* text;
        int waitMs;
    } steps[] = {
        {0, "Initialisation … ", 500},
        {40, "Chargement des menus, de la barre d'outils … ", 600},
        {60, "Configuration de la fenêtre principale … terminée ", 700},
        {100, "", 600},
    };
    for (const auto& step : steps) {
        progress.SetStep(step.position, QString::fromUtf8(step.text));
        WaitMs(step.waitMs);
    }
}

void CTablionDlg::StartMachine() {
    m_startupError = m_session.LoadFirmware(m_options.firmwarePath);
    // On a firmware error the machine is not started and the wake step is never scheduled, so the
    // displays are never refreshed.
    if (!m_startupError.isEmpty()) return;
    m_session.Start();
    // A firmware that starts switched off is switched on, then the power watch keeps it on.
    QTimer::singleShot(kStartupWakeMs, this, [this] {
        if (m_shutDown) return;
        m_keypad->WakeIfOff();
        m_keypad->StartPowerWatch();
        m_displayRefresh.start();
    });
}

void CTablionDlg::RefreshDisplays() {
    // One frame is read per tick and given to both displays, so they always show the same LCD
    // content.
    const zr480::LcdFrame frame = m_session.Frame();
    for (pebblecast::CLCDWnd* display : {&m_client->FaceDisplay(), &m_client->LargeDisplay()}) {
        display->ApplyFrame(frame);
        display->InvalidateIfDirty();
    }
}

void CTablionDlg::OnKeyClicked(int key) {
    m_faces.Highlight(key);
    m_client->RepaintFace();
}

void CTablionDlg::ToggleHistory() {
    QWidget& history = m_client->History();
    // setVisible(isHidden()) flips the visibility. The label is read after the flip, so it names
    // the action the next click will do.
    history.setVisible(history.isHidden());
    m_client->HideButton().setText(history.isHidden()
                                       ? QStringLiteral("Afficher l'historique des touches")
                                       : QStringLiteral("Masquer l'historique des touches"));
    m_client->HideButton().setToolTip(m_client->HideButton().text());
}

void CTablionDlg::ShowError(const QString& text) {
    // Window-modal and not blocking: the window stays painted behind it.
    auto* box = new QMessageBox(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void CTablionDlg::keyPressEvent(QKeyEvent* event) {
    // The calculator has no keyboard: every key is consumed here.
    event->accept();
}

void CTablionDlg::closeEvent(QCloseEvent* event) {
    // ConfirmExit can refuse the close. The ignored event then leaves the window open and the
    // machine running.
    if (!m_captures->ConfirmExit()) {
        event->ignore();
        return;
    }
    ShutDown();
    event->accept();
}

void CTablionDlg::ShutDown() {
    if (m_shutDown) return;
    m_shutDown = true;
    // The refresh timer is stopped first, so no tick reads a frame while the session is stopping.
    // The plug-in is unloaded as the final step.
    m_displayRefresh.stop();
    m_keypad->StopPowerWatch();
    m_session.Stop();
    RemoveKeypadArtwork(m_options.folders.temp);
    m_plugin.Unload();
}
