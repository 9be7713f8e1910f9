#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QThread>

#include <cstdio>

#include "capture/CaptureCommand.h"
#include "capture/ExportImageList.h"
#include "capture/ImageSetOffer.h"
#include "core/MachineState.h"
#include "display/LcdView.h"
#include "mainwindow/HistoryCommands.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/KeyFontFile.h"
#include "mainwindow/KeypadController.h"
#include "mainwindow/LessonCommands.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainLayoutArea.h"
#include "mainwindow/PresentationMode.h"
#include "mainwindow/PresentationView.h"
#include "mainwindow/ScreenRecording.h"
#include "mainwindow/StateFile.h"
#include "mainwindow/StateSaveAtClose.h"
#include "mainwindow/TestChannel.h"
#include "mainwindow/ViewMenu.h"
#include "periphery/AboutDialog.h"
#include "periphery/HelpPage.h"
#include "periphery/StartupProgress.h"

namespace pebblecast {

namespace {

QString Title() {
    return MainWindow::tr("Pebblecast™ pour la Quillon™");
}

// A restored window is never made larger than this on either side.
constexpr uint32_t kMaxRestoredSide = 4095;

void ReportOnStderr(const std::string& text) {
    std::fprintf(stderr, "pebblecast : %s\n",
                 QString::fromStdString(text).toLocal8Bit().constData());
}

// Waits without blocking painting, as the progress window steps.
void WaitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

MainWindow::MainWindow(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      m_options(std::move(options)),
      m_faces(m_plugin, m_options.folders.data),
      m_client(new MainLayoutArea(m_faces, this)),
      m_keypad(new KeypadController(m_session.GetMachine(), this)),
      m_history(new HistoryCommands(*m_client, m_faces, this)),
      m_captures(new CaptureCommand(
          *this, m_client->FaceDisplay(), m_client->History(),
          [this] {
              const LcdView& display = m_presentation->IsActive() ? m_presentationView->Display()
                                                                  : m_client->LargeDisplay();
              return QRect(display.mapToGlobal(QPoint()), display.size());
          },
          m_options.folders.startup, this)),
      m_pages(new QStackedWidget(this)),
      m_viewMenu(new ViewMenu(this)),
      m_presentationView(
          new PresentationView(m_faces, m_plugin, m_options.folders.data, m_client->History())),
      m_presentation(
          new PresentationMode(*this, *m_pages, *m_client, *m_presentationView, *m_viewMenu)),
      m_lessons(new LessonCommands(*this)),
      m_recording(
          new ScreenRecording(*this, m_client->History(), [this] { return m_session.Frame(); })) {
    m_pages->addWidget(m_client);
    m_pages->addWidget(m_presentationView);
    setCentralWidget(m_pages);
    setWindowTitle(Title());
    setWindowIcon(QIcon(QStringLiteral(":/keypad/icon.png")));
    setMinimumSize(main_layout::kMinimumWindowSize);
    m_displayRefresh.setInterval(kDisplayRefreshMs);
    connect(&m_displayRefresh, &QTimer::timeout, this, &MainWindow::RefreshDisplays);
    connect(m_client, &MainLayoutArea::keyDown, m_keypad, &KeypadController::Click);
    connect(m_keypad, &KeypadController::keyClicked, this, &MainWindow::OnKeyClicked);
    connect(m_client, &MainLayoutArea::displayDragRequested, this, &MainWindow::DragDisplay);
    connect(m_presentationView, &PresentationView::keyDown, m_keypad, &KeypadController::Click);
    connect(m_presentation, &PresentationMode::entered, this, &MainWindow::RefreshDisplays);
    connect(m_viewMenu, &ViewMenu::lookChanged, this, &MainWindow::ApplyLook);
    ApplyLook();
    if (m_options.testBlock) {
        m_testChannel = new TestChannel(m_options.testBlock, this);
        connect(m_testChannel, &TestChannel::quitRequested, this, &QWidget::close,
                Qt::QueuedConnection);
    }
}

MainWindow::~MainWindow() {
    ShutDown(false);
}

void MainWindow::Initialise() {
    const AppFolders& folders = m_options.folders;
    const Result<void> prepared = folders.Prepare();
    NoteStartupProblem(prepared.Message());
    if (!prepared || !UnpackKeypadArtwork(folders.temp)) m_faces.UseArtworkInMemory();
    RegisterKeyFont(folders.startup);
    capture::CleanExportFolder();
    BuildMenusAndToolBar();
    if (const Result<void> loaded = m_plugin.Load(folders.startup); !loaded) {
        QMessageBox::critical(this, Title(),
                              tr("Le dessin du clavier ne peut pas être chargé : %1")
                                  .arg(QString::fromStdString(loaded.Message())));
    }
    if (m_plugin.Bind()) {
        m_plugin.Init(folders.data);
        m_faces.Render(main_layout::kFaceBaseSize, kNoKey);
    } else {
        // Without the plug-in there is no keypad to click: say so and close.
        QMessageBox::critical(
            this, Title(),
            tr("Le dessin du clavier est introuvable ou incomplet : la calculatrice ne peut pas "
               "s'afficher. Réinstallez Pebblecast."));
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    if (m_options.showProgress && !IsTestMode()) ShowProgress();

    // The first layout: the face at scale 1 beside the right-hand panel, at the screen's
    // top-left corner.
    const QSize client = main_layout::FirstClientSize();
    const int frameHeight = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    move(0, 0);
    resize(std::max(client.width(), main_layout::kMinimumWindowSize.width()),
           client.height() + frameHeight);

    if (IsTestMode()) {
        StartTestMode();
        return;
    }
    StartMachine();
    if (m_plugin.IsBound()) m_presentationView->PrepareFor(screen()->geometry().size());
    show();
    if (!m_startupError.isEmpty()) ShowError(m_startupError);
}

void MainWindow::BuildMenusAndToolBar() {
    QMenu* file = menuBar()->addMenu(tr("&Fichier"));
    file->setToolTipsVisible(true);
    QAction* capture =
        new QAction(style()->standardIcon(QStyle::SP_DesktopIcon), tr("Capturer un écran"), this);
    capture->setToolTip(capture->text());
    capture->setStatusTip(
        tr("Ajoute l'image de l'écran de la calculatrice à la fenêtre des captures"));
    capture->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(capture, &QAction::triggered, m_captures, &CaptureCommand::Capture);
    // The toolbar's only button says what it does beside its icon.
    m_client->ToolBar().setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_client->ToolBar().addAction(capture);
    file->addAction(capture);
    file->addAction(tr("Restaurer l'état par défaut"), this, &MainWindow::RestoreDefaultState)
        ->setStatusTip(tr("Remet la calculatrice et sa mémoire dans leur état de départ"));
    file->addSeparator();
    m_lessons->AddToFileMenu(*file);
    m_recording->AddToMenu(*file);
    file->addSeparator();
    QAction* quit = file->addAction(tr("Quitter"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    quit->setStatusTip(tr("Garde l'état de la calculatrice et ferme Pebblecast"));
    quit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    QMenu* edit = menuBar()->addMenu(tr("&Édition"));
    m_history->AddToMenu(*edit);
    edit->addSeparator();
    m_lessons->AddToEditMenu(*edit);
    m_viewMenu->AddTo(*menuBar()->addMenu(tr("Affi&chage")));

    QMenu* help = menuBar()->addMenu(tr("&Aide"));
    help->setToolTipsVisible(true);
    QAction* helpPage = help->addAction(tr("Aide sur Pebblecast"), this,
                                        [this] { OpenHelpPage(m_options.folders.startup, this); });
    helpPage->setShortcut(QKeySequence::HelpContents);
    helpPage->setStatusTip(tr("Ouvre la page d'aide dans le navigateur"));
    helpPage->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    QAction* keyFont = help->addAction(tr("Installer la police des touches"), this, [this] {
        const Result<QString> installed = InstallKeyFontForUser(m_options.folders.startup);
        m_captures->WithWindowAside([&] {
            if (installed)
                QMessageBox::information(
                    this, tr("Police des touches"),
                    tr("La police des touches « QuillonKeys » est installée :\n%1\n\nLes "
                       "traitements de texte la proposent à leur prochain démarrage.")
                        .arg(*installed));
            else
                QMessageBox::warning(this, tr("Police des touches"),
                                     QString::fromStdString(installed.Message()));
        });
    });
    keyFont->setStatusTip(
        tr("Installe la police des touches, pour écrire les touches dans un traitement de texte"));
    help->addAction(tr("À propos de Pebblecast…"), this,
                    [this] { m_captures->WithWindowAside([this] { ShowAboutDialog(this); }); })
        ->setStatusTip(tr("Montre la version de Pebblecast et les éléments qui le composent"));
}

void MainWindow::ShowProgress() {
    StartupProgress progress;
    progress.show();
    const struct {
        int position;
        const char* text;
        int waitMs;
    } steps[] = {
        {0, QT_TRANSLATE_NOOP("pebblecast::MainWindow", "Initialisation…"), 500},
        {40,
         QT_TRANSLATE_NOOP("pebblecast::MainWindow",
                           "Chargement des menus et de la barre d'outils…"),
         600},
        {60,
         QT_TRANSLATE_NOOP("pebblecast::MainWindow",
                           "Configuration de la fenêtre principale… terminée"),
         700},
        {100, "", 600},
    };
    for (const auto& step : steps) {
        progress.SetStep(step.position, tr(step.text));
        WaitMs(step.waitMs);
    }
}

void MainWindow::StartMachine() {
    const Result<void> loaded = m_session.LoadFirmware(m_options.firmwarePath);
    NoteStartupProblem(loaded.Message());
    if (!loaded) return;
    m_stateFile = m_options.folders.StateFileFor(m_options.firmwarePath);
    // Left by a save killed before it ended; no other copy can be saving now.
    RemoveStaleStateTemporaries(m_stateFile);
    RestoreStateFile();
    m_session.Start();
    // A firmware that starts switched off is switched on, then the power watch keeps it on.
    QTimer::singleShot(kStartupWakeMs, this, [this] {
        if (m_shutDown) return;
        m_keypad->WakeIfOff();
        m_keypad->StartPowerWatch();
        m_displayRefresh.start();
    });
}

void MainWindow::StartTestMode() {
    const Result<void> loaded =
        m_session.LoadFirmware(m_options.folders.startup + '/' + QLatin1String(kTestFirmware));
    m_startupError = QString::fromStdString(loaded.Message());
    if (loaded) {
        m_session.Start();
        m_testChannel->Start(&m_session.GetMachine());
    } else {
        // Nobody looks at the window: the driver's user reads the reason on stderr. The relay
        // still runs, so that the driver can make the program quit.
        const QString line =
            tr("pebblecast : %1 Mode test : aucune requête ne recevra de réponse.\n")
                .arg(QString(m_startupError).replace('\n', ' '));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        m_testChannel->Start(nullptr);
    }
    showMinimized();
    setEnabled(false);
}

void MainWindow::RefreshDisplays() {
    const zr480::LcdFrame frame = m_session.Frame();
    for (LcdView* display : {&m_client->FaceDisplay(), &m_client->LargeDisplay()}) {
        display->ApplyFrame(frame);
        display->InvalidateIfDirty();
    }
    if (m_presentation->IsActive()) m_presentationView->Refresh(frame);
    m_recording->Record(frame);
    m_lessons->NoteScreen(frame);
}

void MainWindow::ApplyLook() {
    const LcdLook look = m_viewMenu->Look();
    m_client->FaceDisplay().SetLook(look);
    m_client->LargeDisplay().SetLook(look);
    m_presentationView->SetLook(look);
}

void MainWindow::DragDisplay(LcdView* display) {
    // The picture as the display shows it, without the black frame of a capture.
    Result<std::vector<uint32_t>> pixels = display->GetScaledPixels(false);
    if (!pixels) {  // too large to make
        QMessageBox::warning(this, QStringLiteral("Pebblecast"),
                             QString::fromStdString(pixels.Message()));
        return;
    }
    const QSize size = display->GetDisplaySize();
    capture::ExportImageList images;
    images.Add(std::move(*pixels), {size.width(), size.height()});
    capture::DragImages(images.Images(), capture::ExportSource::LcdScreen, m_client);
}

void MainWindow::OnKeyClicked(int key) {
    m_faces.Highlight(key);
    m_client->RepaintFace();
    if (const Result<void> added = m_history->AddKey(key); !added)
        QMessageBox::warning(this, Title(), QString::fromStdString(added.Message()));
}

void MainWindow::SaveStateFile() {
    // A calculator that never got its firmware has nothing to keep, and a test run must not
    // touch the teacher's calculator: in both cases the previous file stays.
    if (!m_session.HasFirmware() || IsTestMode()) return;
    const zr480::WindowState window{uint32_t(width()), uint32_t(height()), m_client->HistoryTop(),
                                    m_history->IsHidden(), m_lastSizeType};
    const std::vector<uint8_t> bytes = zr480::SaveMachineState(m_session.GetMachine(), window);
    // Closed by a signal, nobody may be there to answer a question.
    const Result<void> written = m_closingOnSignal
                                     ? WriteStateFile(m_stateFile, bytes)
                                     : StateSaveAtClose::Save(this, m_stateFile, bytes,
                                                              [this] { return m_closingOnSignal; });
    if (!written) ReportOnStderr(written.Message());
}

void MainWindow::RestoreStateFile() {
    const Result<std::optional<std::vector<uint8_t>>> file = ReadStateFile(m_stateFile);
    NoteStartupProblem(file.Message());
    if (!file || !*file) return;
    const zr480::WindowState window = zr480::RestoreMachineState(
        m_session.GetMachine(),
        std::span<const uint8_t, zr480::kStateFileSize>((*file)->data(), zr480::kStateFileSize));
    // One usable side is enough to take the saved size; neither side grows past 4095.
    const auto usable = [](uint32_t side) { return side > 0 && side <= kMaxRestoredSide; };
    if (usable(window.width) || usable(window.height)) {
        move(0, 0);
        resize(int(std::min(window.width, kMaxRestoredSide)),
               int(std::min(window.height, kMaxRestoredSide)));
    }
    if (window.historyTop > 0) m_client->SetHistoryTop(window.historyTop);
    m_lastSizeType = window.lastSizeType;
    if (window.lastSizeType == zr480::WindowSizeType::Maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (window.historyHidden) m_history->Hide();
}

void MainWindow::RestoreDefaultState() {
    QMessageBox question(QMessageBox::Question, Title(),
                         tr("Cette opération charge l'état par défaut de la calculatrice.\nL'état "
                            "actif va être remplacé.\nÊtes-vous sûr de vouloir restaurer l'état "
                            "par défaut ?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes) return;
    QFile::remove(m_stateFile);
    m_history->Reset();
    m_session.Restart();
    update();
}

void MainWindow::NoteStartupProblem(const std::string& text) {
    if (text.empty()) return;
    if (!m_startupError.isEmpty()) m_startupError += QStringLiteral("\n\n");
    m_startupError += QString::fromStdString(text);
}

void MainWindow::ShowError(const QString& text) {
    // Window-modal and not blocking: the window stays painted behind it.
    auto* box = new QMessageBox(QMessageBox::Warning, Title(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // The calculator has no keyboard: every key is consumed here. While a lesson is open, a
    // presentation remote's "next" keys play its next key.
    m_lessons->HandleKey(event->key());
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The minimum size is only a hint to the window manager: a window made smaller anyway
    // snaps back, once the manager's own resize is over.
    if (!isMinimized() && !isFullScreen() &&
        (width() < minimumWidth() || height() < minimumHeight()))
        QTimer::singleShot(0, this, [this] { resize(size().expandedTo(minimumSize())); });
    // The presentation's full screen is not a size the window keeps.
    if (isVisible() && !isMinimized() && !isFullScreen())
        m_lastSizeType =
            isMaximized() ? zr480::WindowSizeType::Maximised : zr480::WindowSizeType::Restored;
}

void MainWindow::BringToFront() {
    if (!isVisible()) return;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void MainWindow::CloseOnSignal() {
    m_closingOnSignal = true;
    // A modal box (or a drag) runs an event loop inside the main one: it is ended first, and
    // the window closes once back in the main loop, so that nothing is shut down under the
    // code that opened the box. The window also waits for the end of its start-up.
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else if (modal)
        modal->close();
    if (m_shutDown) return;  // a close under way ends by itself
    if (modal || QThread::currentThread()->loopLevel() > 1 || !isVisible()) {
        QTimer::singleShot(kSignalCloseRetryMs, this, &MainWindow::CloseOnSignal);
        return;
    }
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_closingOnSignal && !m_captures->ConfirmExit()) {
        event->ignore();
        return;
    }
    // The close is decided: the calculator stops at once, before the window is laid out
    // again, so that nothing it does after this moment is lost or waited for.
    StopCalculator();
    // Back to the normal window, so that the state file keeps its size.
    m_presentation->Leave();
    ShutDown(true);
    event->accept();
}

void MainWindow::StopCalculator() {
    if (m_testChannel) m_testChannel->Stop();
    m_displayRefresh.stop();
    m_keypad->StopPowerWatch();
    m_session.Stop();
}

void MainWindow::ShutDown(bool saveState) {
    if (m_shutDown) return;
    m_shutDown = true;
    StopCalculator();
    // An animation under way keeps what it recorded.
    if (const Result<void> recorded = m_recording->Stop(); !recorded)
        ReportOnStderr(recorded.Message());
    if (saveState) SaveStateFile();
    RemoveKeypadArtwork(m_options.folders.temp);
    m_plugin.Unload();
}

}  // namespace pebblecast
