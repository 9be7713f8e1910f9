// A window that receives one drop, as a file manager or an editor would: it writes the
// offered formats, in order, to OUT_DIR/formats.txt and each format's data to OUT_DIR/<n>.data
// (n the format's position), then quits. Used to check a drag of the real program.
//
// Usage: drop_target OUT_DIR   (the window is titled "drop target" and fills 300 x 300 at 900, 100)
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QWidget>

#include <cstdio>

namespace pebblecast {

namespace {

class DropWindow : public QWidget {
public:
    explicit DropWindow(QString folder) : m_folder(std::move(folder)) {
        setAcceptDrops(true);
        setWindowTitle(QStringLiteral("drop target"));
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        const QMimeData* data = event->mimeData();
        QFile list(m_folder + QStringLiteral("/formats.txt"));
        list.open(QIODevice::WriteOnly);
        int n = 0;
        for (const QString& format : data->formats()) {
            list.write(format.toUtf8() + '\n');
            QFile item(m_folder + QStringLiteral("/%1.data").arg(n++));
            item.open(QIODevice::WriteOnly);
            item.write(data->data(format));
        }
        event->acceptProposedAction();
        QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
    }

private:
    QString m_folder;
};

}  // namespace

}  // namespace pebblecast

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drop_target OUT_DIR\n");
        return 2;
    }
    pebblecast::DropWindow window(QString::fromLocal8Bit(argv[1]));
    window.setGeometry(900, 100, 300, 300);
    window.show();
    return app.exec();
}
