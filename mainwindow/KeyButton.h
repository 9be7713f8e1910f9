#pragma once
// An invisible key button lying over one key of the calculator face: the face picture shows
// through. A press sends the key; a double click counts as a second press. It never takes the
// keyboard focus, so no PC key can click it.
#include <QAbstractButton>

namespace pebblecast {

class KeyButton : public QAbstractButton {
    Q_OBJECT
public:
    KeyButton(int key, QWidget* parent);
    int Key() const { return m_key; }

signals:
    void keyDown(int key);

protected:
    void paintEvent(QPaintEvent*) override {}
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click arrives as a double click: it presses the key again.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_key;
};

}  // namespace pebblecast
