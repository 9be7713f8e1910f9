/*
 * Wraps a CaptureGridView in a main window whose commands all come from the kCommands table:
 * BuildCommands makes one QAction per row into m_actions, indexed by Command, and
 * BuildMenusAndToolBar places them. After anything that changes the number of captures or the
 * zoom, UpdateCommands enables each action from the row's Needs, read against the view's
 * CaptureStore, and UpdateCounter rewrites the "%1 de %2" label. Save commands go through RunSave,
 * which disables the main window for the save's duration and repaints the grid afterwards. Copy
 * and drags are only signalled; the clipboard work happens elsewhere.
 */
#include "capture/CaptureWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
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

// Side in pixels of the toolbar's icons.
constexpr int kToolBarIcon = 24;
const QSize kCounterSize(56, 23);

// When a command can be used.
enum class Needs { Nothing, Captures, TwoCaptures, ZoomInRoom, ZoomOutRoom };
// A command's picture on the toolbar and in the menu.
enum class Picture { None, Save, Close, Copy, Delete, Previous, Next, ZoomIn, ZoomOut, Help };

// Copy and zoom pictures come from CaptureIcons, ZoomIcon(true) for zoom in and false for zoom
// out; the rest are the style's standard icons.
QIcon IconOf(Picture picture, const QStyle& look) {
    switch (picture) {
        case Picture::None: break;
        case Picture::Save: return look.standardIcon(QStyle::SP_DialogSaveButton);
        case Picture::Close: return look.standardIcon(QStyle::SP_DialogCloseButton);
        case Picture::Copy: return CopyIcon();
        case Picture::Delete: return look.standardIcon(QStyle::SP_TrashIcon);
        case Picture::Previous: return look.standardIcon(QStyle::SP_ArrowLeft);
        case Picture::Next: return look.standardIcon(QStyle::SP_ArrowRight);
        case Picture::ZoomIn: return ZoomIcon(true);
        case Picture::ZoomOut: return ZoomIcon(false);
        case Picture::Help: return look.standardIcon(QStyle::SP_DialogHelpButton);
    }
    // Reached for Picture::None, whose break leaves the action with an empty icon.
    return {};
}

}  // namespace

// Every Command appears exactly once in kCommands, since Action() dereferences m_actions and an
// absent command would leave its pointer null.
struct CaptureWindow::CommandRow {
    Command command;
    const char* name;  // the action's object name
    const char* text;  // menu text
    const char* tip;   // shown on the toolbar button and beside the highlighted menu item
    Picture picture;
    // Unused slots are 0: {} gives no shortcut and a single key leaves the second slot 0.
    std::array<int, 2> keys;  // its shortcuts, 0 for none
    bool repeats;             // a held key runs it again
    // The key's name shown in the menu where Qt's own name for it differs; null for Qt's.
    const char* keyName;
    // Read by UpdateCommands; rows with Needs::Nothing are never disabled.
    Needs needs;
    // Connected to the action's triggered signal in BuildCommands.
    void (CaptureWindow::*run)();
};

