#pragma once
// An invisible key button lying over one key of the calculator face: the face picture shows
// through. A press sends the key; a double click counts as a second press. It never takes the
// keyboard focus, so no PC key can click it. A lesson replay cues the key it presses next: the
// button then draws a blue frame over the key, a colour apart from the red of the last key.
#include <QAbstractButton>

namespace pebblecast {

class KeyButton : public QAbstractButton {
    Q_OBJECT
public:
    KeyButton(int key, QWidget* parent);
    int Key() const { return m_key; }
    void SetCued(bool cued);
    bool IsCued() const { return m_cued; }

signals:
    void keyDown(int key);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click arrives as a double click: it presses the key again.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_key;
    bool m_cued = false;
};

}  // namespace pebblecast
