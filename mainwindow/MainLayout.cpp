/*
 * Computes the main window's geometry without keeping any state. From the client size it derives
 * the face's scale, the face display and key rectangles at that scale, and the right-hand panel.
 * The panel is split by a movable separator into the large display above and the history below.
 * The window passes in the separator position it holds, and these functions return the rectangles
 * to use. PlacePanel keeps the history at least kMinimumHistoryHeight tall by raising the
 * separator when needed, while ClampSplitter and SplitterMoves limit and filter drags.
 */
#include "mainwindow/MainLayout.h"

#include <algorithm>
#include <cmath>

#include "resources/keypad/KeypadLayout.h"

namespace pebblecast::main_layout {

namespace {
constexpr int kPanelLineGap = 3;  // between the face's right edge and the panel line
// The separator, then room for the hide button, above the history.
constexpr int kSeparatorAboveHistory = 42;
constexpr int kHideButtonAboveHistory = 36;
constexpr int kHistoryBottomGap = 50;  // room for the clear button below the history
constexpr int kClearButtonBottomGap = 5;
constexpr int kSeparatorHeight = 2;
constexpr int kMinimumHistoryHeight = 75;
constexpr int kSplitterMinimumBelowTopLine = 180;
constexpr int kSplitterMinimumRoomBelow = 75;
constexpr int kSplitterDeadZone = 4;
// At the first layout the large display gets about 190 pixels above the separator.
constexpr int kFirstSeparatorBelowTopLine = 187;
constexpr int kLargeDisplayBaseHeight = 128;
}  // namespace

// Rounds half up for non-negative values, for example 2.5 gives 3 and 2.4 gives 2.
int Near(double v) {
    return int(v + 0.5);
}

// The scale makes the face's base height fill the client height left below the top line, minus 9
// pixels.
double FaceScale(int clientHeight) {
    return double(clientHeight - kTopLineBottom - 9) / kFaceBaseSize.height();
}

QSize FaceSize(double scale) {
    // Both sides are truncated rather than rounded with Near, so the scaled face is never larger
    // than the room the scale was computed from.
    return {int(kFaceBaseSize.width() * scale), int(kFaceBaseSize.height() * scale)};
}

// Each base-layout rectangle is scaled and then offset by the unscaled face origin. For example,
// at scale 1.5 an x of 10 lands at kFaceOrigin.x() + 15.
static QRect ScaledOverFace(const QRect& r, double scale) {
    return {kFaceOrigin.x() + Near(r.x() * scale), kFaceOrigin.y() + Near(r.y() * scale),
            Near(r.width() * scale), Near(r.height() * scale)};
}

QRect FaceDisplayRect(double scale) {
    return ScaledOverFace(keypad_layout::kDisplay, scale);
}

QRect KeyRect(int key, double scale) {
    return ScaledOverFace(keypad_layout::kKeys[size_t(key)], scale);
}

QSize FirstClientSize() {
    return {kFaceBaseSize.width() + kPanelWidthAtStart,
            kFaceOrigin.y() + kFaceBaseSize.height() + kFaceBottomGap};
}

int FirstSeparatorTop(int clientHeight) {
    // The separator sits 187 below the top line unless the client is too short for that. In that
    // case it rises just enough to leave the minimum history height and the clear button's room.
    return std::min(
        kTopLineBottom + kFirstSeparatorBelowTopLine,
        clientHeight - kHistoryBottomGap - kMinimumHistoryHeight - kSeparatorAboveHistory);
}

static QRect CentredAbove(int centreX, int minLeft, int y, QSize size) {
    return {std::max(minLeft, centreX - size.width() / 2), y, size.width(), size.height()};
}

Panel PlacePanel(QSize client, double scale, int separatorTop, QSize hideButton,
                 QSize clearButton) {
    Panel p;
    const int faceRight = kFaceOrigin.x() + FaceSize(scale).width();
    p.panelLine = QRect(faceRight + kPanelLineGap, kTopLineY, 1, client.height() - kTopLineY);
    const int panelLeft = p.panelLine.right() + 1;
    const int historyBottom = client.height() - kHistoryBottomGap;
    int historyTop = separatorTop + kSeparatorAboveHistory;
    // When the history would be too short, its top is raised and the separator follows. For
    // example, a history bottom of 600 and a history top of 560 give only 40, so the top becomes
    // 525 and the separator 483.
    if (historyBottom - historyTop < kMinimumHistoryHeight) {
        historyTop = historyBottom - kMinimumHistoryHeight;
        separatorTop = SeparatorTopForHistory(historyTop);
    }
    p.separator = QRect(panelLeft, separatorTop, client.width() - panelLeft, kSeparatorHeight);
    p.largeDisplayArea =
        QRect(panelLeft + 1, kTopLineBottom + 1, client.width() - panelLeft - 1 - 4,
              separatorTop - kTopLineBottom - 2);
    p.largeDisplayRoom = QSize(client.width() - panelLeft - 15, separatorTop - kTopLineBottom - 9);
    // The zoom grows with the room above the separator and reaches 1 when separatorTop -
    // kTopLineBottom + 1 equals the base height of 128.
    p.largeDisplayZoom = double(separatorTop - kTopLineBottom + 1) / kLargeDisplayBaseHeight;
    p.history =
        QRect(panelLeft, historyTop, client.width() - faceRight - 10, historyBottom - historyTop);
    const int centre = p.history.center().x();
    // CentredAbove centres each button on the history but clamps its left edge to panelLeft, so a
    // wide button never crosses the panel line.
    p.hideButton =
        CentredAbove(centre, panelLeft, historyTop - kHideButtonAboveHistory, hideButton);
    p.clearButton =
        CentredAbove(centre, panelLeft,
                     client.height() - kClearButtonBottomGap - clearButton.height(), clearButton);
    return p;
}

QRect PlaceLargeDisplay(const Panel& panel, QSize displaySize) {
    const int left = panel.separator.left();
    const int right = panel.separator.right() + 1;
    // The display is centred in the separator's span less 5 pixels on the right, just below the
    // top line.
    return {left + (right - left - 5 - displaySize.width()) / 2, kTopLineBottom + 3,
            displaySize.width(), displaySize.height()};
}

int ClampSplitter(int y, int previous, int clientBottom, int clearButtonHeight) {
    // A y at or above the top line is ignored and the previous position is kept. Otherwise y is
    // held between 180 below the top line and 75 above the clear button. If those limits cross,
    // the lower one wins because min is applied last.
    if (y <= kTopLineBottom) return previous;
    y = std::max(y, kTopLineBottom + kSplitterMinimumBelowTopLine);
    const int lowest = clientBottom - clearButtonHeight - kSplitterMinimumRoomBelow;
    return std::min(y, lowest);
}

// A drag of less than 4 pixels from its starting point does not move the splitter.
bool SplitterMoves(int startTop, int candidate) {
    return std::abs(candidate - startTop) >= kSplitterDeadZone;
}

int SeparatorTopForHistory(int historyTop) {
    return historyTop - kSeparatorAboveHistory;
}

}  // namespace pebblecast::main_layout
