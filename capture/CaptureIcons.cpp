/*
 * Draws the copy and zoom icons with QPainter. Drawn makes a transparent 24 by 24 pixmap, lets the
 * given lambda paint on it with antialiasing, and wraps the result in a QIcon.
 */
#include "capture/CaptureIcons.h"

#include <QPainter>
#include <QPixmap>

namespace pebblecast::capture {

namespace {

constexpr int kSize = 24;

template <class Draw>
QIcon Drawn(Draw draw) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // The painter is ended before the pixmap goes into QIcon, so the drawing is complete.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

// Two overlapping sheets.
QIcon CopyIcon() {
    return Drawn([](QPainter& painter) {
        painter.setPen(QPen(QColor(40, 40, 40), 1.5));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(3.5, 3.5, 11, 13));
        painter.setBrush(QColor(220, 232, 250));
        // The second sheet is drawn after the first, so it covers it where they overlap.
        painter.drawRect(QRectF(9.5, 7.5, 11, 13));
    });
}

// A magnifying glass with a plus or a minus.
QIcon ZoomIcon(bool zoomIn) {
    return Drawn([zoomIn](QPainter& painter) {
        painter.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
        // The handle is drawn before the lens, so the lens's filled circle covers the handle's
        // inner end.
        painter.drawLine(QPointF(15, 15), QPointF(21, 21));
        painter.setPen(QPen(QColor(40, 40, 40), 1.8));
        painter.setBrush(QColor(230, 240, 255));
        painter.drawEllipse(QPointF(10, 10), 7, 7);
        painter.setPen(QPen(QColor(20, 20, 120), 2));
        painter.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
        // The vertical bar turns the minus into a plus.
        if (zoomIn) painter.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
    });
}

}  // namespace pebblecast::capture
