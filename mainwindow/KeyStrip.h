#pragma once
// The strip of the presentation that shows the last keys pressed, as the key-press history
// has them (the same pictures, a run of one direction key with its count), enlarged to the
// strip's height so that the class can read them, newest on the right.
#include <QWidget>

class QPainter;

namespace pebblecast {

class HistoryView;

// Draws the strip of `history`'s last keys on `painter` in a strip of `size`, as the widget
// shows it; the animated recording draws it under the LCD the same way.
void DrawKeyStrip(QPainter& painter, const HistoryView& history, QSize size);

class KeyStrip : public QWidget {
    Q_OBJECT
public:
    KeyStrip(const HistoryView& history, QWidget* parent);

    // The entries of the history the strip shows now, first to last.
    int FirstShown() const;
    int CountShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const HistoryView& m_history;
};

}  // namespace pebblecast
