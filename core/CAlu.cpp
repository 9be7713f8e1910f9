/*
 * Binary and BCD add and subtract on bytes, each flag kept as its own int and packed into STATUS
 * bits by Flags; Sub runs Add on the negated subtrahend, then may rewrite the flags.
 */
#include "CAlu.h"

namespace zr480 {

namespace {
int Signed8(int v) {
    return static_cast<int8_t>(static_cast<uint8_t>(v));
}
}  // namespace

void CAlu::Add(int x, int y, int carry) {
    m_x = x;
    m_y = y;
    m_carryIn = carry;
    const int ux = x & 0xFF, uy = y & 0xFF, uc = carry & 0xFF;
    const int sum = ux + uy + uc;
    m_result = sum & 0xFF;
    m_cy = sum >= 0x100;
    m_dc = (ux & 0x0F) + (uy & 0x0F) + (uc & 0x0F) >= 0x10;
    m_z = m_result == 0;
    // A carry of 0 or 1 enters the signed sum as itself: 0x7F + 0x01 gives 128, so OV; 0x80 + 0x80
    // gives -256, so OV, with result 0.
    const int s = Signed8(ux) + Signed8(uy) + Signed8(uc);
    m_ov = s < -128 || s > 127;
    m_le = s <= 0;
    m_ge = s >= 0;
}

void CAlu::Sub(int x, int y, int borrow) {
    // With a borrow and unequal operands the Add flags stand: 5 - 3 - 1 adds 0xFC to 5, giving
    // 0x101, so result 1 with CY set.
    const int ux = x & 0xFF, uy = y & 0xFF;
    // Two's-complement addition of the negated subtrahend gives the result.
    Add(x, (~(y + borrow) & 0xFF) + 1, 0);
    if (borrow == 0) {
        // Without a borrow the flags compare the operands directly.
        m_cy = ux >= uy;
        m_dc = (ux & 0x0F) >= (uy & 0x0F);
        m_z = ux == uy;
        if ((ux & 0x7F) < (uy & 0x7F))
            m_ov = Bit(ux, 7) && !Bit(uy, 7);
        else
            m_ov = !Bit(ux, 7) && Bit(uy, 7);
        m_le = Signed8(ux) <= Signed8(uy);
        m_ge = Signed8(ux) >= Signed8(uy);
    } else if (ux == uy) {
        m_ov = 0;
        m_le = 1;
        m_ge = 0;
    }
}

void CAlu::DecimalAdd(int x, int y, int carry) {
    m_x = x;
    m_y = y;
    m_carryIn = carry;
    // The carry's low nibble goes to the units and its high nibble to the tens: 0x19 + 0x03 gives
    // units 12, corrected to 2 with DC, then tens 1 + 0 + 1 = 2, so 0x22.
    int lo = (x & 0x0F) + (y & 0x0F) + (carry & 0x0F);
    if (lo < 10) {
        m_dc = 0;
    } else {
        lo = (lo + 6) & 0x0F;
        m_dc = 1;
    }
    int hi = ((x >> 4) & 0x0F) + ((y >> 4) & 0x0F) + ((carry & 0xF0) >> 4) + m_dc;
    if (hi < 10) {
        m_cy = 0;
    } else {
        hi = (hi + 6) & 0x0F;
        m_cy = 1;
    }
    m_result = (hi * 16 + lo) & 0xFF;
    m_z = m_result == 0;
}

void CAlu::DecimalSub(int x, int y, int borrow) {
    m_x = x;
    // Adding the ten's-complement: two's complement without a borrow, one's with one.
    const int yy = (borrow & 1) ? ~y : -y;
    int lo = (x & 0x0F) + (yy & 0x0F);
    if (lo < 0x10) {
        m_dc = 0;
    } else {
        lo &= 0x0F;
        m_dc = 1;
    }
    int hi = ((x & 0xF0) >> 4) + ((yy & 0xF0) >> 4) + m_dc;
    if (hi < 0x10) {
        m_cy = 0;
    } else {
        hi &= 0x0F;
        m_cy = 1;
    }
    if (((y + borrow) & 0xFF) == 0) m_cy = 1;
    if (((y + borrow) & 0x0F) == 0) m_dc = 1;
    if (!m_dc) lo = (lo + 10) & 0x0F;
    if (!m_cy) hi = (hi + 10) & 0x0F;
    m_result = (hi * 16 + lo) & 0xFF;
    m_z = m_result == 0;
    m_y = y;
    m_carryIn = borrow;
}

}  // namespace zr480
