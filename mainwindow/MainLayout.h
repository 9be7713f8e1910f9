#pragma once
// The main window's geometry as plain arithmetic: the face scaled with the window height, the
// key rectangles and the face display laid over it, the right-hand panel, the large display's
// fit and the splitter's limits. Everything is in client-area pixels; no widget is involved.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace pebblecast::main_layout {

// The calculator face picture's top-left corner, fixed whatever the scale.
inline constexpr QPoint kFaceOrigin{5, 42};
inline constexpr QSize kFaceBaseSize{292, 620};
inline constexpr QSize kMinimumWindowSize{800, 600};
// The toolbar row above the top line.
inline constexpr int kToolBarHeight = 36;
// Extra width of the client area right of the face at the first layout.
inline constexpr int kPanelWidthAtStart = 505;
// Gap between the face's bottom edge and the client area's bottom edge.
inline constexpr int kFaceBottomGap = 10;

// The etched line under the toolbar: one pixel high at y = toolbar height + 6.
inline constexpr int kTopLineY = kToolBarHeight + 6;
inline constexpr int kTopLineBottom = kTopLineY + 1;

// The splitter at the history's top edge answers this many pixels above and below it.
inline constexpr int kSplitterGrip = 4;

// truncate(v + 0.5): how scaled positions round.
int Near(double v);

// Face scale for a client area of this height: the face fills the height under the top line.
double FaceScale(int clientHeight);
QSize FaceSize(double scale);
// The face display over the face's LCD glass, and each key button over its key.
QRect FaceDisplayRect(double scale);
QRect KeyRect(int key, double scale);
// The client size of the first layout: the face at scale 1 and the right-hand panel.
QSize FirstClientSize();

// The right-hand panel for a client area of `client` size with the face at `scale`.
struct Panel {
    QRect panelLine;         // vertical line between the face and the panel
    QRect separator;         // horizontal separator between the large display and the history
    QRect largeDisplayArea;  // filled with the panel colour behind the large display
    QSize largeDisplayRoom;  // the room FitToArea may use
    double largeDisplayZoom = 1;
    QRect history;
    QRect hideButton;
    QRect clearButton;
};

// Places the panel. `separatorTop` is where the separator stands now; when the history would
// be lower than 75 pixels, the separator moves up so that it gets 75.
Panel PlacePanel(QSize client, double scale, int separatorTop, QSize hideButton, QSize clearButton);
// The separator's position at the first layout, for a client area of this height.
int FirstSeparatorTop(int clientHeight);

// Where the large display goes at the size FitToArea chose: near the top of its area,
// centred horizontally.
QRect PlaceLargeDisplay(const Panel& panel, QSize displaySize);

// The splitter's candidate history top while dragging: y at or above the top line keeps
// `previous`; otherwise it stays at least 180 pixels below the top line and leaves at least
// 75 pixels plus the clear button's height below it.
int ClampSplitter(int y, int previous, int clientBottom, int clearButtonHeight);
// Whether a splitter drag from `startTop` to `candidate` moves anything: less than 4 pixels
// does not.
bool SplitterMoves(int startTop, int candidate);
// The separator's top for a history view whose top is `historyTop`.
int SeparatorTopForHistory(int historyTop);

}  // namespace pebblecast::main_layout
