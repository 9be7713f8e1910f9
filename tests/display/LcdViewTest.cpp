// The LCD window on the offscreen platform: what it draws for given LCD contents, its sizes,
// when it repaints, and where its mouse events go.
#define QTEST_QPA_MOUSE_HANDLING  // mouse events through the window system, as a user makes them
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "core/LcdFrame.h"
#include "display/LcdCellPictures.h"
#include "display/LcdDotGrid.h"
#include "display/LcdView.h"

namespace pebblecast {
namespace {

// Colours as GetPixels returns them: red in the low byte, blue in bits 16 to 23, and no alpha.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// Packs an image into that same word layout, row by row, so that it can be compared directly with
// GetPixels.
std::vector<uint32_t> Words(const QImage& image) {
    std::vector<uint32_t> words;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            words.push_back(uint32_t(qBlue(pixel)) << 16 | qGreen(pixel) << 8 | qRed(pixel));
        }
    }
    return words;
}

// The inverse of Words: it unpacks red from the low byte and blue from bits 16 to 23 into an
// opaque RGB32 image.
QImage ToImage(const std::vector<uint32_t>& words, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const uint32_t w = words[size_t(y) * size.width() + x];
            image.setPixel(x, y, qRgb(w & 0xFF, (w >> 8) & 0xFF, w >> 16));
        }
    }
    return image;
}

// What a display must show with these cells lit: its blank picture with their pictures over it.
std::vector<uint32_t> Expected(LcdSizeIndex sizeIndex,
                               std::initializer_list<std::pair<int, int>> lit) {
    // Starts from the blank view's own pixels and paints each lit cell's picture at its face
    // origin (x1, y1) or large origin (x2, y2). The result is returned as words, ready for
    // comparison with GetPixels(false).
    const LcdCellPictures& pictures = LcdCellPictures::Get();
    const LcdView blank(sizeIndex);
    QImage image = ToImage(blank.GetPixels(false), blank.GetBaseSize());
    QPainter painter(&image);
    for (auto [row, column] : lit) {
        const LcdCell& cell = LcdCellAt(row, column);
        const QPoint at =
            sizeIndex == LcdSizeIndex::Face ? QPoint(cell.x1, cell.y1) : QPoint(cell.x2, cell.y2);
        painter.drawImage(at, pictures.Picture(cell.picture, sizeIndex));
    }
    painter.end();
    return Words(image);
}

// Every other dot of every other row, starting at `firstRow` (1 or 2) and, in each character
// cell, at dot `firstDot` (0 or 1): no two of them touch, and the four choices cover every dot.
zr480::LcdFrame SpacedDots(int firstRow, int firstDot) {
    // Columns divisible by 6 are skipped. (column - 1) % 6 is the dot's place within its character
    // cell. Its parity picks places 0, 2 and 4 for firstDot 0 (columns 1, 3, 5, 7, …) or places 1
    // and 3 for firstDot 1 (columns 2, 4, 8, …). Rows advance by two, so no two lit dots are
    // neighbours.
    zr480::LcdFrame frame;
    for (int row = firstRow; row < kLcdCellRows; row += 2) {
        for (int column = 1; column < kLcdCellColumns; ++column) {
            if (column % 6 == 0 || (column - 1) % 6 % 2 != firstDot) continue;
            frame.pages[row / 8][column] |= uint8_t(1 << (row % 8));
        }
    }
    return frame;
}

