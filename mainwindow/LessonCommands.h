#pragma once
// The main window's lesson commands: the history saved as a key sequence ("Enregistrer la
// séquence de touches…"), a sequence opened for replay in the "Leçon" window ("Ouvrir une
// séquence…", see LessonPlayer and LessonPanel), the live screen copied ("Copier l'écran")
// and the lesson sheet ("Exporter une fiche…", see LessonSheet), for which the screen each
// history entry left is kept: the last frame shown before the next key went down. "Recommencer"
// switches the calculator off and on with the power key (or starts it from the state file the
// sequence names) and empties the history before the first key.
#include <QAction>
#include <QObject>
#include <QTimer>

#include <deque>

#include "core/LcdFrame.h"
#include "core/LessonFile.h"
#include "core/Result.h"

class QMenu;

namespace pebblecast {

class MainWindow;
class LessonPanel;
class LessonPlayer;

class LessonCommands : public QObject {
    Q_OBJECT
public:
    explicit LessonCommands(MainWindow& window);

    // "Enregistrer la séquence de touches…" and "Ouvrir une séquence…".
    void AddToFileMenu(QMenu& menu);
    // "Copier l'écran".
    void AddToEditMenu(QMenu& menu);
    QAction& SaveAction() { return *m_save; }
    QAction& OpenAction() { return *m_open; }
    QAction& CopyScreenAction() { return *m_copyScreen; }
    QAction& ExportSheetAction() { return *m_exportSheet; }

    // The history's entries (the selected ones when there is a selection) as a lesson.
    zr480::Lesson HistoryLesson() const;
    // Writes HistoryLesson to `path`; a failure says why.
    Result<void> SaveTo(const QString& path);
    // Reads the lesson at `path` and shows it in the "Leçon" window, ready to play; a failure
    // (naming the line that cannot be read) leaves the lesson loaded before as it was.
    Result<void> Open(const QString& path);
    // The refreshed frame: the screen of the last history entry while no key is down.
    void NoteScreen(const zr480::LcdFrame& frame);
    // The sheet of the history's entries (the selected ones when there is a selection).
    Result<void> ExportSheet(const QString& path);
    // The live screen at the large display's size on the clipboard, as the display's drag.
    void CopyScreen();
    // Switches the calculator off and on (or restores the lesson's state), empties the history
    // and goes back to the lesson's first key.
    void Restart();
    bool IsRestarting() const { return m_restart.isActive(); }
    // Page Down and Right arrow do "Touche suivante" while the "Leçon" window shows; true when
    // `key` was taken.
    bool HandleKey(int key);

    LessonPlayer& Player() { return *m_player; }
    LessonPanel& Panel() { return *m_panel; }

private:
    void AskSave();
    void AskOpen();
    void AskExportSheet();
    void PlacePanel();
    void OnHistoryChanged();
    void ShowFailure(const QString& title, const Result<void>& result);
    void SetCue(int key);
    void OnRestartStep();
    void FinishRestart();

    MainWindow& m_window;
    LessonPlayer* m_player;
    LessonPanel* m_panel;
    QAction* m_save;
    QAction* m_open;
    QAction* m_copyScreen;
    QAction* m_exportSheet;
    // The screen after each history entry, in the history's order.
    std::deque<zr480::LcdFrame> m_screens;
    zr480::LcdFrame m_lastFrame;
    QString m_statePath;  // the state file the open lesson names, absolute; empty for none
    int m_cuedKey = -1;

    // The power-key restart runs in steps, each once the keypad is free.
    enum class RestartStep { SwitchOff, SwitchOn, Settle };
    QTimer m_restart;
    RestartStep m_restartStep = RestartStep::SwitchOff;
    int m_restartTicks = 0;
    int m_settleTicks = 0;
};

}  // namespace pebblecast
