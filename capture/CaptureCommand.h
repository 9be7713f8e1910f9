#pragma once
// The main window's side of screen captures: the "Capturer un écran" command, which creates the
// capture window on first use, places it beside the main window and adds the LCD's picture to
// it; and the question at exit about captures not saved yet.
#include <QObject>
#include <QPoint>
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
    // Where a visible capture window waits while a message box of the main window is shown.
    static constexpr QPoint kAsidePosition{10000, 10000};

    // Captures lcd's picture; the new window's bottom is level with history's; the help page
    // is looked for under startupFolder.
    CaptureCommand(QWidget& mainWindow, LcdView& lcd, QWidget& history, QString startupFolder,
                   QObject* parent = nullptr);
    ~CaptureCommand() override;

    // Shows the capture window (creating it the first time) and adds the LCD's picture as a
    // new capture; with the window full, says so instead.
    void Capture();
    // Before the main window closes: when captures are not saved yet, asks whether to save
    // them. False when the close is to be abandoned (cancelled, or saving did not complete).
    bool ConfirmExit();
    // Runs showBox, a modal box of the main window, with a visible capture window moved off
    // the screen so that it cannot hide the box; then puts it back.
    void WithWindowAside(const std::function<void()>& showBox);

    CaptureWindow* Window() const { return m_window.get(); }

private:
    void CreateWindow();

    QWidget& m_mainWindow;
    LcdView& m_lcd;
    QWidget& m_history;
    QString m_startupFolder;
    std::unique_ptr<CaptureWindow> m_window;
};

}  // namespace pebblecast
