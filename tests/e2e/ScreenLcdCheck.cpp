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

    const double sx = double(display.width()) / pebblecast::kLargeBaseSize.width;
    const double sy = double(display.height()) / pebblecast::kLargeBaseSize.height;
    int compared = 0, lit = 0, wrong = 0;
    for (int row = 0; row < pebblecast::kLcdCellRows; ++row) {
        for (int column = 0; column < pebblecast::kLcdCellColumns; ++column) {
            const pebblecast::LcdCell& cell = pebblecast::LcdCellAt(row, column);
            if (!cell.present || cell.picture != pebblecast::CellPicture::Dot) continue;
            // The middle of the 3 x 5 dot block, stretched like the display stretches it.
            const QPoint at(display.x() + int((cell.x2 + 1.5) * sx),
                            display.y() + int((cell.y2 + 2.5) * sy));
            const bool shown = qGray(screen.pixel(at)) < 128;
            const bool expected =
                row < rows.size() && column < rows[row].size() && rows[row].at(column) == '#';
            ++compared;
            lit += expected;
            if (shown != expected) {
                ++wrong;
                std::fprintf(stderr, "row %d column %d: screen %s, expected %s\n", row, column,
                             shown ? "dark" : "light", expected ? "dark" : "light");
            }
        }
    }
    std::printf("%d dots compared, %d dark, %d wrong\n", compared, lit, wrong);
    return wrong == 0 && lit > 0 ? 0 : 1;
}