// The texts go through tr() when the actions are made.
// clang-format off
const std::array<CaptureWindow::CommandRow, CaptureWindow::kCommandCount> CaptureWindow::kCommands{{
    {Command::SaveScreen, "saveScreen",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Enregistrer l'écran"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Enregistrer l'écran"),
     Picture::Save, {int(Qt::CTRL) | Qt::Key_S}, false, nullptr,
     Needs::Captures, &CaptureWindow::SaveScreen},
    {Command::SaveAs, "saveAs",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Enregistrer l'écran sous…"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Enregistrer l'écran sous"),
     Picture::None, {}, false, nullptr,
     Needs::Captures, &CaptureWindow::SaveAs},
    {Command::SaveAll, "saveAll",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Enregistrer tous les écrans…"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Enregistrer tous les écrans"),
     Picture::None, {}, false, nullptr,
     Needs::Captures, &CaptureWindow::SaveAll},
    {Command::Quit, "quit",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Quitter"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Fermer la fenêtre des captures d'écran"),
     Picture::Close, {}, false, nullptr,
     Needs::Nothing, &CaptureWindow::Quit},
    {Command::Copy, "copy",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Copier"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Copier les captures d'écran choisies"),
     Picture::Copy, {int(Qt::CTRL) | Qt::Key_C}, false, nullptr,
     Needs::Captures, &CaptureWindow::Copy},
    // Qt calls the Delete key "Suppr" in French; this menu has always named it in full.
    {Command::Delete, "delete",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Supprimer"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Supprimer"),
     Picture::Delete, {Qt::Key_Delete}, false,
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Supprimer"),
     Needs::Captures, &CaptureWindow::Delete},
    {Command::SelectAll, "selectAll",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Tout sélectionner"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Sélectionner toutes les captures d'écran"),
     Picture::None, {int(Qt::CTRL) | Qt::Key_A}, false, nullptr,
     Needs::Captures, &CaptureWindow::SelectAll},
    {Command::Previous, "previous",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Écran précédent"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Écran précédent"),
     Picture::Previous, {}, false, nullptr,
     Needs::TwoCaptures, &CaptureWindow::Previous},
    {Command::Next, "next",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Écran suivant"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Écran suivant"),
     Picture::Next, {}, false, nullptr,
     Needs::TwoCaptures, &CaptureWindow::Next},
    {Command::ZoomIn, "zoomIn",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Zoom avant"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Zoom avant"),
     Picture::ZoomIn, {}, false, nullptr,
     Needs::ZoomInRoom, &CaptureWindow::ZoomIn},
    {Command::ZoomOut, "zoomOut",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Zoom arrière"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Zoom arrière"),
     Picture::ZoomOut, {}, false, nullptr,
     Needs::ZoomOutRoom, &CaptureWindow::ZoomOut},
    {Command::Help, "help",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Aide sur Pebblecast"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "Aide sur Pebblecast"),
     Picture::Help, {}, false, nullptr,
     Needs::Nothing, &CaptureWindow::ShowHelp},
    {Command::About, "about",
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "À propos de Pebblecast…"),
     QT_TRANSLATE_NOOP("pebblecast::CaptureWindow", "À propos de Pebblecast…"),
     Picture::None, {}, false, nullptr,
     Needs::Nothing, &CaptureWindow::ShowAbout},
    {Command::PreviousKey, "previousKey", "", "",
     Picture::None, {Qt::Key_Left, Qt::Key_Up}, true, nullptr,
     Needs::Captures, &CaptureWindow::Previous},
    {Command::NextKey, "nextKey", "", "",
     Picture::None, {Qt::Key_Right, Qt::Key_Down}, true, nullptr,
     Needs::Captures, &CaptureWindow::Next},
}};
// clang-format on

CaptureWindow::CaptureWindow(QWidget* mainWindow, const QString& startupFolder,
                             const QString& saveFolder)
    : m_mainWindow(mainWindow),
      m_startupFolder(startupFolder),
      m_view(new CaptureGridView(this)),
      m_counter(new QLabel(this)),
      m_dialogs(this),
      m_export(m_view->Store(), m_dialogs, saveFolder) {
    setWindowTitle(tr("Capture d'écran"));
    setWindowIcon(QIcon(QStringLiteral(":/keypad/icon.png")));
    // The program ends with the main window, whether this one is shown or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(kMinimumSize);
    resize(kMinimumSize);
    setCentralWidget(m_view);
    // Must run before BuildMenusAndToolBar and UpdateCommands, which both dereference m_actions
    // entries that start out null.
    BuildCommands();
    BuildMenusAndToolBar();
    UpdateCommands();
    // -1 makes the counter show the lowest selected capture.
    UpdateCounter(-1);
    // The view reports the index to show, which goes straight to UpdateCounter.
    connect(m_view, &CaptureGridView::selectionChanged, this, &CaptureWindow::UpdateCounter);
    // A drag with nothing selected is dropped here.
    connect(m_view, &CaptureGridView::dragStarted, this, [this] {
        if (m_view->Store().SelectedCount() > 0) emit dragRequested();
    });
}

