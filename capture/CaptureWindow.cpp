#include "capture/CaptureWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "capture/CaptureGridView.h"
#include "capture/CaptureIcons.h"
#include "periphery/AboutDialog.h"
#include "periphery/HelpPage.h"

namespace pebblecast {

using namespace capture;

namespace {

constexpr int kToolBarIcon = 24;
const QSize kCounterSize(56, 23);

// A command: its menu text (with the shortcut shown after a tab) and its tip, shown on the
// toolbar button and beside the highlighted menu item.
QAction* Command(QObject* owner, const char* name, const QString& text, const QString& tip,
                 const QIcon& icon = {}) {
    auto* action = new QAction(icon, text, owner);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(tip);
    action->setStatusTip(tip);
    return action;
}

}  // namespace

CaptureWindow::CaptureWindow(QWidget* mainWindow, const QString& startupFolder,
                             const QString& saveFolder)
    : m_mainWindow(mainWindow),
      m_startupFolder(startupFolder),
      m_view(new CaptureGridView(this)),
      m_counter(new QLabel(this)),
      m_dialogs(this),
      m_export(m_view->Store(), m_dialogs, saveFolder) {
    setWindowTitle(QStringLiteral("Capture d'écran"));
    setWindowIcon(QIcon(QStringLiteral(":/keypad/icon.png")));
    // The program ends with the main window, whether this one is shown or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(kMinimumSize);
    resize(kMinimumSize);
    setCentralWidget(m_view);
    BuildCommands();
    UpdateCommands();
    UpdateCounter(-1);
    connect(m_view, &CaptureGridView::selectionChanged, this, &CaptureWindow::UpdateCounter);
    connect(m_view, &CaptureGridView::dragStarted, this, [this] {
        if (m_view->Store().SelectedCount() > 0) emit dragRequested();
    });
    // Every key meant for this window or its children is examined before anything else.
    qApp->installEventFilter(this);
}

CaptureWindow::~CaptureWindow() = default;

template <class Save>
auto CaptureWindow::RunSave(Save save) {
    const bool disable = m_mainWindow && m_mainWindow->isEnabled();
    if (disable) m_mainWindow->setEnabled(false);
    struct Restore {
        QWidget* window;
        CaptureGridView* view;
        ~Restore() {
            if (window) window->setEnabled(true);
            view->viewport()->update();
        }
    } restore{disable ? m_mainWindow : nullptr, m_view};
    return save();
}

void CaptureWindow::BuildCommands() {
    QStyle* look = style();
    m_saveScreen = Command(this, "saveScreen", QStringLiteral("Enregistrer l'écran\tCtrl+S"),
                           QStringLiteral("Enregistrer l'écran"),
                           look->standardIcon(QStyle::SP_DialogSaveButton));
    m_saveAs = Command(this, "saveAs", QStringLiteral("Enregistrer l'écran sous…"),
                       QStringLiteral("Enregistrer l'écran sous"));
    m_saveAll = Command(this, "saveAll", QStringLiteral("Enregistrer tous les écrans…"),
                        QStringLiteral("Enregistrer tous les écrans"));
    QAction* quit = Command(this, "quit", QStringLiteral("Quitter"),
                            QStringLiteral("Fermer la fenêtre des captures d'écran"),
                            look->standardIcon(QStyle::SP_DialogCloseButton));
    m_copy = Command(this, "copy", QStringLiteral("Copier\tCtrl+C"),
                     QStringLiteral("Copier une capture d'ecran"), CopyIcon());
    m_delete = Command(this, "delete", QStringLiteral("Supprimer\tSupprimer"),
                       QStringLiteral("Supprimer"), look->standardIcon(QStyle::SP_TrashIcon));
    m_selectAll = Command(this, "selectAll", QStringLiteral("Tout sélectionner\tCtrl+A"),
                          QStringLiteral("Sélectionner tout le contenu d’un script"));
    m_previous =
        Command(this, "previous", QStringLiteral("Ecran Précédent"),
                QStringLiteral("Ecran Précédent"), look->standardIcon(QStyle::SP_ArrowLeft));
    m_next = Command(this, "next", QStringLiteral("Ecran suivant"), QStringLiteral("Ecran suivant"),
                     look->standardIcon(QStyle::SP_ArrowRight));
    m_zoomIn = Command(this, "zoomIn", QStringLiteral("Zoom avant"), QStringLiteral("Zoom avant"),
                       ZoomIcon(true));
    m_zoomOut = Command(this, "zoomOut", QStringLiteral("Zoom arrière"),
                        QStringLiteral("Zoom arrière"), ZoomIcon(false));
    QAction* help = Command(this, "help", QStringLiteral("Aide sur Pebblecast"),
                            QStringLiteral("Aide sur Pebblecast"),
                            look->standardIcon(QStyle::SP_DialogHelpButton));
    QAction* about = Command(this, "about", QStringLiteral("A propos de Pebblecast"),
                             QStringLiteral("A propos de Pebblecast"));

    connect(m_saveScreen, &QAction::triggered, this,
            [this] { RunSave([this] { m_export.SaveScreen(); }); });
    connect(m_saveAs, &QAction::triggered, this,
            [this] { RunSave([this] { return m_export.SaveAs(); }); });
    connect(m_saveAll, &QAction::triggered, this, &CaptureWindow::SaveAllCaptures);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    connect(m_copy, &QAction::triggered, this, &CaptureWindow::Copy);
    connect(m_delete, &QAction::triggered, this, &CaptureWindow::Delete);
    connect(m_selectAll, &QAction::triggered, m_view, &CaptureGridView::SelectAll);
    connect(m_previous, &QAction::triggered, this, &CaptureWindow::Previous);
    connect(m_next, &QAction::triggered, this, &CaptureWindow::Next);
    connect(m_zoomIn, &QAction::triggered, this, &CaptureWindow::ZoomIn);
    connect(m_zoomOut, &QAction::triggered, this, &CaptureWindow::ZoomOut);
    connect(help, &QAction::triggered, this, [this] { OpenHelpPage(m_startupFolder, this); });
    connect(about, &QAction::triggered, this, [this] {
        ShowAboutDialog(this);
        activateWindow();
    });

    const auto addMenu = [this](const QString& title, const QList<QAction*>& actions) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setToolTipsVisible(true);
        for (QAction* action : actions) {
            if (action)
                menu->addAction(action);
            else
                menu->addSeparator();
        }
    };
    addMenu(QStringLiteral("Fichier"), {m_saveScreen, m_saveAs, m_saveAll, nullptr, quit});
    addMenu(QStringLiteral("Édition"), {m_copy, m_delete, nullptr, m_selectAll});
    addMenu(QStringLiteral("Affichage"), {m_previous, m_next, m_zoomIn, m_zoomOut});
    addMenu(QStringLiteral("Aide"), {help, about});

