#pragma once
// A window showing the calculator's LCD: the panel with the picture of every lit cell laid
// over it (see LcdCellTable.h), drawn at a display size that may differ from the base
// picture's, every dot the same whole number of pixels (see LcdDotGrid.h), in the look the
// user chose. Captures and drags get the plain black-on-white picture whatever the look.
//
// The main window owns two: the face display (LcdSizeIndex::Face, 220 x 76, over the face
// picture) and the large display (LcdSizeIndex::Large, 359 x 128, in the right-hand panel).
// Every refresh it hands both the current LCD frame (ApplyFrame) and asks them to repaint if
// anything changed (InvalidateIfDirty). Mouse moves, presses and releases are left unaccepted,
// so Qt passes them on to the parent widget in its own coordinates: presses on either display
// are the main window's.
#include <QSize>
#include <QWidget>
#include <bitset>
#include <cstdint>
#include <vector>

#include "core/Result.h"
#include "display/LcdCellTable.h"
#include "display/LcdDotGrid.h"

class QPainter;
namespace pebblecast::zr480 {
struct LcdFrame;
}

namespace pebblecast {

class LcdView : public QWidget {
    Q_OBJECT

public:
    explicit LcdView(LcdSizeIndex sizeIndex = LcdSizeIndex::Face, QWidget* parent = nullptr);

    // Switches between the face and large pictures; the display size becomes the new base size.
    void SetSizeIndex(LcdSizeIndex sizeIndex);

    // Whether the cell is dark. Cells that are never drawn are ignored.
    void SetCellLit(int row, int column, bool lit);
    // Every cell's lit flag from the frame's dot at the same row and column.
    void ApplyFrame(const zr480::LcdFrame& frame);
    // Schedules a repaint only when something visible changed since the last paint.
    void InvalidateIfDirty();

    // The size the picture is drawn at; ignored unless both sides are positive.
    void SetDisplaySize(int width, int height);
    // Draws the picture exactly `scale` times its base size (positive), rounded to whole pixels.
    void SetDisplayScale(double scale);
    QSize GetDisplaySize() const { return m_displaySize; }
    // The size of the picture itself (220 x 76 or 359 x 128).
    QSize GetBaseSize() const;
    // Separated dots, high contrast: how the dots are drawn on the screen.
    void SetLook(LcdLook look);
    LcdLook Look() const { return m_look; }
    // Zooms the picture by `zoom` (kept within 1-3), shrunk to fit the available area with its
    // aspect ratio kept.
    void FitToArea(int availableWidth, int availableHeight, double zoom);

    // The current picture at base size: one 0x00BBGGRR word per pixel, rows from the top. With
    // `clearBorder` the outermost rows and columns are black.
    std::vector<uint32_t> GetPixels(bool clearBorder) const;
    // The same at display size; a failure when the picture is too large to allocate, which the
    // window that asked shows.
    Result<std::vector<uint32_t>> GetScaledPixels(bool clearBorder) const;
    // Draws the current picture at display size in the chosen look with its top-left corner at
    // `topLeft`.
    void Paint(QPainter& painter, QPoint topLeft);

signals:
    // The mouse left the window (and is not merely covered by a tooltip over it).
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The plain picture at `size`, `scaleX` and `scaleY` times the base picture: black on white,
    // white outside the large display's frame too.
    Result<std::vector<uint32_t>> PlainPixels(QSize size, double scaleX, double scaleY,
                                              bool clearBorder) const;

    LcdSizeIndex m_sizeIndex;
    // Lit flags by cell index; only cells that are drawn are ever set.
    std::bitset<kLcdCellCount> m_lit;
    // Set when something visible changed, cleared by a paint.
    bool m_dirty = true;
    QSize m_displaySize;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    LcdLook m_look;
};

}  // namespace pebblecast
