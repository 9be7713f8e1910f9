#pragma once
// The presentation's geometry as plain arithmetic: on a screen of a given size, the calculator
// face down the left-hand side (when it is shown), the large display as big as the rest of the
// screen allows at a whole number of pixels per LCD dot, and the strip of the last keys under
// it. No Qt here.
namespace pebblecast::presentation {

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool operator==(const Area&) const = default;
};

struct Choices {
    bool withFace = true;  // "Avec le clavier"; otherwise "Écran seul"
    bool keyStrip = true;  // "Touches affichées"
};

struct Layout {
    // Screen pixels per LCD dot down; the large display is drawn dotPitch / 5 times its base
    // size, each dot about three fifths of that across.
    int dotPitch = 0;
    double displayScale = 0;
    Area display;
    double faceScale = 0;
    Area face;      // empty with the display alone
    Area keyStrip;  // empty without the strip
};

// The calculator face's size at scale 1.
struct FaceBase {
    int width = 0;
    int height = 0;
};

// Lays out a screen `width` x `height` pixels.
Layout PlaceOnScreen(int width, int height, Choices choices, FaceBase face);
// The large display's size when drawn at `dotPitch` pixels per dot down.
Area DisplaySizeAt(int dotPitch);

// The key strip's cells: the last entries that fit, newest on the right.
struct StripCells {
    int first = 0;  // index of the first entry shown
    int shown = 0;  // how many are shown
    int cellWidth = 0;
    int pitch = 0;  // from one cell's left edge to the next one's
    int left = 0;   // the first cell's left edge in the strip
};
// For `count` entries in a strip `width` x `height` pixels: key pictures as high as the strip.
StripCells PlaceStripCells(int count, int width, int height);

}  // namespace pebblecast::presentation
