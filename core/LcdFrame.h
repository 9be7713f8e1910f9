#pragma once
// The LCD panel as it is seen: 18 rows of 67 dots taken from the visible frames of the first
// three LCD pages.
#include <array>
#include <cstdint>
#include <string>

#include "core/LcdRam.h"

namespace pebblecast::zr480 {

class Machine;

inline constexpr int kLcdPanelRows = 18;
inline constexpr int kLcdPanelColumns = 67;

// The panel as the window and `zr480 run --lcd` show it: the visible frames of pages 0 and 1
// and bits 0-1 of page 2 (row r is bit r % 8 of page r / 8). Everything outside the panel is
// 0, so two frames compare equal exactly when they show the same picture.
struct LcdFrame {
    std::array<std::array<uint8_t, kLcdPageColumns>, 3> pages{};

    // Whether the dot at (row, column) is dark; false outside the panel.
    bool Dot(int row, int column) const;
    bool operator==(const LcdFrame&) const = default;
};

// Reads the frame without waiting for the emulation thread: while the firmware writes, a frame
// may mix old and new columns, as the real panel's refresh would.
LcdFrame ReadLcdFrame(const Machine& machine);

// The panel as text: 18 rows of 67 characters, '#' for a dark dot and '.' for a light one, the
// rows joined by `separator`.
std::string LcdFrameText(const LcdFrame& frame, char separator);

}  // namespace pebblecast::zr480
