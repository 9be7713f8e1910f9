/*
 * Wraps a native window id in a QWindow so that a 1 x 1 transparent, frameless tool widget can sit
 * at that window's centre. Dialogs parented to the widget then open over the host window.
 */
#include "plugin/ForeignWindowStandIn.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace pebblecast {

ForeignWindowStandIn::ForeignWindowStandIn(WId hostWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), hostWindow_(hostWindow) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(1, 1);
    // With id 0 no wrapper is made, and center falls back to the primary screen.
    if (hostWindow_ != 0) hostWrapper_ = QWindow::fromWinId(hostWindow_);
}

ForeignWindowStandIn::~ForeignWindowStandIn() {
    // Frees the wrapper made in the constructor; it is null when there was no host.
    delete hostWrapper_;
}

void ForeignWindowStandIn::center() {
    QRect area;
    if (hostWrapper_) area = hostWrapper_->geometry();
    // An empty host geometry also falls back to the screen's available area.
    if (area.isEmpty() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    // move places the 1 x 1 widget's top-left corner on the centre point.
    move(area.center());
}

void ForeignWindowStandIn::showCentered() {
    center();
    show();
    // Keep dialogs over the host window once the stand-in has a window of its own.
    if (hostWrapper_ && windowHandle()) windowHandle()->setTransientParent(hostWrapper_);
}

}  // namespace pebblecast