// The bounding boxes of the 4-connected groups of `ink` pixels, and whether each is solid.
struct Blob {
    // The smallest rectangle holding every pixel of the group.
    QRect box;
    // True when the group's pixel count equals the box's area, that is, when the group is a filled
    // rectangle.
    bool solid = false;
};
// Scans the image in row order and flood-fills each unseen ink pixel with an explicit stack,
// joining only horizontal and vertical neighbours. Diagonally touching pixels therefore count as
// separate blobs.
std::vector<Blob> InkBlobs(const QImage& image, QRgb ink) {
    std::vector<Blob> blobs;
    std::vector<bool> seen(size_t(image.width()) * image.height());
    const auto isInk = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               image.pixel(x, y) == ink;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isInk(x, y) || seen[size_t(y) * image.width() + x]) continue;
            QRect box(x, y, 1, 1);
            int count = 0;
            std::vector<QPoint> stack{{x, y}};
            // Pixels are marked when pushed, not when popped, so no pixel enters the stack twice
            // and count is exact.
            seen[size_t(y) * image.width() + x] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++count;
                box |= QRect(p, QSize(1, 1));
                for (QPoint n :
                     {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (!isInk(n.x(), n.y()) || seen[size_t(n.y()) * image.width() + n.x()])
                        continue;
                    seen[size_t(n.y()) * image.width() + n.x()] = true;
                    stack.push_back(n);
                }
            }
            // For example, an L of three pixels has a 2 × 2 box; 3 ≠ 4, so the blob is not solid.
            blobs.push_back({box, count == box.width() * box.height()});
        }
    }
    return blobs;
}

