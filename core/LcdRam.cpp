/*
 * Page copies and clearing work over the flat cell array, where page p, column c is cell p * 136 +
 * c.
 */
#include "core/LcdRam.h"

namespace pebblecast::zr480 {

void LcdRam::CopyPageOut(int page, std::span<uint8_t, kLcdPageColumns> out) const {
    // The unsigned cast also rejects negative pages. A bad page leaves out untouched.
    if (unsigned(page) >= kLcdPages) return;
    for (int c = 0; c < kLcdPageColumns; ++c) out[c] = m_cells[page * kLcdPageColumns + c].Get();
}

void LcdRam::CopyPageIn(int page, std::span<const uint8_t, kLcdPageColumns> in) {
    if (unsigned(page) >= kLcdPages) return;
    for (int c = 0; c < kLcdPageColumns; ++c) m_cells[page * kLcdPageColumns + c].Set(in[c]);
}

void LcdRam::Clear() {
    for (auto& cell : m_cells) cell.Set(0);
}

}  // namespace pebblecast::zr480
