#pragma once
// The main window: it owns the emulated calculator and everything the teacher sees of it. It
// starts the machine on the firmware, refreshes both displays every 40 ms from the LCD, sends
// key clicks through the keypad controller and shows the last key in red on the face.
// In test mode (a test driver's shared block is given) it runs the test firmware instead,
// minimised and disabled, and relays the driver's requests to it until the driver says quit.
#include <QMainWindow>
#include <QTimer>

#include <memory>

#include "core/MachineState.h"
#include "core/SharedMemory.h"
#include "mainwindow/AppFolders.h"
#include "mainwindow/CalculatorSession.h"
#include "mainwindow/FacePictures.h"
#include "mainwindow/KeyGlyphPlugin.h"

class QAction;
class QStackedWidget;

namespace pebblecast {

class CaptureCommand;
class LcdView;
class MainLayoutArea;
class HistoryCommands;
class KeypadController;
class PresentationMode;
class PresentationView;
class ViewMenu;
class StartupProgress;
class TestChannel;

struct MainWindowOptions {
    AppFolders folders;
    QString firmwarePath;  // the firmware image to run
    bool showProgress = true;
    // The test driver's block, mapped: test mode. The firmware is then autotest.sim from the
    // start-up folder, whatever firmwarePath says, and no progress window is shown.
    std::shared_ptr<zr480::SharedMemory> testBlock;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDisplayRefreshMs = 40;
    // How long after the start the calculator is switched on if its firmware left it off.
    static constexpr int kStartupWakeMs = 600;
    static constexpr const char* kTestFirmware = "autotest.sim";

    explicit MainWindow(MainWindowOptions options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Prepares the folders and the artwork, binds the plug-in, lays out the window, boots the
    // firmware and shows the window. A missing plug-in is reported and closes the window.
    void Initialise();

    MainLayoutArea& Client() { return *m_client; }
    KeypadController& Keypad() { return *m_keypad; }
    CalculatorSession& Session() { return m_session; }
    HistoryCommands& History() { return *m_history; }
    CaptureCommand& Captures() { return *m_captures; }
    ViewMenu& View() { return *m_viewMenu; }
    PresentationMode& Presentation() { return *m_presentation; }
    PresentationView& PresentationPage() { return *m_presentationView; }
    const FacePictures& Faces() const { return m_faces; }
    // What went wrong at start-up (empty when nothing did).
    const QString& StartupError() const { return m_startupError; }
    bool DisplayRefreshRunning() const { return m_displayRefresh.isActive(); }
    // Whether the program runs for a test driver; the calculator's state is then neither
    // restored nor saved.
    bool IsTestMode() const { return m_testChannel != nullptr; }
    // The test channel in test mode, else null.
    TestChannel* GetTestChannel() { return m_testChannel; }
    // The kind of the last size change: Unknown before any.
    zr480::WindowSizeType LastSizeType() const { return m_lastSizeType; }

    // The state file of the firmware that runs (empty until it is loaded, see
    // AppFolders::StateFileFor): the calculator's memory and the window's size, splitter and
    // hidden history. Saved when the window closes (a failure asks the user what to do, see
    // StateSaveAtClose), restored at start-up before the machine starts (a failure is part of
    // the start-up message).
    const QString& StateFilePath() const { return m_stateFile; }
    void SaveStateFile();
    void RestoreStateFile();
    // "Restaurer l'état par défaut": after a yes, deletes the state file, empties the history
    // and restarts the calculator from its firmware.
    void RestoreDefaultState();

    // How often a close asked by a signal looks again whether the window can close.
    static constexpr int kSignalCloseRetryMs = 50;

public slots:
    void RefreshDisplays();
    // Closes as the window's close does, for a termination signal: without any question
    // (unsaved captures are not asked about, a failed save is reported on stderr), once open
    // boxes are ended and the start-up is over.
    void CloseOnSignal();
    // Brings the window to the front, un-minimised and focused, for a second copy of the
    // program; nothing before the start-up has first shown it.
    void BringToFront();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenusAndToolBar();
    void ShowProgress();
    void StartMachine();
    void StartTestMode();
    void OnKeyClicked(int key);
    // Draws every display's dots as the "Affichage" menu says.
    void ApplyLook();
    // Drags the picture of the face or large display out of the window.
    void DragDisplay(LcdView* display);
    // Adds a paragraph to the start-up message.
    void NoteStartupProblem(const std::string& text);
    void ShowError(const QString& text);
    // Stops the emulation thread, the test relay and the timers that drive the calculator.
    void StopCalculator();
    // Stops everything; the state file is saved only on a real close of the window.
    void ShutDown(bool saveState);

    MainWindowOptions m_options;
    CalculatorSession m_session;
    KeyGlyphPlugin m_plugin;
    FacePictures m_faces;
    MainLayoutArea* m_client;
    KeypadController* m_keypad;
    TestChannel* m_testChannel = nullptr;
    HistoryCommands* m_history;
    CaptureCommand* m_captures;
    QStackedWidget* m_pages;
    ViewMenu* m_viewMenu;
    PresentationView* m_presentationView;
    PresentationMode* m_presentation;
    QTimer m_displayRefresh;
    QString m_stateFile;
    QString m_startupError;
    zr480::WindowSizeType m_lastSizeType = zr480::WindowSizeType::Unknown;
    bool m_shutDown = false;
    bool m_closingOnSignal = false;
};

}  // namespace pebblecast