CaptureWindow::~CaptureWindow() = default;

// Restore's destructor re-enables the main window and repaints the grid after save() returns, and
// also if it throws. The main window is touched only when it exists and was enabled, so one that a
// dialog had already disabled is not re-enabled here. auto passes save()'s result through, void
// for the single-capture saves.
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
    for (const CommandRow& row : kCommands) {
        // tr() finds the texts because QT_TRANSLATE_NOOP marked them with this class's context,
        // "pebblecast::CaptureWindow"; the arrow-key rows have empty texts.
        auto* action = new QAction(IconOf(row.picture, *style()), tr(row.text), this);
        action->setObjectName(QLatin1String(row.name));
        action->setToolTip(tr(row.tip));
        action->setStatusTip(tr(row.tip));
        QList<QKeySequence> keys;
        // A zero slot adds no key sequence.
        for (int key : row.keys)
            if (key != 0) keys.append(QKeySequence(key));
        action->setShortcuts(keys);
        action->setAutoRepeat(row.repeats);
        // Qt's menus show the text after the tab in the shortcut column in place of the key's own
        // name, e.g. "Supprimer" for Delete.
        if (row.keyName) action->setText(action->text() + '\t' + tr(row.keyName));
        connect(action, &QAction::triggered, this, row.run);
        // Shortcuts work only for actions on a widget of the window; the menus and the toolbar
        // hold the others.
        addAction(action);
        m_actions[size_t(row.command)] = action;
    }
}

void CaptureWindow::BuildMenusAndToolBar() {
    // A null entry in the list becomes a separator.
    const auto addMenu = [this](const QString& title, std::initializer_list<QAction*> actions) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setToolTipsVisible(true);
        for (QAction* action : actions) {
            if (action)
                menu->addAction(action);
            else
                menu->addSeparator();
        }
    };
    const auto at = [this](Command command) { return &Action(command); };
    addMenu(tr("Fichier"), {at(Command::SaveScreen), at(Command::SaveAs), at(Command::SaveAll),
                            nullptr, at(Command::Quit)});
    addMenu(tr("Édition"),
            {at(Command::Copy), at(Command::Delete), nullptr, at(Command::SelectAll)});
    addMenu(tr("Affichage"),
            {at(Command::Previous), at(Command::Next), at(Command::ZoomIn), at(Command::ZoomOut)});
    addMenu(tr("Aide"), {at(Command::Help), at(Command::About)});

    QToolBar* tools = addToolBar(tr("Captures"));
    tools->setMovable(false);
    tools->setFloatable(false);
    tools->setIconSize(QSize(kToolBarIcon, kToolBarIcon));
    // With its toggle action disabled, the toolbar cannot be hidden from its context menu.
    tools->toggleViewAction()->setEnabled(false);
    tools->addActions({at(Command::SaveScreen), at(Command::Copy), at(Command::Delete)});
    tools->addSeparator();
    tools->addActions({at(Command::ZoomIn), at(Command::ZoomOut)});
    tools->addSeparator();
    tools->addAction(at(Command::Previous));
    // A fixed size keeps the label's width, and the Next button after it, in place as the text
    // grows from "0 de 0" to "12 de 44".
    m_counter->setFixedSize(kCounterSize);
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setObjectName(QStringLiteral("counter"));
    tools->addWidget(m_counter);
    tools->addAction(at(Command::Next));
}

bool CaptureWindow::AddCapture(std::span<const PixelWord> pixels) {
    // The view adds to its store, which selects the new capture alone.
    const bool added = m_view->AddCapture(pixels);
    UpdateCommands();
    // The counter then shows the new capture, now the only selected one and the lowest.
    if (added) UpdateCounter(-1);
    return added;
}

// An empty store has nothing unsaved.
bool CaptureWindow::HasUnsavedCaptures() const {
    const CaptureStore& store = m_view->Store();
    for (int index = 0; index < store.Count(); ++index)
        if (!store.Record(index).saved) return true;
    return false;
}

