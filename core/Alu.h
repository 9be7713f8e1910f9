#pragma once
// The 8-bit binary and decimal adder with its six flags (STATUS bit layout: CY, DC, Z, OV,
// LE, GE). Every instruction that computes goes through here, so the operations are inline.
#include <array>
#include <cstdint>

#include "core/Registers.h"

namespace pebblecast::zr480 {

class Alu {
public:
    // x + y + carry, carry being 0 or 1.
    ZR480_HOT void Add(int x, int y, int carry) {
        const int ux = x & 0xFF, uy = y & 0xFF;
        const int sum = ux + uy + carry;  // 0-511
        m_result = sum & 0xFF;
        // DC is the carry into bit 4; the sum and how many operands are negative give the rest.
        m_flags = uint8_t(kSumFlags[((ux & 0x80) + (uy & 0x80)) << 2 | sum] |
                          ((ux ^ uy ^ sum) & 0x10) >> 3);
    }

    // x - y - borrow; CY = 1 means no borrow.
    ZR480_HOT void Sub(int x, int y, int borrow) {
        const int ux = x & 0xFF, uy = y & 0xFF;
        // Two's-complement addition of the negated subtrahend gives the result.
        Add(x, (~(y + borrow) & 0xFF) + 1, 0);
        if (borrow == 0) {
            // Without a borrow the flags compare the operands directly.
            const bool ov =
                (ux & 0x7F) < (uy & 0x7F) ? Bit(ux, 7) && !Bit(uy, 7) : !Bit(ux, 7) && Bit(uy, 7);
            m_flags =
                uint8_t((ux >= uy ? CY : 0) | ((ux & 0x0F) >= (uy & 0x0F) ? DC : 0) |
                        (ux == uy ? Z : 0) | (ov ? OV : 0) | (int8_t(ux) <= int8_t(uy) ? LE : 0) |
                        (int8_t(ux) >= int8_t(uy) ? GE : 0));
        } else if (ux == uy) {
            m_flags = uint8_t((m_flags & ~(OV | GE)) | LE);
        }
    }

    void DecimalAdd(int x, int y, int carry);
    void DecimalSub(int x, int y, int borrow);

    int Result() const { return m_result; }
    uint8_t Flags() const { return m_flags; }
    int Carry() const { return m_flags & CY; }

    // The groups of flags the instructions copy into STATUS.
    static constexpr uint8_t kAllFlags = CY | DC | Z | OV | LE | GE;
    static constexpr uint8_t kCyZOv = CY | Z | OV;
    static constexpr uint8_t kDecimal = CY | DC | Z;

private:
    // CY and Z of an unsigned sum 0-511, and OV (the signed sum left the byte's range), LE and
    // GE (it compares with zero) of the signed sum, which is the unsigned sum less 256 for each
    // negative operand: by the sum plus 512 times the count of negative operands.
    static constexpr std::array<uint8_t, 3 * 512> kSumFlags = [] {
        std::array<uint8_t, 3 * 512> flags{};
        for (int negatives = 0; negatives < 3; ++negatives)
            for (int sum = 0; sum < 512; ++sum) {
                const int s = sum - 256 * negatives;
                flags[negatives * 512 + sum] =
                    uint8_t((sum >> 8 ? CY : 0) | ((sum & 0xFF) == 0 ? Z : 0) |
                            (s < -128 || s > 127 ? OV : 0) | (s <= 0 ? LE : 0) | (s >= 0 ? GE : 0));
            }
        return flags;
    }();

    // The decimal operations leave OV, LE and GE as they were.
    void SetDecimalFlags(int hi, int lo, bool dc, bool cy) {
        m_result = (hi * 16 + lo) & 0xFF;
        m_flags = uint8_t((m_flags & (OV | LE | GE)) | (cy ? CY : 0) | (dc ? DC : 0) |
                          (m_result == 0 ? Z : 0));
    }

    int m_result = 0;
    uint8_t m_flags = 0;
};

}  // namespace pebblecast::zr480
