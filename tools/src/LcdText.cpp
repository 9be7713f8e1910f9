#include "LcdText.h"

#include <array>

namespace zr480::tools {

std::string RenderLcdText(const CMachine& machine) {
    std::array<std::array<uint8_t, kLcdPageColumns>, 3> pages{};
    for (int page = 0; page < 3; ++page) machine.ReadLcdPage(page, pages[size_t(page)]);
    std::string out;
    out.reserve(size_t(kPanelRows) * (kPanelColumns + 1));
    for (int row = 0; row < kPanelRows; ++row) {
        const auto& page = pages[size_t(row / 8)];
        const int bit = row % 8;
        for (int column = 0; column < kPanelColumns; ++column)
            out += (page[size_t(column)] >> bit) & 1 ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace zr480::tools
