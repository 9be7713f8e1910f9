// The presentation's geometry, as arithmetic: the dot pitch chosen for common screens, where
// the face, the display and the key strip go, and which keys the strip shows.
#include <gtest/gtest.h>

#include "mainwindow/PresentationLayout.h"

namespace pebblecast::presentation {
namespace {

constexpr FaceBase kFace{292, 620};

struct ScreenCase {
    int width, height;
    bool withFace;
    int dotPitch;
};

// Screen pixels per LCD dot down; "0" is 7 dots high, so 1920 x 1080 shows it 175 pixels high
// alone and 126 beside the face.
constexpr ScreenCase kScreens[] = {
    {1024, 768, false, 13}, {1024, 768, true, 8},    {1920, 1080, false, 25},
    {1920, 1080, true, 18}, {3840, 2160, false, 51}, {3840, 2160, true, 37},
};

TEST(PresentationLayoutTest, ChoosesTheLargestWholeDotPitchThatFits) {
    for (const ScreenCase& c : kScreens) {
        for (bool keyStrip : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " face "
                                            << c.withFace << " strip " << keyStrip);
            const Layout layout = PlaceOnScreen(c.width, c.height, {c.withFace, keyStrip}, kFace);
            EXPECT_EQ(layout.dotPitch, c.dotPitch);
            EXPECT_DOUBLE_EQ(layout.displayScale, c.dotPitch / 5.0);
            EXPECT_EQ(layout.display.width, DisplaySizeAt(c.dotPitch).width);
            // One more pixel per dot would not fit between the margins, right of the face.
            const int margin = c.height / 40;
            const int room = c.width - (c.withFace ? layout.face.Right() : 0) - 2 * margin;
            EXPECT_LE(layout.display.width, room);
            EXPECT_GT(DisplaySizeAt(c.dotPitch + 1).width, room);
        }
    }
}

TEST(PresentationLayoutTest, NothingOverlapsAndEverythingIsOnTheScreen) {
    for (const ScreenCase& c : kScreens) {
        const Layout layout = PlaceOnScreen(c.width, c.height, {c.withFace, true}, kFace);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " face " << c.withFace);
        for (const Area& area : {layout.display, layout.keyStrip}) {
            EXPECT_FALSE(area.IsEmpty());
            EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.Right() <= c.width &&
                        area.Bottom() <= c.height);
        }
        EXPECT_GT(layout.keyStrip.y, layout.display.Bottom());
        EXPECT_EQ(layout.keyStrip.x, layout.display.x);
        EXPECT_EQ(layout.keyStrip.width, layout.display.width);
        if (c.withFace) {
            EXPECT_GT(layout.display.x, layout.face.Right());
            // As high as the screen between the margins.
            EXPECT_DOUBLE_EQ(layout.faceScale * 620, c.height - 2 * layout.face.y);
            EXPECT_EQ(layout.face.height, int(620 * layout.faceScale));
            EXPECT_EQ(layout.face.width, int(292 * layout.faceScale));
        } else {
            EXPECT_TRUE(layout.face.IsEmpty());
        }
    }
}

TEST(PresentationLayoutTest, TheDisplayAloneIsCentred) {
    const Layout layout = PlaceOnScreen(1920, 1080, {false, false}, kFace);
    EXPECT_EQ(layout.display, (Area{(1920 - 1795) / 2, (1080 - 640) / 2, 1795, 640}));
    EXPECT_TRUE(layout.keyStrip.IsEmpty());
}

TEST(PresentationLayoutTest, TheStripShowsTheLastEntriesNewestOnTheRight) {
    struct Case {
        int count, width;
        int first, shown, left;
    };
    // Strip 108 pixels high: pictures 138 wide, 10 pixels apart.
    const Case cases[] = {
        {0, 1000, 0, 0, 0},   {1, 1000, 0, 1, 862},   {3, 1000, 0, 3, 566},
        {7, 1000, 1, 6, 122}, {40, 1000, 34, 6, 122}, {5, 100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " entries in " << c.width);
        const StripCells cells = PlaceStripCells(c.count, c.width, 108);
        EXPECT_EQ(cells.cellWidth, 138);
        EXPECT_EQ(cells.pitch, 148);
        EXPECT_EQ(cells.shown, c.shown);
        if (c.shown > 0) {
            EXPECT_EQ(cells.first, c.first);
            EXPECT_EQ(cells.left, c.left);
            EXPECT_EQ(cells.left + (cells.shown - 1) * cells.pitch + cells.cellWidth, c.width);
        }
    }
}

}  // namespace
}  // namespace pebblecast::presentation
