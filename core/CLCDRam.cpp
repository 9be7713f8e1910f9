/*
 * Copies one LCD page of cells out to, or in from, a caller's span, and zeroes every cell.
 */
#include "CLCDRam.h"

namespace zr480 {

void CLCDRam::CopyPageOut(int page, std::span<uint8_t, kLcdPageColumns> out) const {
    // The unsigned cast turns a negative page into a large one, so one test rejects both ends.
    if (unsigned(page) >= kLcdPages) return;
    for (int c = 0; c < kLcdPageColumns; ++c) out[c] = m_cells[page * kLcdPageColumns + c].Get();
}

void CLCDRam::CopyPageIn(int page, std::span<const uint8_t, kLcdPageColumns> in) {
    if (unsigned(page) >= kLcdPages) return;
    for (int c = 0; c < kLcdPageColumns; ++c) m_cells[page * kLcdPageColumns + c].Set(in[c]);
}

void CLCDRam::Clear() {
    for (auto& cell : m_cells) cell.Set(0);
}

}  // namespace zr480
