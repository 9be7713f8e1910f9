/*
 * Keeps one LCD window's lit cells, look and display size, and paints them through DrawLcd. The
 * setters only record a change and raise m_dirty. The refresh loop calls ApplyFrame and then
 * InvalidateIfDirty, so a refresh schedules at most one repaint, and Paint clears the flag.
 * Captures go through PlainPixels, which draws the same cells in the plain look into a white
 * offscreen image and turns it into 0x00BBGGRR words.
 */
#include "display/LcdView.h"

#include <QCursor>
#include <QImage>
#include <QPainter>

#include "core/LcdFrame.h"
#include "display/LcdPainter.h"

namespace pebblecast {

// ApplyFrame walks the cell table's rows and columns and reads frame.Dot at the same place, so
// both grids must have the same shape.
static_assert(kLcdCellRows == zr480::kLcdPanelRows && kLcdCellColumns == zr480::kLcdPanelColumns,
              "the cell table covers the LCD panel exactly");

namespace {
// The plain picture of captures and drags: black dots touching on white.
constexpr LcdLook kPlainLook{.separatedDots = false, .highContrast = true};
}  // namespace

// m_displaySize is initialised after m_sizeIndex, which is declared first, so GetBaseSize already
// sees the chosen index.
LcdView::LcdView(LcdSizeIndex sizeIndex, QWidget* parent)
    : QWidget(parent), m_sizeIndex(sizeIndex), m_displaySize(GetBaseSize()) {
    // Without tracking, Qt drops moves without a button here instead of passing them on, and the
    // parent would not see the cursor over the display.
    setMouseTracking(true);
}

// The index is stored before SetDisplayScale(1.0) so that the reset size is the new picture's base
// size; no repaint is requested here, InvalidateIfDirty does that.
void LcdView::SetSizeIndex(LcdSizeIndex sizeIndex) {
    if (sizeIndex != m_sizeIndex) {
        m_sizeIndex = sizeIndex;
        SetDisplayScale(1.0);
    }
    m_dirty = true;
}

QSize LcdView::GetBaseSize() const {
    const LcdSize base = m_sizeIndex == LcdSizeIndex::Large ? kLargeBaseSize : kFaceBaseSize;
    return {base.width, base.height};
}

void LcdView::SetLook(LcdLook look) {
    if (look == m_look) return;
    m_look = look;
    m_dirty = true;
    update();
}

void LcdView::SetCellLit(int row, int column, bool lit) {
    if (!LcdCellAt(row, column).present) return;
    const int index = LcdCellIndex(row, column);
    // An unchanged cell leaves m_dirty alone, so a frame equal to the last one causes no repaint.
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
    if (width <= 0 || height <= 0) return;
    const QSize base = GetBaseSize();
    m_displaySize = QSize(width, height);
    // Each axis gets its own scale: 440 x 152 on the face display gives 2.0 and 2.0, while 330 x
    // 76 gives 1.5 and 1.0.
    m_scaleX = double(width) / base.width();
    m_scaleY = double(height) / base.height();
}

void LcdView::SetDisplayScale(double scale) {
    const QSize base = GetBaseSize();
    // Rounded half up: at scale 1.3 the face display becomes 286 x 99, since 76 * 1.3 = 98.8, plus
    // 0.5, truncates to 99.
    m_displaySize = QSize(int(base.width() * scale + 0.5), int(base.height() * scale + 0.5));
    m_scaleX = m_scaleY = scale;
    m_dirty = true;
}

void LcdView::FitToArea(int availableWidth, int availableHeight, double zoom) {
    const QSize base = GetBaseSize();
    const LcdSize size = pebblecast::FitToArea(LcdSize{base.width(), base.height()}, availableWidth,
                                               availableHeight, zoom);
    SetDisplaySize(size.width, size.height);
    // SetDisplaySize does not mark the picture as changed, so it is done here.
    m_dirty = true;
}

std::vector<uint32_t> LcdView::GetPixels(bool clearBorder) const {
    // The base picture is small enough to allocate whatever happens.
    return *PlainPixels(GetBaseSize(), 1.0, 1.0, clearBorder);
}

Result<std::vector<uint32_t>> LcdView::GetScaledPixels(bool clearBorder) const {
    return PlainPixels(m_displaySize, m_scaleX, m_scaleY, clearBorder);
}

Result<std::vector<uint32_t>> LcdView::PlainPixels(QSize size, double scaleX, double scaleY,
                                                   bool clearBorder) const {
    // Format_RGB32 has no alpha, so the white fill also stands wherever DrawLcd leaves pixels
    // undrawn, outside the large display's frame too.
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())  // a display size too large to allocate
        return Failure{
            tr("L'image de l'écran est trop grande pour être faite à cette taille.").toStdString()};
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawLcd(painter, QPoint(0, 0), {m_sizeIndex, size, scaleX, scaleY, kPlainLook}, m_lit);
    painter.end();

    const int width = size.width(), height = size.height();
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Qt's 0xAARRGGBB becomes 0x00BBGGRR with the alpha dropped: 0xFF102030 gives 0x00302010.
        for (int x = 0; x < width; ++x)
            pixels.push_back(uint32_t(qBlue(line[x]) << 16 | qGreen(line[x]) << 8 | qRed(line[x])));
    }
    if (clearBorder) {
        // Each statement zeroes both ends at once: first the top and bottom rows, then the left
        // and right columns.
        for (int x = 0; x < width; ++x) pixels[x] = pixels[size_t(height - 1) * width + x] = 0;
        for (int y = 0; y < height; ++y)
            pixels[size_t(y) * width] = pixels[size_t(y) * width + width - 1] = 0;
    }
    return pixels;
}

void LcdView::Paint(QPainter& painter, QPoint topLeft) {
    DrawLcd(painter, topLeft, {m_sizeIndex, m_displaySize, m_scaleX, m_scaleY, m_look}, m_lit);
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

}  // namespace pebblecast
