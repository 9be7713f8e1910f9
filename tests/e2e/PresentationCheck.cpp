// Reads the presentation of a running pebblecast from the X screen, where it fills the whole
// screen, or says where one of its face keys is.
//
// Usage: presentation_check key CAPTION CHOICES
//        presentation_check lcd LCD_TEXT CHOICES
// CHOICES is one word per choice of the Affichage menu: "face" or "alone", "strip" or
// "nostrip", "apart" or "touching" (the dots).
//
// "key" prints the screen position of the key's middle. "lcd" compares the large display's
// dots with the panel text `zr480 run --lcd` printed, checks that every dark dot has the size
// the dot grid gives it (with the dots apart, where each dot stands alone), and prints the size
// of each character on the display's two lines. Exit status 0 when everything matches.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <map>

#include "core/KeyTable.h"
#include "display/LcdCellTable.h"
#include "display/LcdDotGrid.h"
#include "mainwindow/PresentationLayout.h"
#include "mainwindow/PresentationView.h"
#include "resources/keypad/KeypadLayout.h"
#include "tests/e2e/ScreenDots.h"

namespace pebblecast {

namespace {

struct Options {
    presentation::Choices choices;
    bool apart = false;
};

// How many dark pixels run from (x, y) in the direction (dx, dy), (x, y) included.
int DarkRun(const QImage& screen, int x, int y, int dx, int dy) {
    int length = 0;
    while (IsDarkOnScreen(screen, x + length * dx, y + length * dy)) ++length;
    return length;
}

// The presentation as the program lays it out on the whole screen.
presentation::Layout LayoutOnScreen(const Options& options) {
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    return presentation::PlaceOnScreen(size.width(), size.height(), options.choices,
                                       {keypad_layout::kFaceWidth, keypad_layout::kFaceHeight});
}

// The two lines of characters: the entry under the indicators and the result under it.
struct TextLine {
    const char* name;
    int firstRow, lastRow;
};
constexpr TextLine kLines[] = {{"top line", 1, 8}, {"result line", 9, 16}};

// The dark pixels' box over the five dot columns of character `cell` on `line`.
QRect CharacterBox(const QImage& screen, const LcdDotGrid& grid, QPoint origin, int cell,
                   const TextLine& line) {
    const LcdPixelRect first = grid.DotRect(line.firstRow, 6 * cell + 1, false);
    const LcdPixelRect last = grid.DotRect(line.lastRow, 6 * cell + 5, false);
    QRect box;
    for (int y = first.y; y < last.y + last.height; ++y)
        for (int x = first.x; x < last.x + last.width; ++x)
            if (IsDarkOnScreen(screen, origin.x() + x, origin.y() + y)) box |= QRect(x, y, 1, 1);
    return box;
}

int CheckLcd(const QList<QByteArray>& rows, const Options& options) {
    QScreen& screenInfo = *QGuiApplication::primaryScreen();
    const QSize size = screenInfo.geometry().size();
    const presentation::Layout layout = LayoutOnScreen(options);
    const QImage screen = screenInfo.grabWindow(0).toImage();
    const QPoint origin(layout.display.x, layout.display.y);
    const LcdDotGrid grid(LcdSizeIndex::Large, layout.displayScale, layout.displayScale);
    std::printf("screen %dx%d: display at %d,%d, %dx%d, %d pixels per dot\n", size.width(),
                size.height(), origin.x(), origin.y(), layout.display.width, layout.display.height,
                layout.dotPitch);

    // With the dots apart, each dark dot stands alone: its dark run across and down through
    // its middle is its whole size.
    std::map<std::pair<int, int>, int> dotSizes;  // width, height -> how many dark dots
    int wrongSizes = 0;
    const DotComparison dots = CompareDots(
        screen, origin, grid, options.apart, rows, [&](int row, int column, QPoint middle) {
            if (!options.apart) return;
            const int x = middle.x(), y = middle.y();
            const int width = DarkRun(screen, x, y, 1, 0) + DarkRun(screen, x, y, -1, 0) - 1;
            const int height = DarkRun(screen, x, y, 0, 1) + DarkRun(screen, x, y, 0, -1) - 1;
            ++dotSizes[{width, height}];
            const LcdPixelRect dot = grid.DotRect(row, column, true);
            if (width != dot.width || height != dot.height) {
                ++wrongSizes;
                std::fprintf(stderr, "row %d column %d: dot %dx%d, expected %dx%d\n", row, column,
                             width, height, dot.width, dot.height);
            }
        });
    for (const auto& [dotSize, count] : dotSizes)
        std::printf("%d dark dots of %dx%d pixels\n", count, dotSize.first, dotSize.second);
    for (const TextLine& line : kLines) {
        for (int cell = 0; cell < kLcdCellColumns / 6; ++cell) {
            const QRect box = CharacterBox(screen, grid, origin, cell, line);
            if (!box.isEmpty())
                std::printf("%s, character %d: %dx%d pixels\n", line.name, cell + 1, box.width(),
                            box.height());
        }
    }
    return dots.wrong == 0 && wrongSizes == 0 && dots.lit > 0 ? 0 : 1;
}

int PrintKey(const char* caption, const Options& options) {
    const int key = zr480::FindKeyByCaption(caption);
    if (key < 0) {
        std::fprintf(stderr, "no key %s\n", caption);
        return 2;
    }
    const presentation::Layout layout = LayoutOnScreen(options);
    const QPoint middle = PresentationKeyRect(layout, key).center();
    std::printf("%d %d\n", middle.x(), middle.y());
    return 0;
}

// The words after the first two arguments; false at a word it does not know.
bool ReadChoices(int count, char** words, Options& options) {
    for (int i = 0; i < count; ++i) {
        const QByteArray word(words[i]);
        if (word == "face" || word == "alone")
            options.choices.withFace = word == "face";
        else if (word == "strip" || word == "nostrip")
            options.choices.keyStrip = word == "strip";
        else if (word == "apart" || word == "touching")
            options.apart = word == "apart";
        else
            return false;
    }
    return true;
}

}  // namespace

}  // namespace pebblecast

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    pebblecast::Options options;
    const bool known = argc >= 3 && (!std::strcmp(argv[1], "key") || !std::strcmp(argv[1], "lcd"));
    if (!known || !pebblecast::ReadChoices(argc - 3, argv + 3, options)) {
        std::fprintf(stderr,
                     "usage: presentation_check key CAPTION|lcd LCD_TEXT "
                     "[face|alone] [strip|nostrip] [apart|touching]\n");
        return 2;
    }
    if (!std::strcmp(argv[1], "key")) return pebblecast::PrintKey(argv[2], options);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    return pebblecast::CheckLcd(file.readAll().split('\n'), options);
}
