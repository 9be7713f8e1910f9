#include "capture/PictureDrag.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

namespace pebblecast {

Qt::DropAction PictureDrag::Run(QMimeData* data, QObject* source) {
    // Qt deletes the drag once the receiver no longer needs its data.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    PictureDrag watcher(&QDrag::cancel);
    // The platform's drag watches the application's events from inside its own loop; ours is
    // installed once that loop runs, so that it sees the events first.
    QTimer::singleShot(0, &watcher, [&watcher] { qApp->installEventFilter(&watcher); });
    return drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

PictureDrag::PictureDrag(std::function<void()> cancel, QObject* parent)
    : QObject(parent), m_cancel(std::move(cancel)) {}

bool PictureDrag::eventFilter(QObject*, QEvent* event) {
    const bool escape = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    const bool rightButton = event->type() == QEvent::MouseButtonPress &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    if (!escape && !rightButton) return false;
    qApp->removeEventFilter(this);
    m_cancel();
    return true;
}

}  // namespace pebblecast