SaveAllResult CaptureWindow::SaveAllCaptures() {
    // Goes through RunSave like the menu's save commands, and hands back the export's result.
    return RunSave([this] { return m_export.SaveAll(SaveScope::AllCaptures); });
}

QString CaptureWindow::CounterText() const {
    return m_counter->text();
}

void CaptureWindow::UpdateCounter(int index) {
    const CaptureStore& store = m_view->Store();
    // e.g. index 2 of 5 captures gives "3 de 5"; -1 with none selected gives "0 de 5".
    m_counter->setText(tr("%1 de %2").arg(store.CounterPosition(index)).arg(store.Count()));
}

void CaptureWindow::UpdateCommands() {
    const CaptureStore& store = m_view->Store();
    for (const CommandRow& row : kCommands) {
        switch (row.needs) {
            case Needs::Nothing: break;
            // The arrow-key rows need only one capture, the menu's Previous and Next two.
            case Needs::Captures: Action(row.command).setEnabled(store.HasCaptures()); break;
            case Needs::TwoCaptures: Action(row.command).setEnabled(store.CanNavigate()); break;
            case Needs::ZoomInRoom: Action(row.command).setEnabled(store.CanZoomIn()); break;
            case Needs::ZoomOutRoom: Action(row.command).setEnabled(store.CanZoomOut()); break;
        }
    }
}

void CaptureWindow::SaveScreen() {
    RunSave([this] { m_export.SaveScreen(); });
}

void CaptureWindow::SaveAs() {
    RunSave([this] { m_export.SaveAs(); });
}

void CaptureWindow::SaveAll() {
    // The result only matters to the exit question's caller, so it is dropped here.
    SaveAllCaptures();
}

void CaptureWindow::Quit() {
    // Goes through closeEvent below.
    close();
}

void CaptureWindow::SelectAll() {
    m_view->SelectAll();
}

void CaptureWindow::ShowHelp() {
    OpenHelpPage(m_startupFolder, this);
}

void CaptureWindow::ShowAbout() {
    ShowAboutDialog(this);
    // Brings this window forward again once the dialog function returns.
    activateWindow();
}

void CaptureWindow::Delete() {
    // nullopt means nothing was selected, so counter and commands keep their state.
    const std::optional<int> selected = m_view->DeleteSelected();
    if (!selected) return;
    // -1 when no capture remains, which CounterPosition turns into "0 de 0".
    UpdateCounter(*selected);
    // The count dropped, so Delete, Copy, the saves and navigation may need greying out.
    UpdateCommands();
}

void CaptureWindow::Next() {
    m_view->Next();
    // Navigation selects one capture alone, so the lowest selected is the new one.
    UpdateCounter(-1);
}

void CaptureWindow::Previous() {
    m_view->Previous();
    UpdateCounter(-1);
}

void CaptureWindow::Copy() {
    // The action is enabled whenever captures exist, but Ctrl-clicks can leave none selected.
    if (m_view->Store().SelectedCount() > 0) emit copyRequested();
}

void CaptureWindow::ZoomIn() {
    m_view->ZoomIn();
    // Greys out the zoom command at the end of the range it reached.
    UpdateCommands();
}

void CaptureWindow::ZoomOut() {
    m_view->ZoomOut();
    UpdateCommands();
}

// Keys that run no command do nothing here: the grid view leaves them to the window.
void CaptureWindow::keyPressEvent(QKeyEvent* event) {
    // Accepting keeps Qt from passing the key on to a parent widget.
    event->accept();
}

void CaptureWindow::resizeEvent(QResizeEvent* event) {
    // The base handler runs first so the view scrolls against the new size.
    QMainWindow::resizeEvent(event);
    m_view->ScrollAfterWindowResize();
}

void CaptureWindow::closeEvent(QCloseEvent* event) {
    // While one of the main window's dialogs is open, that dialog comes first.
    if (m_mainWindow && !m_mainWindow->isEnabled()) {
        // Ignoring the event keeps this window open.
        event->ignore();
        // Brings the main window, and its open dialog, to the front.
        m_mainWindow->activateWindow();
        return;
    }
    QMainWindow::closeEvent(event);
}

}  // namespace pebblecast
