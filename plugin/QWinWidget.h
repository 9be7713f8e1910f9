#pragma once

#include <QWidget>

class QWindow;

// An invisible stand-in for a native host window, so that Qt dialogs can be parented to and
// centred over a window that Qt did not create.
class QWinWidget : public QWidget {
    Q_OBJECT

public:
    // `hostWindow` is the native window id, or 0 for none (then the screen stands in for it).
    explicit QWinWidget(WId hostWindow);
    ~QWinWidget() override;

    WId parentWindow() const { return hostWindow_; }

    // Moves the stand-in to the centre of the host window (or of the primary screen).
    void center();
    void showCentered();

private:
    WId hostWindow_;
    QWindow* hostWrapper_ = nullptr;  // owned; Qt's view of the foreign window
};