    QToolBar* tools = addToolBar(QStringLiteral("Captures"));
    tools->setMovable(false);
    tools->setFloatable(false);
    tools->setIconSize(QSize(kToolBarIcon, kToolBarIcon));
    tools->toggleViewAction()->setEnabled(false);
    tools->addActions({m_saveScreen, m_copy, m_delete});
    tools->addSeparator();
    tools->addActions({m_zoomIn, m_zoomOut});
    tools->addSeparator();
    tools->addAction(m_previous);
    m_counter->setFixedSize(kCounterSize);
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setObjectName(QStringLiteral("counter"));
    tools->addWidget(m_counter);
    tools->addAction(m_next);
}

bool CaptureWindow::AddCapture(std::span<const PixelWord> pixels) {
    const bool added = m_view->AddCapture(pixels);
    UpdateCommands();
    if (added) UpdateCounter(-1);
    return added;
}

bool CaptureWindow::HasUnsavedCaptures() const {
    const CaptureStore& store = m_view->Store();
    for (int index = 0; index < store.Count(); ++index)
        if (!store.Record(index).saved) return true;
    return false;
}

SaveAllResult CaptureWindow::SaveAllCaptures() {
    return RunSave([this] { return m_export.SaveAll(SaveScope::AllCaptures); });
}

QString CaptureWindow::CounterText() const {
    return m_counter->text();
}

void CaptureWindow::UpdateCounter(int index) {
    m_counter->setText(QString::fromStdString(m_view->Store().CounterText(index)));
}

void CaptureWindow::UpdateCommands() {
    const CaptureStore& store = m_view->Store();
    m_zoomIn->setEnabled(store.CanZoomIn());
    m_zoomOut->setEnabled(store.CanZoomOut());
    m_previous->setEnabled(store.CanNavigate());
    m_next->setEnabled(store.CanNavigate());
    for (QAction* action : {m_delete, m_saveScreen, m_saveAs, m_saveAll, m_copy, m_selectAll})
        action->setEnabled(store.HasCaptures());
}

void CaptureWindow::Delete() {
    const std::optional<int> selected = m_view->DeleteSelected();
    if (!selected) return;
    UpdateCounter(*selected);
    UpdateCommands();
}

void CaptureWindow::Next() {
    m_view->Next();
    UpdateCounter(-1);
}

void CaptureWindow::Previous() {
    m_view->Previous();
    UpdateCounter(-1);
}

void CaptureWindow::Copy() {
    if (m_view->Store().SelectedCount() > 0) emit copyRequested();
}

void CaptureWindow::ZoomIn() {
    m_view->ZoomIn();
    UpdateCommands();
}

void CaptureWindow::ZoomOut() {
    m_view->ZoomOut();
    UpdateCommands();
}

bool CaptureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    HandleKey(static_cast<const QKeyEvent&>(*event));
    return true;
}

// Arrows move the selection, also while held down; Delete and the Ctrl commands act once per
// press; every other key is swallowed, and so is every key while the window is empty.
void CaptureWindow::HandleKey(const QKeyEvent& key) {
    if (!m_view->Store().HasCaptures()) return;
    switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: Previous(); return;
        case Qt::Key_Right:
        case Qt::Key_Down: Next(); return;
        default: break;
    }
    if (key.isAutoRepeat()) return;
    if (key.key() == Qt::Key_Delete) {
        Delete();
    } else if (key.modifiers() & Qt::ControlModifier) {
        switch (key.key()) {
            case Qt::Key_A: m_view->SelectAll(); break;
            case Qt::Key_C: Copy(); break;
            case Qt::Key_S: m_saveScreen->trigger(); break;
            default: break;
        }
    }
}

void CaptureWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_view->ScrollAfterWindowResize();
}

void CaptureWindow::closeEvent(QCloseEvent* event) {
    // While one of the main window's dialogs is open, that dialog comes first.
    if (m_mainWindow && !m_mainWindow->isEnabled()) {
        event->ignore();
        m_mainWindow->activateWindow();
        return;
    }
    QMainWindow::closeEvent(event);
}

}  // namespace pebblecast
