#pragma once
// Display memory: 8 pages of 136 columns; a set bit is a dark dot. Firmware writes it on the
// emulation thread while the display reads it on the UI thread, so cells are relaxed atomics.
#include <array>
#include <cstdint>
#include <span>

#include "core/RelaxedCell.h"

namespace pebblecast::zr480 {

inline constexpr int kLcdPages = 8;
inline constexpr int kLcdPageColumns = 136;

class LcdRam {
public:
    void Write(int page, int column, int value) {
        if (Valid(page, column)) m_cells[page * kLcdPageColumns + column].Set(uint8_t(value));
    }
    int Read(int page, int column) const {
        return Valid(page, column) ? m_cells[page * kLcdPageColumns + column].Get() : 0;
    }
    void CopyPageOut(int page, std::span<uint8_t, kLcdPageColumns> out) const;
    void CopyPageIn(int page, std::span<const uint8_t, kLcdPageColumns> in);
    void Clear();

private:
    static bool Valid(int page, int column) {
        return unsigned(page) < kLcdPages && unsigned(column) < kLcdPageColumns;
    }
    std::array<RelaxedCell<uint8_t>, kLcdPages * kLcdPageColumns> m_cells;
};

}  // namespace pebblecast::zr480
