#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pebblecast {

// Runs `act` on the modal window that the code under test opens next, once the modal event loop
// has started. The window is looked up again on every try, so the action runs on the box that
// is actually showing.
inline void WhenModalShows(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

}  // namespace pebblecast
