#include "display/LcdView.h"

#include <QCursor>
#include <QPainter>

#include "core/LcdFrame.h"
#include "display/LcdCellPictures.h"

namespace pebblecast {

static_assert(kLcdCellRows == zr480::kLcdPanelRows && kLcdCellColumns == zr480::kLcdPanelColumns,
              "the cell table covers the LCD panel exactly");

LcdView::LcdView(LcdSizeIndex sizeIndex, QWidget* parent)
    : QWidget(parent), m_sizeIndex(sizeIndex), m_displaySize(GetBaseSize()) {
    // Without tracking, Qt drops moves without a button here instead of passing them on, and the
    // parent would not see the cursor over the display.
    setMouseTracking(true);
}

void LcdView::SetSizeIndex(LcdSizeIndex sizeIndex) {
    if (sizeIndex != m_sizeIndex) {
        m_sizeIndex = sizeIndex;
        m_displaySize = GetBaseSize();
    }
    m_dirty = true;
}

QSize LcdView::GetBaseSize() const {
    return LcdCellPictures::Get().Background(m_sizeIndex).size();
}

void LcdView::SetCellLit(int row, int column, bool lit) {
    if (!LcdCellAt(row, column).present) return;
    const int index = LcdCellIndex(row, column);
    if (m_lit[index] == lit) return;
    m_lit[index] = lit;
    m_dirty = true;
}

void LcdView::ApplyFrame(const zr480::LcdFrame& frame) {
    for (int row = 0; row < kLcdCellRows; ++row) {
        for (int column = 0; column < kLcdCellColumns; ++column)
            SetCellLit(row, column, frame.Dot(row, column));
    }
}

void LcdView::InvalidateIfDirty() {
    if (m_dirty) update();
}

void LcdView::SetDisplaySize(int width, int height) {
    if (width > 0 && height > 0) m_displaySize = QSize(width, height);
}

void LcdView::FitToArea(int availableWidth, int availableHeight, double zoom) {
    const QSize base = GetBaseSize();
    const LcdSize size = pebblecast::FitToArea(LcdSize{base.width(), base.height()}, availableWidth,
                                               availableHeight, zoom);
    SetDisplaySize(size.width, size.height);
    m_dirty = true;
}

std::vector<uint32_t> LcdView::GetPixels(bool clearBorder) const {
    return ToPixels(ComposeFrame(), clearBorder);
}

Result<std::vector<uint32_t>> LcdView::GetScaledPixels(bool clearBorder) const {
    const QImage image = ComposeFrame();
    if (image.size() == m_displaySize) return ToPixels(image, clearBorder);
    QImage stretched(m_displaySize, QImage::Format_RGB32);
    if (stretched.isNull())  // a display size too large to allocate
        return Failure{tr("LCD Bitmap Error-scaled\n").toStdString()};
    QPainter painter(&stretched);
    DrawFrame(painter, QPoint(0, 0), image);
    painter.end();
    return ToPixels(stretched, clearBorder);
}

std::vector<uint32_t> LcdView::ToPixels(const QImage& image, bool clearBorder) {
    const int width = image.width(), height = image.height();
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            pixels.push_back(uint32_t(qBlue(line[x]) << 16 | qGreen(line[x]) << 8 | qRed(line[x])));
    }
    if (clearBorder) {
        for (int x = 0; x < width; ++x) pixels[x] = pixels[size_t(height - 1) * width + x] = 0;
        for (int y = 0; y < height; ++y)
            pixels[size_t(y) * width] = pixels[size_t(y) * width + width - 1] = 0;
    }
    return pixels;
}

void LcdView::Paint(QPainter& painter, QPoint topLeft) {
    DrawFrame(painter, topLeft, ComposeFrame());
    m_dirty = false;
}

void LcdView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, QPoint(0, 0));
}

void LcdView::leaveEvent(QEvent* event) {
    // A tooltip appearing under the cursor also takes the mouse away; only a real exit counts.
    if (!rect().contains(mapFromGlobal(QCursor::pos()))) emit mouseLeft();
    QWidget::leaveEvent(event);
}

// The background with the picture of every lit cell copied over it, at base size. Rebuilt for
// every paint: 1030 small copies cost less than keeping two pictures in step with the flags.
QImage LcdView::ComposeFrame() const {
    const LcdCellPictures& pictures = LcdCellPictures::Get();
    QImage frame = pictures.Background(m_sizeIndex).copy();
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);  // cell pictures are opaque
    const auto& cells = LcdCells();
    for (int index = 0; index < kLcdCellCount; ++index) {
        if (!m_lit[index]) continue;
        const LcdCell& cell = cells[index];
        const QPoint at = m_sizeIndex == LcdSizeIndex::Large ? QPoint(cell.x2, cell.y2)
                                                             : QPoint(cell.x1, cell.y1);
        painter.drawImage(at, pictures.Picture(cell.picture, m_sizeIndex));
    }
    return frame;
}

// Copies the frame at display size; stretched pixels are repeated, never blended.
void LcdView::DrawFrame(QPainter& painter, QPoint topLeft, const QImage& frame) const {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(topLeft, m_displaySize), frame);
    painter.restore();
}

}  // namespace pebblecast
