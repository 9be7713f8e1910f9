// Reads the large display of a running pebblecast from the X screen and compares its dots with
// the panel text `zr480 run --lcd` printed for the same keys.
//
// Usage: screen_lcd_check LCD_TEXT CLIENT_X CLIENT_Y
// where (CLIENT_X, CLIENT_Y) is the screen position of the main window's client area, at its
// first size (the face at scale 1). Exit status 0 when every dot matches.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

#include "display/LcdCellTable.h"
#include "mainwindow/MainLayout.h"
#include "tests/e2e/ScreenDots.h"

namespace pebblecast {

namespace {

// Where the window puts the large display at its first layout, in client coordinates.
QRect LargeDisplayAtFirstLayout() {
    using namespace main_layout;
    const QSize client(std::max(FirstClientSize().width(), kMinimumWindowSize.width()),
                       FirstClientSize().height());
    const Panel panel = PlacePanel(client, 1.0, FirstSeparatorTop(client.height()), {}, {});
    const pebblecast::LcdSize size =
        pebblecast::FitToArea(pebblecast::kLargeBaseSize, panel.largeDisplayRoom.width(),
                              panel.largeDisplayRoom.height(), panel.largeDisplayZoom);
    return PlaceLargeDisplay(panel, QSize(size.width, size.height));
}

}  // namespace

}  // namespace pebblecast

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: screen_lcd_check LCD_TEXT CLIENT_X CLIENT_Y\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QList<QByteArray> rows = file.readAll().split('\n');
    const QPoint client(std::atoi(argv[2]), std::atoi(argv[3]));
    const QRect display = pebblecast::LargeDisplayAtFirstLayout().translated(client);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();

    // The display draws its dots on the grid of its size.
    const pebblecast::LcdDotGrid grid(pebblecast::LcdSizeIndex::Large,
                                      double(display.width()) / pebblecast::kLargeBaseSize.width,
                                      double(display.height()) / pebblecast::kLargeBaseSize.height);
    const pebblecast::DotComparison dots =
        pebblecast::CompareDots(screen, display.topLeft(), grid, false, rows);
    return dots.wrong == 0 && dots.lit > 0 ? 0 : 1;
}
