/*
 * Draws one calculator key as a button that takes no focus and emits keyDown with its key number
 * on a left press; a double-click counts as another press. The key number also indexes kKeyTable
 * for the accessible caption.
 */
#include "CxSkinButton.h"

#include <QMouseEvent>

#include "KeyTable.h"

CxSkinButton::CxSkinButton(int key, QWidget* parent) : QAbstractButton(parent), m_key(key) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromLatin1(zr480::kKeyTable[size_t(key)].caption));
}

void CxSkinButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit keyDown(m_key);
}

void CxSkinButton::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}
