#include "mainwindow/KeyButton.h"

#include <QMouseEvent>

#include "core/KeyTable.h"

namespace pebblecast {

KeyButton::KeyButton(int key, QWidget* parent) : QAbstractButton(parent), m_key(key) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromLatin1(zr480::kKeyTable[size_t(key)].caption));
}

void KeyButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit keyDown(m_key);
}

void KeyButton::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

}  // namespace pebblecast
