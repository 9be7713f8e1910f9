/*
 * Lays one invisible button over each key of the calculator face. Uncued, it paints nothing, so
 * the face picture shows through; cued, it paints a rounded blue frame. A left press sends keyDown
 * with the button's key index, and the second press of a double click sends it again.
 */
#include "mainwindow/KeyButton.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/KeyTable.h"

namespace pebblecast {

KeyButton::KeyButton(int key, QWidget* parent) : QAbstractButton(parent), m_key(key) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The key indexes zr480::kKeyTable with no range check, so it must be a valid key index; the
    // table's caption becomes the accessible name.
    setAccessibleName(QString::fromLatin1(zr480::kKeyTable[size_t(key)].caption));
}

void KeyButton::SetCued(bool cued) {
    // An unchanged cue returns before update(), so setting the same state again costs no repaint.
    if (cued == m_cued) return;
    m_cued = cued;
    update();
}

void KeyButton::paintEvent(QPaintEvent*) {
    // An uncued button draws nothing at all, which leaves the face picture under it visible.
    if (!m_cued) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0x1e, 0x6f, 0xe8);
    // The pen grows with the button's height but is never thinner than 2 px: a 35 px high button
    // gets a 3.5 px pen, and a 15 px one gets 2 px.
    const qreal pen = std::max(2.0, height() / 10.0);
    painter.setPen(QPen(blue, pen));
    painter.setBrush(QColor(blue.red(), blue.green(), blue.blue(), 60));
    // The stroke is centred on the rectangle's edge, so shrinking the rectangle by half the pen
    // keeps the whole frame inside the widget; the corner radius equals the pen width.
    const qreal inset = pen / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), pen, pen);
}

void KeyButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    // The base class sees every press first, so the button's pressed state stays right; only the
    // left button sends the key.
    if (event->button() == Qt::LeftButton) emit keyDown(m_key);
}

void KeyButton::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

}  // namespace pebblecast
