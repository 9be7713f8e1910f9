#pragma once
// The main window's side of screen captures: the "Capturer un écran" command, which creates the
// capture window on first use, places it beside the main window and adds the LCD's picture to
// it; and the question at exit about captures not saved yet.
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace pebblecast {

class LcdView;
class CaptureWindow;

class CaptureCommand : public QObject {
    Q_OBJECT
public:
    // Captures lcd's picture; the capture window is placed beside mainWindow, its bottom level
    // with history's, over as little as possible of what displayOnScreen gives (the large
    // display's rectangle on the screen); the help page is looked for under startupFolder.
    CaptureCommand(QWidget& mainWindow, LcdView& lcd, QWidget& history,
                   std::function<QRect()> displayOnScreen, QString startupFolder,
                   QObject* parent = nullptr);
    ~CaptureCommand() override;

    // Shows the capture window (creating it the first time, and placing it beside the main
    // window whenever it was hidden) and adds the LCD's picture as a new capture; with the
    // window full, says so instead.
    void Capture();
    // Before the main window closes: when captures are not saved yet, asks whether to save
    // them. False when the close is to be abandoned (cancelled, or saving did not complete).
    bool ConfirmExit();
    // Runs showBox, a modal box of the main window, with a visible capture window hidden so
    // that it cannot hide the box; then shows it again where it was.
    void WithWindowAside(const std::function<void()>& showBox);

    CaptureWindow* Window() const { return m_window.get(); }

private:
    void CreateWindow();
    // Moves the hidden window beside the main window (see PlaceBeside) and shows it.
    void ShowBesideMainWindow();

    QWidget& m_mainWindow;
    LcdView& m_lcd;
    QWidget& m_history;
    std::function<QRect()> m_displayOnScreen;
    QString m_startupFolder;
    std::unique_ptr<CaptureWindow> m_window;
};

}  // namespace pebblecast
