#pragma once
// The drag source of every picture drag: runs the platform's drag of some MIME data with copy,
// move and link allowed, and cancels it without a drop when Escape is pressed or the right
// mouse button goes down. Releasing the left button drops where the drag can drop.
#include <QObject>

#include <functional>

class QMimeData;

namespace pebblecast {

class PictureDrag : public QObject {
    Q_OBJECT
public:
    // Takes `data` over; `source` is the widget the drag starts from.
    static Qt::DropAction Run(QMimeData* data, QObject* source);

    // `cancel` ends the drag under way.
    explicit PictureDrag(std::function<void()> cancel, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_cancel;
};

}  // namespace pebblecast
