#pragma once

#include <QWidget>

class QWindow;

namespace pebblecast {

// An invisible stand-in for a native host window, so that Qt dialogs can be parented to and
// centred over a window that Qt did not create.
class ForeignWindowStandIn : public QWidget {
    Q_OBJECT

public:
    // `hostWindow` is the native window id, or 0 for none (then the screen stands in for it).
    explicit ForeignWindowStandIn(WId hostWindow);
    ~ForeignWindowStandIn() override;

    WId parentWindow() const { return hostWindow_; }

    // Moves the stand-in to the centre of the host window (or of the primary screen).
    void center();
    void showCentered();

private:
    WId hostWindow_;
    QWindow* hostWrapper_ = nullptr;  // owned; Qt's view of the foreign window
};

}  // namespace pebblecast
