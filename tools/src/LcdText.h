#pragma once
// The LCD panel as text: 18 rows of 67 dots, '#' dark and '.' light, read from the visible
// frames exactly as the display window reads them.
#include <string>

#include "core/Machine.h"

namespace pebblecast::zr480::tools {

// 18 lines of 67 characters, each ending in '\n'. Rows 0-7 are bits 0-7 of page 0, rows 8-15
// bits 0-7 of page 1, rows 16-17 bits 0-1 of page 2.
std::string RenderLcdText(const Machine& machine);

}  // namespace pebblecast::zr480::tools
