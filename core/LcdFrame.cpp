/*
 * Builds a comparable 18-by-67 snapshot from the machine's visible LCD pages and renders it as
 * text. ReadLcdFrame zeroes everything off the panel so that the defaulted equality compares
 * pictures.
 */
#include "core/LcdFrame.h"

#include <algorithm>

#include "core/Machine.h"

namespace pebblecast::zr480 {

namespace {
constexpr uint8_t kLastPageRows = 0x03;  // page 2 lends the panel its bits 0 and 1
}

bool LcdFrame::Dot(int row, int column) const {
    if (row < 0 || row >= kLcdPanelRows || column < 0 || column >= kLcdPanelColumns) return false;
    // Row 17, for example, is page 2, bit 1.
    return (pages[size_t(row / 8)][size_t(column)] >> (row % 8)) & 1;
}

LcdFrame ReadLcdFrame(const Machine& machine) {
    LcdFrame frame;
    for (size_t page = 0; page < frame.pages.size(); ++page) {
        auto& columns = frame.pages[page];
        machine.ReadLcdPage(int(page), columns);
        // Columns 67-135 may hold data the panel never shows, and zeroing them keeps that data out
        // of equality.
        std::fill(columns.begin() + kLcdPanelColumns, columns.end(), 0);
    }
    // Only rows 16 and 17 remain, and the higher bits of page 2 lie off the panel.
    for (uint8_t& column : frame.pages[2]) column &= kLastPageRows;
    return frame;
}

std::string LcdFrameText(const LcdFrame& frame, char separator) {
    std::string text;
    text.reserve(size_t(kLcdPanelRows) * (kLcdPanelColumns + 1));
    for (int row = 0; row < kLcdPanelRows; ++row) {
        if (row > 0) text += separator;
        for (int column = 0; column < kLcdPanelColumns; ++column)
            text += frame.Dot(row, column) ? '#' : '.';
    }
    return text;
}

}  // namespace pebblecast::zr480
