#include "core/Alu.h"

namespace pebblecast::zr480 {

void Alu::DecimalAdd(int x, int y, int carry) {
    int lo = (x & 0x0F) + (y & 0x0F) + (carry & 0x0F);
    const bool dc = lo >= 10;
    if (dc) lo = (lo + 6) & 0x0F;
    int hi = ((x >> 4) & 0x0F) + ((y >> 4) & 0x0F) + ((carry & 0xF0) >> 4) + dc;
    const bool cy = hi >= 10;
    if (cy) hi = (hi + 6) & 0x0F;
    SetDecimalFlags(hi, lo, dc, cy);
}

void Alu::DecimalSub(int x, int y, int borrow) {
    // Adds the complement: two's complement without a borrow, one's complement with one.
    const int yy = (borrow & 1) ? ~y : -y;
    int lo = (x & 0x0F) + (yy & 0x0F);
    bool dc = lo >= 0x10;
    lo &= 0x0F;
    int hi = ((x & 0xF0) >> 4) + ((yy & 0xF0) >> 4) + dc;
    bool cy = hi >= 0x10;
    hi &= 0x0F;
    // Subtracting nothing never borrows; a digit that borrowed is corrected by ten.
    if (((y + borrow) & 0xFF) == 0) cy = true;
    if (((y + borrow) & 0x0F) == 0) dc = true;
    if (!dc) lo = (lo + 10) & 0x0F;
    if (!cy) hi = (hi + 10) & 0x0F;
    SetDecimalFlags(hi, lo, dc, cy);
}

}  // namespace pebblecast::zr480
