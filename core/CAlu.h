#pragma once
// The 8-bit binary and decimal adder with its six flags.
#include <cstdint>

#include "Registers.h"

namespace zr480 {

class CAlu {
public:
    virtual ~CAlu() = default;

    void Add(int x, int y, int carry);
    // x - y - borrow; CY = 1 means no borrow.
    void Sub(int x, int y, int borrow);
    void DecimalAdd(int x, int y, int carry);
    void DecimalSub(int x, int y, int borrow);

    int Result() const { return m_result; }
    // The flags as STATUS bits (CY, DC, Z, OV, LE, GE).
    uint8_t Flags() const {
        return uint8_t((m_cy ? CY : 0) | (m_dc ? DC : 0) | (m_z ? Z : 0) | (m_ov ? OV : 0) |
                       (m_le ? LE : 0) | (m_ge ? GE : 0));
    }
    int Carry() const { return m_cy; }

    // The groups of flags the instructions copy into STATUS.
    static constexpr uint8_t kAllFlags = CY | DC | Z | OV | LE | GE;
    static constexpr uint8_t kCyZOv = CY | Z | OV;
    static constexpr uint8_t kDecimal = CY | DC | Z;

private:
    int m_carryIn = 0;
    int m_y = 0;
    int m_x = 0;
    int m_result = 0;
    int m_cy = 0;
    int m_dc = 0;
    int m_z = 0;
    int m_ov = 0;
    int m_ge = 0;
    int m_le = 0;
};

}  // namespace zr480
