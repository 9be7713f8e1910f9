#include "tools/src/LcdText.h"

#include "core/LcdFrame.h"

namespace pebblecast::zr480::tools {

std::string RenderLcdText(const Machine& machine) {
    const LcdFrame frame = ReadLcdFrame(machine);
    std::string out;
    out.reserve(size_t(kLcdPanelRows) * (kLcdPanelColumns + 1));
    for (int row = 0; row < kLcdPanelRows; ++row) {
        for (int column = 0; column < kLcdPanelColumns; ++column)
            out += frame.Dot(row, column) ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace pebblecast::zr480::tools
