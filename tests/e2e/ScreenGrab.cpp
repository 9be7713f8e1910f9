// Saves a rectangle of the X screen as a PNG file, for comparing what two runs of the program
// showed at the same place.
//
// Usage: screen_grab X Y WIDTH HEIGHT OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: screen_grab X Y WIDTH HEIGHT OUT.png\n");
        return 2;
    }
    const QPixmap grab = QGuiApplication::primaryScreen()->grabWindow(
        0, std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    return grab.toImage().save(QString::fromLocal8Bit(argv[5])) ? 0 : 1;
}