// Sets one whole page byte, whose bit b is row page * 8 + b. FrameWith(0, 1, 0x80) therefore
// lights row 7 of column 1.
zr480::LcdFrame FrameWith(int page, int column, uint8_t bits) {
    zr480::LcdFrame frame;
    frame.pages[page][column] = bits;
    return frame;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Returning false lets every event go on to the widget, so counting does not change what it
    // paints.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A parent that takes every mouse event and notes its type and position.
class MouseRecorder : public QWidget {
public:
    // Events in the order they arrived, each with its position in this widget's own coordinates.
    std::vector<std::pair<QEvent::Type, QPoint>> events;

protected:
    void mousePressEvent(QMouseEvent* event) override { Note(event); }
    void mouseMoveEvent(QMouseEvent* event) override { Note(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Note(event); }

private:
    void Note(QMouseEvent* event) { events.emplace_back(event->type(), event->pos()); }
};

}  // namespace

class LcdViewTest : public QObject {
    Q_OBJECT

private slots:
    void blankLcdShowsOnlyTheBackground() {
        LcdView face(LcdSizeIndex::Face);
        face.ApplyFrame(zr480::LcdFrame{});
        // The face display has no frame, so a blank LCD is white at all 220 × 76 pixels.
        QVERIFY(face.GetPixels(false) == std::vector<uint32_t>(220 * 76, kWhite));
        // The large display: white inside a dark frame with rounded corners, white outside them.
        LcdView large(LcdSizeIndex::Large);
        large.ApplyFrame(zr480::LcdFrame{});
        const QImage image = ToImage(large.GetPixels(false), large.GetBaseSize());
        for (QPoint outside : {QPoint(0, 0), QPoint(358, 0), QPoint(0, 127), QPoint(358, 127)})
            QCOMPARE(image.pixel(outside), qRgb(255, 255, 255));
        for (QPoint frame : {QPoint(179, 1), QPoint(179, 126), QPoint(1, 64), QPoint(357, 64)})
            QVERIFY(qGray(image.pixel(frame)) < 80);
        // Counts non-white pixels inside the frame. Pixels near the rounded corners, within 10
        // pixels of both a horizontal and a vertical edge, are left out because the curve may
        // reach there.
        int dark = 0;
        for (int y = 4; y < 124; ++y)
            for (int x = 4; x < 355; ++x)
                if ((x >= 10 && x < 349) || (y >= 10 && y < 118))
                    dark += image.pixel(x, y) != qRgb(255, 255, 255);
        QCOMPARE(dark, 0);
    }

    void firstBitOfThePanelLightsTheLeftArrowOnly() {
        for (LcdSizeIndex sizeIndex : {LcdSizeIndex::Face, LcdSizeIndex::Large}) {
            LcdView lcd(sizeIndex);
            // Bit 0 of page 0, column 0, is row 0 of column 0. Its cell alone must appear over the
            // blank picture.
            lcd.ApplyFrame(FrameWith(0, 0, 0x01));
            QVERIFY(lcd.GetPixels(false) == Expected(sizeIndex, {{0, 0}}));
            // Row 1 of column 0 is not drawn at all.
            lcd.ApplyFrame(FrameWith(0, 0, 0x03));
            QVERIFY(lcd.GetPixels(false) == Expected(sizeIndex, {{0, 0}}));
        }
    }

    void dotIsDrawnAtItsPlaceInBothSizes() {
        struct Case {
            LcdSizeIndex sizeIndex;
            QRect dot;
        };
        for (Case c : {Case{LcdSizeIndex::Face, QRect(20, 34, 2, 3)},
                       Case{LcdSizeIndex::Large, QRect(31, 55, 3, 5)}}) {
            LcdView lcd(c.sizeIndex);
            // The row-7 dot of column 1 is at (20, 34), 2 × 3, on the face display and at (31,
            // 55), 3 × 5, on the large one.
            lcd.ApplyFrame(FrameWith(0, 1, 0x80));  // row 7, column 1
            const auto pixels = lcd.GetPixels(false);
            const int width = lcd.GetBaseSize().width();
            // One pixel round the dot must stay white, so the dot is neither larger nor shifted.
            const QRect around = c.dot.adjusted(-1, -1, 1, 1);
            for (int y = around.top(); y <= around.bottom(); ++y) {
                for (int x = around.left(); x <= around.right(); ++x)
                    QCOMPARE(pixels[y * width + x], c.dot.contains(x, y) ? kBlack : kWhite);
            }
        }
    }

    void everyPictureHasItsSizeInBothDisplays() {
        using enum CellPicture;
        // Each picture with its size on the face display, then on the large one.
        const std::tuple<CellPicture, QSize, QSize> sizes[] = {
            {Dot, {2, 3}, {3, 5}},
            {SeparatorSquare, {3, 3}, {5, 5}},
            {CommaTail, {3, 3}, {5, 3}},
            {MinusBar, {7, 3}, {13, 5}},
            {LeftArrow, {7, 5}, {13, 9}},
            {Diamond, {11, 11}, {18, 18}},
            {LetterN, {5, 6}, {7, 9}},
            {LetterD, {5, 6}, {8, 9}},
            {QPlus, {11, 6}, {17, 9}},
            {LetterM, {7, 6}, {10, 9}},
            {Op, {12, 8}, {18, 12}},
            {Fix, {11, 6}, {19, 9}},
            {SmallE, {4, 5}, {6, 7}},
            {NOverD, {6, 13}, {8, 18}},
            {SmallRightArrow, {6, 5}, {9, 7}},
            {SmallNOverSmallD, {6, 12}, {8, 17}},
            {RightArrow, {7, 5}, {13, 9}},
            {UpArrow, {5, 7}, {9, 13}},
            {DownArrow, {5, 7}, {9, 13}},
            {QuotientRemainderBar, {168, 8}, {272, 8}},
        };
        const LcdCellPictures& pictures = LcdCellPictures::Get();
        for (auto [picture, face, large] : sizes) {
            QCOMPARE(pictures.Picture(picture, LcdSizeIndex::Face).size(), face);
            QCOMPARE(pictures.Picture(picture, LcdSizeIndex::Large).size(), large);
        }
    }

    void everyCellPictureLiesInsideItsDisplay() {
        for (LcdSizeIndex sizeIndex : {LcdSizeIndex::Face, LcdSizeIndex::Large}) {
            const QRect picture(QPoint(0, 0), LcdView(sizeIndex).GetBaseSize());
            for (int index = 0; index < kLcdCellCount; ++index) {
                const LcdCell& cell = LcdCells()[index];
                // Cells that are not present have no picture and are never drawn.
                if (!cell.present) continue;
                const QPoint at = sizeIndex == LcdSizeIndex::Face ? QPoint(cell.x1, cell.y1)
                                                                  : QPoint(cell.x2, cell.y2);
                const QRect drawn(at,
                                  LcdCellPictures::Get().Picture(cell.picture, sizeIndex).size());
                QVERIFY2(picture.contains(drawn), qPrintable(QString("cell %1").arg(index)));
            }
        }
    }

    void sizesStartAtTheBaseSizeAndNeedBothSidesPositive() {
        LcdView face(LcdSizeIndex::Face);
        QCOMPARE(face.GetBaseSize(), QSize(220, 76));
        QCOMPARE(face.GetDisplaySize(), QSize(220, 76));
        LcdView lcd(LcdSizeIndex::Face);
        // Switching the size index moves both the base size and the display size to the large
        // display's 359 × 128.
        lcd.SetSizeIndex(LcdSizeIndex::Large);
        QCOMPARE(lcd.GetBaseSize(), QSize(359, 128));
        QCOMPARE(lcd.GetDisplaySize(), QSize(359, 128));
        // A zero or negative side is rejected and the display size stays as it was.
        for (QSize rejected : {QSize(0, 50), QSize(50, 0), QSize(-5, 50)}) {
            lcd.SetDisplaySize(rejected.width(), rejected.height());
            QCOMPARE(lcd.GetDisplaySize(), QSize(359, 128));
        }
        // The area's 100-pixel height limits the size: 359 × 100 / 128 is about 280.5, giving 280
        // × 100, while the base size is unchanged.
        lcd.FitToArea(500, 100, 2.0);
        QCOMPARE(lcd.GetDisplaySize(), QSize(280, 100));
        QCOMPARE(lcd.GetBaseSize(), QSize(359, 128));
    }

    void clearBorderBlackensTheOutermostPixels() {
        for (LcdSizeIndex sizeIndex : {LcdSizeIndex::Face, LcdSizeIndex::Large}) {
            LcdView lcd(sizeIndex);
            // At 500 × 200 the scaled picture differs in size from the base picture, so both paths
            // are checked.
            lcd.SetDisplaySize(500, 200);
            for (bool scaled : {false, true}) {
                const QSize size = scaled ? lcd.GetDisplaySize() : lcd.GetBaseSize();
                const auto pixels = [&lcd, scaled](bool clearBorder) {
                    // GetScaledPixels returns a Result; at this size it succeeds, so it is
                    // dereferenced.
                    return scaled ? *lcd.GetScaledPixels(clearBorder) : lcd.GetPixels(clearBorder);
                };
                const auto plain = pixels(false);
                const auto cleared = pixels(true);
                QCOMPARE(cleared.size(), size_t(size.width() * size.height()));
                for (int y = 0; y < size.height(); ++y) {
                    for (int x = 0; x < size.width(); ++x) {
                        const bool border =
                            x == 0 || y == 0 || x == size.width() - 1 || y == size.height() - 1;
                        const size_t i = size_t(y) * size.width() + x;
                        // Cleared border pixels are 0, and every inner pixel matches the plain
                        // picture.
                        QCOMPARE(cleared[i], border ? 0u : plain[i]);
                    }
                }
            }
        }
    }

    void stretchingRepeatsPixelsWithoutBlending() {
        LcdView lcd(LcdSizeIndex::Face);
        lcd.ApplyFrame(FrameWith(0, 1, 0x80));  // the dot at (20, 34), 2 x 3
        // Exactly twice the face's 220 × 76, so the dot at (20, 34), 2 × 3, must become (40, 68),
        // 4 × 6.
        lcd.SetDisplaySize(440, 152);
        const auto pixels = *lcd.GetScaledPixels(false);
        QCOMPARE(pixels.size(), size_t(440 * 152));
        for (int y = 66; y < 76; ++y) {
            for (int x = 38; x < 46; ++x)
                QCOMPARE(pixels[y * 440 + x], QRect(40, 68, 4, 6).contains(x, y) ? kBlack : kWhite);
        }
    }

    // Every dot of the drawn picture has one width and one height, in both looks: at the large
    // display's zooms in the window, at the face display's scales, and at whole pixels per dot
    // as the presentation draws it.
    void everyDotIsDrawnTheSameSizeAtEveryScale() {
        struct Case {
            LcdSizeIndex sizeIndex;
            double zoom;   // the large display's zoom in the window, or
            double scale;  // an exact scale
        };
        const Case cases[] = {
            {LcdSizeIndex::Large, 1.0, 0},      {LcdSizeIndex::Large, 1.35, 0},
            {LcdSizeIndex::Large, 2.7, 0},      {LcdSizeIndex::Large, 0, 18 / 5.0},
            {LcdSizeIndex::Large, 0, 25 / 5.0}, {LcdSizeIndex::Face, 0, 0.835},
            {LcdSizeIndex::Face, 0, 1.5},
        };
        for (const Case& c : cases) {
            LcdView lcd(c.sizeIndex);
            // A positive zoom is fitted into a 5000 × 5000 area. Otherwise the large display takes
            // the scale directly, and the face display gets the scaled base size rounded: 0.835
            // gives 184 × 63.
            if (c.zoom > 0)
                lcd.FitToArea(5000, 5000, c.zoom);
            else if (c.sizeIndex == LcdSizeIndex::Large)
                lcd.SetDisplayScale(c.scale);
            else
                lcd.SetDisplaySize(int(220 * c.scale + 0.5), int(76 * c.scale + 0.5));
            for (bool separated : {false, true}) {
                // High contrast makes dots pure black, so InkBlobs can find them by that exact
                // colour.
                lcd.SetLook({.separatedDots = separated, .highContrast = true});
                QSize dotSize;
                int dots = 0;
                for (int pattern = 0; pattern < 4; ++pattern) {
                    // Patterns 0 to 3 give first rows 1, 1, 2, 2 and first dots 0, 1, 0, 1.
                    const zr480::LcdFrame frame = SpacedDots(1 + pattern / 2, pattern % 2);
                    lcd.ApplyFrame(frame);
                    QImage image(lcd.GetDisplaySize(), QImage::Format_RGB32);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    lcd.Paint(painter, QPoint(0, 0));
                    painter.end();
                    // The lit dots never touch, so each blob is one dot. One dot merging with
                    // another would show as a blob that is not solid or has the wrong size.
                    const std::vector<Blob> blobs = InkBlobs(image, qRgb(0, 0, 0));
                    for (const Blob& blob : blobs) {
                        const QString where = QStringLiteral("zoom %1 scale %2 at %3,%4")
                                                  .arg(c.zoom)
                                                  .arg(c.scale)
                                                  .arg(blob.box.x())
                                                  .arg(blob.box.y());
                        QVERIFY2(blob.solid, qPrintable(where));
                        // The first blob of this look sets the size that every later blob, across
                        // all four patterns, must match.
                        if (dotSize.isEmpty()) dotSize = blob.box.size();
                        QVERIFY2(blob.box.size() == dotSize, qPrintable(where));
                    }
                    dots += int(blobs.size());
                }
                // Blobs are summed over the four patterns, so a dot lost or split at this scale
                // changes the total.
                QCOMPARE(dots, 17 * 55);
            }
        }
    }

    void pictureTooLargeToAllocateGivesNoPixels() {
        LcdView lcd(LcdSizeIndex::Large);
        // A 2^20 × 2^20 picture is too large, so the scaled pixels come back as an error rather
        // than a vector.
        lcd.SetDisplaySize(1 << 20, 1 << 20);
        const Result<std::vector<uint32_t>> pixels = lcd.GetScaledPixels(false);
        QVERIFY(!pixels);
        QCOMPARE(
            QString::fromStdString(pixels.Message()),
            QStringLiteral("L'image de l'écran est trop grande pour être faite à cette taille."));
    }

    void repaintsOnlyWhenSomethingVisibleChanged() {
        LcdView lcd(LcdSizeIndex::Large);
        lcd.resize(lcd.GetBaseSize());
        lcd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcd));
        // Flushes any paint that showing the window scheduled, so the counter starts from nothing
        // pending.
        lcd.repaint();  // whatever showing it scheduled is done now
        PaintCounter paints(&lcd);
        auto refresh = [&lcd](const zr480::LcdFrame& frame) {
            lcd.ApplyFrame(frame);
            lcd.InvalidateIfDirty();
        };

        refresh(FrameWith(0, 0, 0x01));
        // QTRY_COMPARE waits for the event loop to deliver the repaint.
        QTRY_COMPARE(paints.count, 1);
        refresh(FrameWith(0, 0, 0x01));
        // Repeating the same frame, or adding only row 1 of column 0, which has no cell, must not
        // mark the view dirty.
        refresh(FrameWith(0, 0, 0x03));  // the extra bit has no cell
        QTest::qWait(50);
        QCOMPARE(paints.count, 1);
        // A new display size is a visible change, so InvalidateIfDirty must schedule one more
        // paint.
        lcd.FitToArea(400, 400, 1.0);
        lcd.InvalidateIfDirty();
        QTRY_COMPARE(paints.count, 2);
    }

    void mouseEventsReachTheParentInItsCoordinates() {
        MouseRecorder parent;
        // Tracking lets moves without a pressed button reach the parent as well.
        parent.setMouseTracking(true);
        parent.resize(400, 200);
        LcdView lcd(LcdSizeIndex::Face, &parent);
        // The view sits at (30, 40), so its point (2, 3) is (32, 43) in the parent.
        lcd.setGeometry(QRect(QPoint(30, 40), lcd.GetBaseSize()));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        QTest::mouseMove(&lcd, QPoint(2, 3));
        QTest::mousePress(&lcd, Qt::LeftButton, {}, QPoint(5, 6));
        QTest::mouseMove(&lcd, QPoint(10, 12));
        QTest::mouseRelease(&lcd, Qt::LeftButton, {}, QPoint(10, 12));
        const std::vector<std::pair<QEvent::Type, QPoint>> expected = {
            {QEvent::MouseMove, QPoint(32, 43)},
            {QEvent::MouseMove, QPoint(35, 46)},  // the test's press moves there first
            {QEvent::MouseButtonPress, QPoint(35, 46)},
            {QEvent::MouseMove, QPoint(40, 52)},
            {QEvent::MouseButtonRelease, QPoint(40, 52)},
        };
        QVERIFY(parent.events == expected);
    }

    void leavingIsReportedOnlyWhenTheCursorIsOutside() {
        QWidget parent;
        parent.resize(400, 200);
        LcdView lcd(LcdSizeIndex::Face, &parent);
        lcd.setGeometry(QRect(QPoint(30, 40), lcd.GetBaseSize()));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QSignalSpy left(&lcd, &LcdView::mouseLeft);

        QEvent leave(QEvent::Leave);
        QCursor::setPos(lcd.mapToGlobal(QPoint(10, 10)));  // e.g. a tooltip popped up under it
        QApplication::sendEvent(&lcd, &leave);
        QCOMPARE(left.count(), 0);
        // The face display is 76 pixels high, so (10, 100) is below it and the cursor is truly
        // outside.
        QCursor::setPos(lcd.mapToGlobal(QPoint(10, 100)));
        QApplication::sendEvent(&lcd, &leave);
        QCOMPARE(left.count(), 1);
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::LcdViewTest)
#include "LcdViewTest.moc"
