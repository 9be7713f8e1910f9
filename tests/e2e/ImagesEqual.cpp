// Exit status 0 when two image files decode to the same size and the same colour at every
// pixel (alpha aside); otherwise says where they differ. With --inner the outermost rows and
// columns are not compared.
//
// Usage: images_equal [--inner] A B
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool inner = argc == 4 && QByteArray(argv[1]) == "--inner";
    if (argc != 3 && !inner) {
        std::fprintf(stderr, "usage: images_equal [--inner] A B\n");
        return 2;
    }
    argv += inner;
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull()) {
        std::fprintf(stderr, "%s does not decode\n", a.isNull() ? argv[1] : argv[2]);
        return 1;
    }
    if (a.size() != b.size()) {
        std::fprintf(stderr, "%dx%d against %dx%d\n", a.width(), a.height(), b.width(), b.height());
        return 1;
    }
    const int frame = inner ? 1 : 0;
    for (int y = frame; y < a.height() - frame; ++y)
        for (int x = frame; x < a.width() - frame; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                std::fprintf(stderr, "pixel (%d, %d) differs\n", x, y);
                return 1;
            }
    return 0;
}
