/*
 * Holds the lesson commands. It saves the history, or its selection, as lesson text and opens a
 * lesson to replay through LessonPlayer in a LessonPanel. It also exports a PDF sheet of keys and
 * screens and copies the LCD. A list of screens kept parallel to the history entries is fed by
 * NoteScreen and OnHistoryChanged and read by ExportSheet. Restart either reloads the lesson's
 * state file or power-cycles the calculator with a timer through the keypad; both paths end in
 * FinishRestart, which resets the history and rewinds the player.
 */
#include "mainwindow/LessonCommands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QScreen>

#include <filesystem>

#include "capture/ExportImageList.h"
#include "capture/ImageSetOffer.h"
#include "capture/LcdAnimation.h"
#include "core/KeyTable.h"
#include "core/RegularFile.h"
#include "display/LcdView.h"
#include "mainwindow/HistoryCommands.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/KeyButton.h"
#include "mainwindow/KeypadController.h"
#include "mainwindow/LessonPanel.h"
#include "mainwindow/LessonPlayer.h"
#include "mainwindow/LessonSheet.h"
#include "mainwindow/MainLayoutArea.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PresentationMode.h"
#include "mainwindow/PresentationView.h"
#include "mainwindow/StateFile.h"

namespace pebblecast {

namespace {

// Restart steps are counted in 50 ms ticks: 6 off ticks are 300 ms, 8 settle ticks are 400 ms, and
// the 100-tick limit is 5 s.
constexpr int kRestartStepMs = 50;
// The calculator must stay off this long before the power key wakes it: right after the power
// key the firmware may stop and run again while it switches itself off, and a wake in that
// moment is undone by the rest of its switching off.
constexpr int kRestartOffTicks = 6;
// After the calculator is on again, the time its firmware takes to draw its first screen.
constexpr int kRestartSettleTicks = 8;
// A restart that has not come through by then ends anyway, rather than hang the lesson.
constexpr int kRestartMaxTicks = 100;

// The function-local static is built and translated on the first call only.
const QString& LessonFilter() {
    static const QString filter =
        LessonCommands::tr("Séquences de touches (*.txt);;Tous les fichiers (*)");
    return filter;
}

// The message names only the file, never its full path; any problem not listed here gets the
// generic "cannot be read" text.
QString UnreadableFile(const QString& path, zr480::FileProblem problem) {
    const QString name = QFileInfo(path).fileName();
    switch (problem) {
        case zr480::FileProblem::Missing:
            return LessonCommands::tr("Le fichier « %1 » est introuvable.").arg(name);
        case zr480::FileProblem::NotRegular:
            return LessonCommands::tr("« %1 » n'est pas un fichier ordinaire.").arg(name);
        case zr480::FileProblem::TooLarge:
            return LessonCommands::tr(
                       "Le fichier « %1 » est trop gros pour une séquence de "
                       "touches.")
                .arg(name);
        default: return LessonCommands::tr("Le fichier « %1 » ne peut pas être lu.").arg(name);
    }
}

std::filesystem::path LocalPath(const QString& path) {
    // encodeName turns the path into the local 8-bit file-name encoding, so non-ASCII names reach
    // the filesystem the way the system expects them.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

// The player drives the window's own keypad controller, so a replayed key goes through the same
// queue as a click.
LessonCommands::LessonCommands(MainWindow& window)
    : QObject(&window),
      m_window(window),
      m_player(new LessonPlayer(window.Keypad(), this)),
      m_panel(new LessonPanel(*m_player, &window)),
      m_save(new QAction(tr("Enregistrer la séquence de touches…"), this)),
      m_open(new QAction(tr("Ouvrir une séquence…"), this)),
      m_copyScreen(new QAction(tr("Copier l'écran"), this)),
      m_exportSheet(new QAction(tr("Exporter une fiche…"), this)) {
    m_save->setStatusTip(
        tr("Enregistre les touches de l'historique (ou de sa sélection) dans "
           "un fichier texte que l'on peut relire et modifier"));
    m_open->setStatusTip(
        tr("Ouvre une séquence de touches enregistrée et la rejoue dans la "
           "fenêtre « Leçon »"));
    m_copyScreen->setStatusTip(
        tr("Copie l'écran de la calculatrice, à la taille du grand écran, dans le presse-papiers"));
    m_exportSheet->setStatusTip(
        tr("Enregistre une fiche PDF à imprimer : chaque touche de "
           "l'historique (ou de sa sélection) et l'écran qui l'a suivie"));
    // Each action's tooltip is its menu text.
    for (QAction* action : {m_save, m_open, m_copyScreen, m_exportSheet})
        action->setToolTip(action->text());
    connect(m_exportSheet, &QAction::triggered, this, &LessonCommands::AskExportSheet);
    // History changes keep m_screens the same length as the history entries.
    connect(&window.Client().History(), &HistoryView::entriesChanged, this,
            &LessonCommands::OnHistoryChanged);
    connect(m_save, &QAction::triggered, this, &LessonCommands::AskSave);
    connect(m_open, &QAction::triggered, this, &LessonCommands::AskOpen);
    connect(m_copyScreen, &QAction::triggered, this, &LessonCommands::CopyScreen);
    connect(m_player, &LessonPlayer::cueChanged, this, &LessonCommands::SetCue);
    connect(m_panel, &LessonPanel::restartRequested, this, &LessonCommands::Restart);
    // Hiding the panel pauses the replay and clears the cue, so no key stays framed.
    connect(m_panel, &LessonPanel::hidden, this, [this] {
        m_player->Pause();
        SetCue(-1);
    });
    // The restart timer only gets its interval here; Restart starts it.
    m_restart.setInterval(kRestartStepMs);
    connect(&m_restart, &QTimer::timeout, this, &LessonCommands::OnRestartStep);
}

void LessonCommands::AddToFileMenu(QMenu& menu) {
    menu.addAction(m_open);
    menu.addAction(m_save);
    menu.addAction(m_exportSheet);
}

void LessonCommands::AddToEditMenu(QMenu& menu) {
    menu.addAction(m_copyScreen);
}

zr480::Lesson LessonCommands::HistoryLesson() const {
    const HistoryList& entries = m_window.Client().History().Entries();
    // When any entry is selected, only selected entries are saved; otherwise the whole history is.
    // Five entries with two selected give two steps, and with none selected they give five.
    const bool selectedOnly = entries.CountSelected() > 0;
    zr480::Lesson lesson;
    for (int i = 0; i < entries.Count(); ++i) {
        const HistoryList::Entry& entry = entries.At(i);
        // The entry's count is kept, so a run of one key is saved as a single step.
        if (!selectedOnly || entry.selected) lesson.steps.push_back({entry.key, entry.count});
    }
    return lesson;
}

Result<void> LessonCommands::SaveTo(const QString& path) {
    const std::string text = zr480::WriteLesson(HistoryLesson());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        return Failure{tr("La séquence ne peut pas être enregistrée dans « %1 » : %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString())
                           .toStdString()};
    return {};
}

Result<void> LessonCommands::Open(const QString& path) {
    const zr480::RegularFile file =
        zr480::ReadRegularFile(LocalPath(path), zr480::kMaxLessonFileBytes);
    // ReadRegularFile refuses missing, non-regular and over-size files; each problem gets its own
    // message.
    if (!file.Ok()) return Failure{UnreadableFile(path, file.problem).toStdString()};
    const zr480::LessonReading reading = zr480::ParseLesson(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    const QFileInfo info(path);
    // A parse error returns before the player, the panel or the state path are touched, so the
    // lesson already loaded stays in place.
    if (!reading.Ok())
        return Failure{tr("La ligne %1 de « %2 » ne peut pas être lue : %3.\nLa séquence n'est "
                          "pas chargée.")
                           .arg(reading.errorLine)
                           .arg(info.fileName(), QString::fromStdString(reading.error))
                           .toStdString()};
    // Clearing the path first keeps an earlier lesson's state file from being used. A state file
    // named in the lesson is resolved against the lesson file's own folder.
    m_statePath.clear();
    if (!reading.lesson.stateFile.empty())
        m_statePath = info.absoluteDir().absoluteFilePath(
            QFile::decodeName(QByteArray::fromStdString(reading.lesson.stateFile)));
    m_player->Load(zr480::LessonKeys(reading.lesson));
    m_panel->SetLessonName(info.fileName());
    // The panel is placed only when it is hidden, so a visible panel stays where the user moved
    // it.
    if (!m_panel->isVisible()) PlacePanel();
    m_panel->raise();
    return {};
}

void LessonCommands::NoteScreen(const zr480::LcdFrame& frame) {
    m_lastFrame = frame;
    // Only the newest entry's screen follows the display, and only while no key is held or
    // waiting. A refresh during a press therefore leaves the entry's screen alone.
    if (!m_screens.empty() && !m_window.Keypad().Busy()) m_screens.back() = frame;
}

void LessonCommands::OnHistoryChanged() {
    const size_t count = size_t(m_window.Client().History().CountEntries());
    // A shorter history (after a reset or removal) drops every stored screen. For example, 4
    // screens and 2 entries leave 2 copies of the current frame, not the first two old screens.
    if (count < m_screens.size()) m_screens.clear();
    // A new entry starts from the screen as it is now; the refreshes to come bring it up to
    // what the key made of it.
    while (m_screens.size() < count) m_screens.push_back(m_lastFrame);
}

Result<void> LessonCommands::ExportSheet(const QString& path) {
    const HistoryList& entries = m_window.Client().History().Entries();
    const bool selectedOnly = entries.CountSelected() > 0;
    std::vector<SheetStep> steps;
    for (int i = 0; i < entries.Count(); ++i) {
        const HistoryList::Entry& entry = entries.At(i);
        if (selectedOnly && !entry.selected) continue;
        SheetStep step;
        step.keyPicture = m_window.Client().History().Picture(i);
        step.caption = QString::fromLatin1(zr480::kKeyTable[size_t(entry.key)].caption);
        step.count = entry.count;
        // An entry with no stored screen gets a sheet step without a screen picture.
        if (size_t(i) < m_screens.size()) {
            // The same factor 2 is passed to the size and to the pixels, so the buffer matches the
            // picture's width and height.
            const capture::ImageSize size = capture::AnimationPictureSize(2);
            const std::vector<capture::PixelWord> pixels =
                capture::AnimationPicture(m_screens[size_t(i)], 2);
            QImage screen(size.width, size.height, QImage::Format_RGB32);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    screen.setPixel(x, y,
                                    capture::RedByte(pixels[size_t(y * size.width + x)])
                                        ? 0xFFFFFFFF
                                        : 0xFF000000);
            step.screen = screen;
        }
        steps.push_back(std::move(step));
    }
    return WriteLessonSheet(path, steps, QDate::currentDate());
}

void LessonCommands::PlacePanel() {
    // Below the window, else beside it, where it hides neither the face nor the displays; on a
    // screen with no room outside the window, in the screen's bottom-right corner.
    m_panel->adjustSize();
    const QRect window = m_window.frameGeometry();
    const QSize size = m_panel->frameGeometry().size().expandedTo(m_panel->sizeHint());
    const QRect screen = m_window.screen()->availableGeometry();
    // The screen's bottom-right corner is the place used when neither candidate fits.
    QPoint place = screen.bottomRight() - QPoint(size.width(), size.height());
    // Below the window is tried first, then to its right. The offset of 1 starts past the window's
    // last row or column, and a candidate wins only when the whole panel fits in the available
    // area.
    for (const QPoint candidate :
         {window.bottomLeft() + QPoint(0, 1), window.topRight() + QPoint(1, 0)}) {
        if (screen.contains(QRect(candidate, size))) {
            place = candidate;
            break;
        }
    }
    m_panel->move(place);
    m_panel->show();
}

void LessonCommands::AskExportSheet() {
    // An empty history gets a message and no file dialog.
    if (m_window.Client().History().CountEntries() == 0) {
        QMessageBox::information(&m_window, tr("Fiche de leçon"),
                                 tr("L'historique des touches est vide : il n'y a pas d'étape à "
                                    "mettre sur la fiche."));
        return;
    }
    const QString path = QFileDialog::getSaveFileName(&m_window, tr("Exporter une fiche"),
                                                      tr("fiche.pdf"), tr("Documents PDF (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) ShowFailure(tr("Fiche de leçon"), ExportSheet(path));
}

void LessonCommands::AskSave() {
    if (m_window.Client().History().CountEntries() == 0) {
        QMessageBox::information(&m_window, tr("Séquence de touches"),
                                 tr("L'historique des touches est vide : il n'y a pas de "
                                    "séquence à enregistrer."));
        return;
    }
    const QString path = QFileDialog::getSaveFileName(
        &m_window, tr("Enregistrer la séquence de touches"), tr("séquence.txt"), LessonFilter());
    if (!path.isEmpty()) ShowFailure(tr("Séquence de touches"), SaveTo(path));
}

void LessonCommands::AskOpen() {
    const QString path = QFileDialog::getOpenFileName(&m_window, tr("Ouvrir une séquence"),
                                                      QString(), LessonFilter());
    if (!path.isEmpty()) ShowFailure(tr("Séquence de touches"), Open(path));
}

void LessonCommands::ShowFailure(const QString& title, const Result<void>& result) {
    // Only failures are shown, with the Result's own message.
    if (!result) QMessageBox::warning(&m_window, title, QString::fromStdString(result.Message()));
}

void LessonCommands::CopyScreen() {
    // The copy takes whichever large display is showing: the presentation page's while
    // presentation mode is active.
    LcdView& display = m_window.Presentation().IsActive() ? m_window.PresentationPage().Display()
                                                          : m_window.Client().LargeDisplay();
    Result<std::vector<uint32_t>> pixels = display.GetScaledPixels(false);
    if (!pixels) {
        QMessageBox::warning(&m_window, tr("Copier l'écran"),
                             QString::fromStdString(pixels.Message()));
        return;
    }
    const QSize size = display.GetDisplaySize();
    capture::ExportImageList images;
    images.Add(std::move(*pixels), {size.width(), size.height()});
    capture::CopyImages(images.Images(), capture::ExportSource::LcdScreen);
}

void LessonCommands::SetCue(int key) {
    // SetCue(-1) clears the cue, and an unchanged key does nothing.
    if (key == m_cuedKey) return;
    // Only the old and the new key are touched, on both the window's and the presentation's
    // buttons. Going from 5 to 7 uncues 5 and cues 7, and a negative key is skipped.
    for (int k : {m_cuedKey, key}) {
        if (k < 0) continue;
        m_window.Client().KeyButtonAt(k).SetCued(k == key);
        m_window.PresentationPage().KeyButtonAt(k).SetCued(k == key);
    }
    m_cuedKey = key;
}

bool LessonCommands::HandleKey(int key) {
    // The key is consumed only while the panel shows and the key is the panel's "next" key; false
    // lets the caller handle it as usual.
    if (!m_panel->isVisible() || !LessonPanel::IsNextKey(key)) return false;
    m_player->Next();
    return true;
}

void LessonCommands::Restart() {
    m_player->Pause();
    // Without a state file, the restart power-cycles the calculator, driven by the restart timer.
    if (m_statePath.isEmpty()) {
        m_restartStep = RestartStep::SwitchOff;
        m_restartTicks = 0;
        m_restart.start();
        return;
    }
    const Result<std::optional<std::vector<uint8_t>>> state = ReadStateFile(m_statePath);
    // There are two failures: the read itself failed, and its message is shown, or the file is
    // missing and the result is empty.
    if (!state || !*state) {
        QMessageBox::warning(&m_window, tr("Recommencer"),
                             state ? tr("Le fichier d'état « %1 » de la séquence est introuvable.")
                                         .arg(QDir::toNativeSeparators(m_statePath))
                                   : QString::fromStdString(state.Message()));
        return;
    }
    m_window.Session().RestartFrom(
        std::span<const uint8_t, zr480::kStateFileSize>((*state)->data(), zr480::kStateFileSize));
    FinishRestart();
}

void LessonCommands::OnRestartStep() {
    KeypadController& keypad = m_window.Keypad();
    // The tick limit ends the restart even when the keypad is still busy.
    if (++m_restartTicks > kRestartMaxTicks) return FinishRestart();
    // No step acts while a key is held or queued, so steps never pile up on top of a press.
    if (keypad.Busy()) return;
    const bool off = m_window.Session().IsSwitchedOff();
    switch (m_restartStep) {
        case RestartStep::SwitchOff:
            // The power key is clicked only when the calculator is on; in both cases the next step
            // waits for it to be off.
            if (!off) keypad.Click(zr480::kPowerKey);
            m_restartStep = RestartStep::SwitchOn;
            m_settleTicks = 0;
            break;
        case RestartStep::SwitchOn:
            // Counts consecutive off ticks, and any tick with the calculator on resets it. It
            // takes 6 in a row (300 ms) before the power key wakes the calculator.
            m_settleTicks = off ? m_settleTicks + 1 : 0;
            if (m_settleTicks < kRestartOffTicks) break;
            keypad.Click(zr480::kPowerKey);
            m_restartStep = RestartStep::Settle;
            m_settleTicks = 0;
            break;
        case RestartStep::Settle:
            // Counts consecutive on ticks, and any off tick resets it. 8 in a row (400 ms) let the
            // first screen appear before the lesson restarts.
            m_settleTicks = off ? 0 : m_settleTicks + 1;
            if (m_settleTicks >= kRestartSettleTicks) FinishRestart();
            break;
    }
}

void LessonCommands::FinishRestart() {
    // Stopping the timer is harmless on the state-file path, where it never ran.
    m_restart.stop();
    m_window.History().Reset();
    m_player->Rewind();
}

}  // namespace pebblecast
