#pragma once
// The main window: it owns the emulated calculator and everything the teacher sees of it. It
// starts the machine on the firmware, refreshes both displays every 40 ms from the LCD, sends
// key clicks through the keypad controller and shows the last key in red on the face.
#include <QMainWindow>
#include <QTimer>

#include <memory>

#include "AppFolders.h"
#include "CalculatorSession.h"
#include "FacePictures.h"
#include "KeyGlyphPlugin.h"

class CCaptureCommand;
class CClientArea;
class CKeypadController;
class CProgressDlg;
class QAction;

struct MainWindowOptions {
    AppFolders folders;
    QString firmwarePath;  // the firmware image to run
    bool showProgress = true;
};

class CTablionDlg : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDisplayRefreshMs = 40;
    // How long after the start the calculator is switched on if its firmware left it off.
    static constexpr int kStartupWakeMs = 600;

    explicit CTablionDlg(MainWindowOptions options, QWidget* parent = nullptr);
    ~CTablionDlg() override;

    // Prepares the folders and the artwork, binds the plug-in, lays out the window, boots the
    // firmware and shows the window. A missing plug-in is reported and closes the window.
    void Initialise();

    CClientArea& Client() { return *m_client; }
    CKeypadController& Keypad() { return *m_keypad; }
    CCalculatorSession& Session() { return m_session; }
    CCaptureCommand& Captures() { return *m_captures; }
    const CFacePictures& Faces() const { return m_faces; }
    // What went wrong at start-up (empty when nothing did).
    const QString& StartupError() const { return m_startupError; }
    bool DisplayRefreshRunning() const { return m_displayRefresh.isActive(); }

public slots:
    void RefreshDisplays();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenusAndToolBar();
    void ShowProgress();
    void StartMachine();
    void OnKeyClicked(int key);
    void ToggleHistory();
    void ShowError(const QString& text);
    void ShutDown();

    MainWindowOptions m_options;
    CCalculatorSession m_session;
    CKeyGlyphPlugin m_plugin;
    CFacePictures m_faces;
    CClientArea* m_client;
    CKeypadController* m_keypad;
    CCaptureCommand* m_captures;
    QTimer m_displayRefresh;
    QString m_startupError;
    bool m_shutDown = false;
};
