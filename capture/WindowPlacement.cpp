#include "capture/WindowPlacement.h"

#include <algorithm>
#include <initializer_list>

namespace pebblecast::capture {

namespace {

long long Overlap(const ScreenBox& a, const ScreenBox& b) {
    const long long w = std::max(0, std::min(a.Right(), b.Right()) - std::max(a.left, b.left));
    const long long h = std::max(0, std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top));
    return w * h;
}

// `at` moved into [low, high]; a window larger than the screen keeps its first edge on it.
int Within(int at, int low, int high) {
    return std::max(low, std::min(at, high));
}

}  // namespace

ScreenPoint PlaceBeside(const ScreenBox& main, int width, int height, const ScreenBox& screen,
                        const ScreenBox& largeDisplay, int bottom) {
    const int lastX = screen.Right() - width;
    const int lastY = screen.Bottom() - height;
    const int y = Within(bottom - height, screen.top, lastY);
    if (main.Right() + width <= screen.Right()) return {main.Right(), y};
    if (main.left - width >= screen.left) return {main.left - width, y};
    // No room beside: the screen's edges, and just beside or below the display.
    ScreenPoint best{Within(lastX, screen.left, lastX), y};
    long long least = Overlap({best.x, best.y, width, height}, largeDisplay);
    for (const int x : {lastX, largeDisplay.Right(), largeDisplay.left - width, screen.left}) {
        for (const int top : {y, largeDisplay.Bottom(), lastY, screen.top}) {
            const ScreenPoint at{Within(x, screen.left, lastX), Within(top, screen.top, lastY)};
            const long long covered = Overlap({at.x, at.y, width, height}, largeDisplay);
            if (covered < least) {
                least = covered;
                best = at;
            }
        }
    }
    return best;
}

}  // namespace pebblecast::capture
