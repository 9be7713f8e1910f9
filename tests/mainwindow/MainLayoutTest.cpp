// The main window's geometry, as arithmetic.
#include <gtest/gtest.h>

#include "mainwindow/MainLayout.h"

namespace pebblecast {

using namespace main_layout;

namespace {

TEST(MainLayoutTest, AClientArea672PixelsHighShowsTheFaceAtScaleOne) {
    // 672 is the client height at which the face is drawn at scale 1.
    EXPECT_EQ(FirstClientSize(), QSize(797, 672));
    const double scale = FaceScale(672);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    // The face's height equals the client height minus 52 in both tests: 672 − 52 = 620 at scale
    // 1, 982 − 52 = 930 at scale 1.5.
    EXPECT_EQ(FaceSize(scale), QSize(292, 620));
    EXPECT_EQ(FaceDisplayRect(scale), QRect(42, 149, 220, 76));
    EXPECT_EQ(KeyRect(0, scale), QRect(48, 274, 34, 34));    // On/Off
    EXPECT_EQ(KeyRect(46, scale), QRect(225, 569, 36, 29));  // =
}

TEST(MainLayoutTest, TheFaceAndItsKeysScaleWithTheHeight) {
    const double scale = FaceScale(672 + 310);  // one and a half
    EXPECT_DOUBLE_EQ(scale, 1.5);
    // Every size is the scale-one size times 1.5: 292 → 438, 220 → 330, 76 → 114. The 5 and 42
    // shared by both rectangles' positions are written apart from the scaled offsets.
    EXPECT_EQ(FaceSize(scale), QSize(438, 930));
    EXPECT_EQ(FaceDisplayRect(scale), QRect(5 + 56, 42 + 161, 330, 114));
    EXPECT_EQ(KeyRect(46, scale), QRect(5 + 330, 42 + 791, 54, 44));
}

TEST(MainLayoutTest, ThePanelSitsRightOfTheFaceWithTheHistoryBelowTheLargeDisplay) {
    const QSize client(800, 672);
    // The face's scale and the first separator top for this height decide where the panel goes;
    // the two sizes are passed as 200 × 30 each.
    const Panel p = PlacePanel(client, 1.0, FirstSeparatorTop(672), {200, 30}, {200, 30});
    EXPECT_EQ(p.panelLine.left(), 300);
    EXPECT_EQ(p.separator.left(), 301);
    EXPECT_EQ(p.history.top(), p.separator.top() + 42);
    EXPECT_EQ(p.history.bottom() + 1, 672 - 50);
    // 800 − 297 − 10 = 493 pixels of history width.
    EXPECT_EQ(p.history.width(), 800 - 297 - 10);
    EXPECT_EQ(p.hideButton.top(), p.history.top() - 36);
    EXPECT_EQ(p.clearButton.bottom() + 1, 672 - 5);
    // 800 − 301 − 15 = 484 pixels of width; the height runs from 9 pixels below the top line to
    // the separator.
    EXPECT_EQ(p.largeDisplayRoom, QSize(800 - 301 - 15, p.separator.top() - kTopLineBottom - 9));
}

TEST(MainLayoutTest, AHistoryTooLowIsGivenBackItsRoom) {
    // The separator was left low in a taller window; the window is now only 600 high.
    const Panel p = PlacePanel({800, 576}, FaceScale(576), 520, {200, 30}, {200, 30});
    EXPECT_EQ(p.history.bottom() + 1, 576 - 50);
    EXPECT_EQ(p.history.height(), 75);
    EXPECT_EQ(p.separator.top(), p.history.top() - 42);
}

TEST(MainLayoutTest, TheSplitterStaysBetweenItsLimits) {
    const int clientBottom = 672, clearButton = 30;
    struct Case {
        int y, expected;
    } cases[] = {
        {kTopLineBottom, 300},                       // at the top line: the outline stays put
        {10, 300},                                   // above it too
        {kTopLineBottom + 1, kTopLineBottom + 180},  // up to 180 pixels under the top line
        {400, 400},
        {672, clientBottom - clearButton - 75},  // down to 75 pixels plus the button
    };
    // The second argument, 300, is what comes back when y is at or above the top line. Otherwise y
    // is kept within 180 pixels below the top line and 672 − 30 − 75 = 567.
    for (const Case& c : cases)
        EXPECT_EQ(ClampSplitter(c.y, 300, clientBottom, clearButton), c.expected) << c.y;
}

TEST(MainLayoutTest, ASplitterDragOfThreePixelsOrLessMovesNothing) {
    // A move of 3 pixels either way is ignored; 4 pixels moves the splitter.
    EXPECT_FALSE(SplitterMoves(300, 303));
    EXPECT_FALSE(SplitterMoves(300, 297));
    EXPECT_TRUE(SplitterMoves(300, 304));
    EXPECT_TRUE(SplitterMoves(300, 296));
}

TEST(MainLayoutTest, TheLargeDisplayIsCentredUnderTheTopLine) {
    const Panel p = PlacePanel({800, 672}, 1.0, FirstSeparatorTop(672), {200, 30}, {200, 30});
    const QRect r = PlaceLargeDisplay(p, {359, 128});
    EXPECT_EQ(r.top(), kTopLineBottom + 3);
    // (800 − 301 − 5 − 359) / 2 = 135 / 2, which integer division makes 67, so the display's left
    // edge is at 368.
    EXPECT_EQ(r.left(), 301 + (800 - 301 - 5 - 359) / 2);
}

}  // namespace

}  // namespace pebblecast
