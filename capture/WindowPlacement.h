#pragma once
// Where the capture window goes when it is shown: beside the main window, on the screen, and
// over as little as possible of the large display the class is watching.
namespace pebblecast::capture {

// A rectangle in screen pixels.
struct ScreenBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }  // one past the last column
    int Bottom() const { return top + height; }
    bool operator==(const ScreenBox&) const = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The top-left corner for a window frame of `width` x `height` beside the main window's frame
// `main`, inside `screen` (its available area) as far as it fits, its bottom level with
// `bottom` (the history's) where the screen allows: right of the main window when there is
// room, otherwise left of it, otherwise wherever on the screen it covers the least of
// `largeDisplay` (the screen's right edge first on a tie).
ScreenPoint PlaceBeside(const ScreenBox& main, int width, int height, const ScreenBox& screen,
                        const ScreenBox& largeDisplay, int bottom);

}  // namespace pebblecast::capture
