// Where the capture window goes beside the main window, on a 1280 x 1024 screen.
#include <gtest/gtest.h>

#include "capture/WindowPlacement.h"

namespace pebblecast::capture {
namespace {

// Boxes are x, y, width and height: a main window at x −300 with width 600 ends at 300, which is
// where the last case expects the capture window.
constexpr ScreenBox kScreen{0, 0, 1280, 1024};
constexpr int kWidth = 400, kHeight = 480;

TEST(CaptureWindowPlacement, RightThenLeftThenWhereItCoversTheLeastOfTheDisplay) {
    // In the maximised cases there is no room beside the main window, so x follows the display:
    // 1280 − 400 = 880 at the right edge, or 600 − 400 = 200 just left of a display that starts at
    // 600.
    const struct {
        const char* what;
        ScreenBox main, display;
        // Sets the window's bottom: y is bottom − 480, so 700 gives 220, and it is clamped to the
        // screen, so 1600 gives 1024 − 480 = 544.
        int bottom;
        ScreenPoint expected;
    } cases[] = {
        {"room on the right", {0, 0, 800, 700}, {300, 30, 480, 200}, 700, {800, 220}},
        {"room on the left only", {400, 0, 880, 700}, {700, 30, 560, 200}, 700, {0, 220}},
        {"maximised: under the display, at the right edge",
         {0, 0, 1280, 1024},
         {320, 30, 940, 330},
         1000,
         {880, 520}},
        {"maximised with the display on the right: left of it",
         {0, 0, 1280, 1024},
         {600, 30, 660, 900},
         1000,
         {200, 520}},
        {"full screen, the display everywhere: the right edge",
         {0, 0, 1280, 1024},
         {0, 0, 1280, 1024},
         1024,
         {880, 544}},
        {"a history lower than the screen: the bottom stays on it",
         {0, 0, 800, 1600},
         {300, 30, 480, 200},
         1600,
         {800, 544}},
        {"a main window partly off the left edge",
         {-300, 100, 600, 700},
         {0, 0, 0, 0},
         800,
         {300, 320}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBeside(c.main, kWidth, kHeight, kScreen, c.display, c.bottom), c.expected)
            << c.what;
}

TEST(CaptureWindowPlacement, AWindowLargerThanTheScreenKeepsItsTopLeftOnIt) {
    // 1500 x 1100 cannot fit, so clamping keeps the top-left corner at the screen origin.
    EXPECT_EQ(PlaceBeside({0, 0, 1280, 1024}, 1500, 1100, kScreen, {0, 0, 10, 10}, 1024),
              (ScreenPoint{0, 0}));
}

}  // namespace
}  // namespace pebblecast::capture
