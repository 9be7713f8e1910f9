// The instruction decoder. One 16-bit word (two for jumps, calls and compare-and-branch),
// decoded by its high byte; every instruction's whole effect happens in its first cycle.
#include "CCpu.h"

namespace zr480 {

// Only the bits in mask change; the rest of STATUS is reread raw and written back, so
// CopyAluFlags(kCyZOv) leaves DC, LE and GE as they were.
void CCpu::SetFlags(uint8_t mask, uint8_t flags) {
    m_sfr.Write(STATUS, (m_sfr.RawRead(STATUS) & ~mask) | (flags & mask));
}

// Arithmetic on PTR1 and PTR2 sees BANK:PTR as one linear pointer: the pointer's low seven
// bits with bank bit 0 as bit 7.
int CCpu::PointerView(int f, int value) const {
    // Other addresses keep value; PTR1 = 0x05 with BANK1 = 3 gives 0x85.
    if (f == PTR1) return (m_sfr.RawRead(PTR1) & 0x7F) | (m_sfr.RawRead(BANK1) & 1) << 7;
    if (f == PTR2) return (m_sfr.RawRead(PTR2) & 0x7F) | (m_sfr.RawRead(BANK2) & 1) << 7;
    return value;
}

int CCpu::TableAddress() const {
    return m_sfr.Read(TBL2) << 16 | m_sfr.Read(TBL1) << 8 | m_sfr.Read(TBL0);
}

void CCpu::SetTableAddress(uint32_t t) {
    m_sfr.Write(TBL2, (t >> 16) & 0xFF);
    m_sfr.Write(TBL1, (t >> 8) & 0xFF);
    m_sfr.Write(TBL0, t & 0xFF);
}

// Table data is read a byte at a time: the low byte of a program word at an even byte
// address, the high byte at an odd one.
void CCpu::TableRead(int f, uint32_t t) {
    // Byte address 0x1235 reads word 0x91A and takes its high byte; FetchWord masks the word
    // address to the program's range.
    const uint16_t word = FetchWord(t >> 1);
    WriteData(f, (t & 1) ? word >> 8 : word & 0xFF);
}

int CCpu::Execute() {
    if (m_chipVariant != kVariantZR480) return 0;  // an unrecognised chip executes nothing
    // Interrupts are checked before the fetch, so the word fetched is at whatever PC
    // InterruptCheck leaves.
    InterruptCheck();
    const int pc = GetPC();
    const uint16_t w = FetchWord(pc);
    const uint16_t n = FetchWord(pc + 1);
    const int hi = w >> 8;
    m_instructionCycles = 1;

    // The high-byte ranges are tested from the top down, so each branch sees only its own span;
    // 0x30-0x3F are short calls, and 0x01-0x2F other than 0x2B go to the register operations.
    if (hi >= 0x80) {
        ExecuteMoveOrPage(w);
    } else if (hi >= 0x58) {
        ExecuteBitOp(w, n);
    } else if (hi >= 0x40) {
        ExecuteLiteralOp(hi, w & 0xFF, n);
    } else if (hi >= 0x30) {
        // Short call into the first 4K words.
        PushReturn(pc + 1);
        // pc + 1 is pushed before the jump; 0x3ABC calls word 0xABC.
        SetPC(w & 0x0FFF);
    } else if (hi == 0x00 || hi == 0x2B) {
        return ExecuteSpecial(w, n);
    } else {
        ExecuteRegisterOp(hi, w & 0xFF);
    }
    return 0;
}

// Words 0x0000-0x00FF and 0x2B00-0x2BFF: no-op, status set, HALT, long jump and call,
// returns; everything else there is undefined.
int CCpu::ExecuteSpecial(uint16_t w, uint16_t n) {
    switch (w) {
        case 0x0000: AdvancePC(1); return 0;
        case 0x0001:
            AdvancePC(1);
            m_sfr.Write(STATUS, m_sfr.RawRead(STATUS) | 0x80);
            m_sfr.Write(STATUS, m_sfr.RawRead(STATUS) | 0x40);
            return 0;
        case 0x0002: Halt(); return 0;
        case 0x2BFE: SetPC(PopReturn()); return 0;
        case 0x2BFF:
            SetPC(PopReturn());
            m_sfr.Write(SYSCTL, m_sfr.Read(SYSCTL) | kSysGie);
            return 0;
        default: break;
    }
    // Words 0x0020-0x002F jump and 0x0030-0x003F call: the low nibble gives bits 16-19 and n the
    // rest, then 17 bits are kept, so 0x0031 with n = 0x2345 calls 0x12345, pushing pc + 2.
    if ((w >> 4) == 2 || (w >> 4) == 3) {
        m_instructionCycles = 2;
        const int target = ((w & 0x0F) << 16) + n;
        if ((w >> 4) == 3) PushReturn(GetPC() + 2);
        SetPC(target & 0x1FFFF);
        return 0;
    }
    // Undefined words return 1 without moving the PC.
    return 1;
}

// High bytes 0x01-0x2F: operations on a data address f.
void CCpu::ExecuteRegisterOp(int hi, int f) {
    // Table reads take two cycles and use TBL2:TBL1:TBL0 as a byte address; 0x2F adds ACC but
    // leaves the table address as it was.
    if (hi >= 0x2C) {
        // Table reads: 0x2C plain, 0x2D post-increment, 0x2E post-decrement, 0x2F indexed.
        m_instructionCycles = 2;
        AdvancePC(1);
        const uint32_t t = TableAddress();
        if (hi == 0x2F) {
            TableRead(f, t + Acc());
            return;
        }
        TableRead(f, t);
        if (hi == 0x2D) SetTableAddress(t + 1);
        if (hi == 0x2E) SetTableAddress(t - 1);
        return;
    }
    // The PC moves past the word first, so 0x27 records the next instruction's address.
    AdvancePC(1);
    const int a = Acc();
    // Codes that write f back read it through ReadRmw; among 0x02-0x09 the even codes put the
    // result in ACC, the odd ones in f, and set only Z.
    switch (hi) {
        // ACC = 0x3C and [f] = 0xA5 give [f] = 0xCA and ACC = 0x35.
        case 0x01: {  // swap low nibbles through the high nibble of f
            const int t = ReadRmw(f);
            WriteData(f, (a & 0x0F) << 4 | t >> 4);
            SetAcc((a & 0xF0) | (t & 0x0F));
            break;
        }
        case 0x02: SetAcc(a | ReadData(f)), SetZ(Acc()); break;
        case 0x03: {
            const int r = ReadRmw(f) | a;
            WriteData(f, r), SetZ(r);
            break;
        }
        case 0x04: SetAcc(a & ReadData(f)), SetZ(Acc()); break;
        case 0x05: {
            const int r = ReadRmw(f) & a;
            WriteData(f, r), SetZ(r);
            break;
        }
        case 0x06: SetAcc(a ^ ReadData(f)), SetZ(Acc()); break;
        case 0x07: {
            const int r = ReadRmw(f) ^ a;
            WriteData(f, r), SetZ(r);
            break;
        }
        case 0x08: SetAcc(~ReadData(f)), SetZ(Acc()); break;
        case 0x09: {
            const int r = ~ReadRmw(f) & 0xFF;
            WriteData(f, r), SetZ(r);
            break;
        }
        // 0x0A puts the result in ACC, 0x0B in f; [f] = 0x03 with CY clear gives 0x01 and sets CY
        // from bit 0.
        case 0x0A:
        case 0x0B: {  // rotate right through carry
            const int t = hi == 0x0A ? ReadData(f) : ReadRmw(f);
            const int r = t >> 1 | Carry() << 7;
            hi == 0x0A ? SetAcc(r) : WriteData(f, r);
            SetFlags(CY, t & 1);
            break;
        }
        // [f] = 0x81 with CY clear gives 0x02 and sets CY from bit 7.
        case 0x0C:
        case 0x0D: {  // rotate left through carry
            const int t = hi == 0x0C ? ReadData(f) : ReadRmw(f);
            const int r = (t << 1 | Carry()) & 0xFF;
            hi == 0x0C ? SetAcc(r) : WriteData(f, r);
            SetFlags(CY, t >> 7);
            break;
        }
        case 0x0E: {
            const int t = ReadData(f);
            SetAcc((t << 4 | t >> 4) & 0xFF);
            break;
        }
        case 0x0F: {
            const int t = ReadRmw(f);
            WriteData(f, (t << 4 | t >> 4) & 0xFF);
            break;
        }
        case 0x10:
            m_alu.Add(a, ReadData(f), 0), SetAcc(m_alu.Result()), CopyAluFlags(CAlu::kAllFlags);
            break;
        case 0x12:
            m_alu.Add(a, ReadData(f), Carry()), SetAcc(m_alu.Result()),
                CopyAluFlags(CAlu::kAllFlags);
            break;
        // PTR1 and PTR2 are added as their bank-extended view; STATUS is updated before CarryHook
        // gets the stored result and the carry out.
        case 0x11:
        case 0x13: {
            const int t = PointerView(f, ReadRmw(f));
            m_alu.Add(t, a, hi == 0x13 ? Carry() : 0);
            WriteData(f, m_alu.Result());
            CopyAluFlags(CAlu::kAllFlags);
            CarryHook(f, m_alu.Result(), m_alu.Carry());
            break;
        }
        // The carry is passed whole, and DecimalAdd adds its low nibble to the units; only CY, DC
        // and Z reach STATUS.
        case 0x14:
            m_alu.DecimalAdd(a, ReadData(f), Carry()), SetAcc(m_alu.Result()),
                CopyAluFlags(CAlu::kDecimal);
            break;
        case 0x15: {
            m_alu.DecimalAdd(ReadRmw(f), a, Carry());
            WriteData(f, m_alu.Result());
            CopyAluFlags(CAlu::kDecimal);
            break;
        }
        // Subtraction is [f] - ACC; the with-borrow forms pass !CY, since CY = 1 means no borrow:
        // [f] = 5, ACC = 3 and CY clear give 1.
        case 0x16:
            m_alu.Sub(ReadData(f), a, 0), SetAcc(m_alu.Result()), CopyAluFlags(CAlu::kAllFlags);
            break;
        case 0x18:
            m_alu.Sub(ReadData(f), a, !Carry()), SetAcc(m_alu.Result()),
                CopyAluFlags(CAlu::kAllFlags);
            break;
        case 0x17:
        case 0x19: {
            const int t = PointerView(f, ReadRmw(f));
            m_alu.Sub(t, a, hi == 0x19 ? !Carry() : 0);
            WriteData(f, m_alu.Result());
            CopyAluFlags(CAlu::kAllFlags);
            BorrowHook(f, m_alu.Result(), m_alu.Carry());
            break;
        }
        case 0x1A:
            m_alu.DecimalSub(ReadData(f), a, !Carry()), SetAcc(m_alu.Result()),
                CopyAluFlags(CAlu::kDecimal);
            break;
        case 0x1B: {
            m_alu.DecimalSub(ReadRmw(f), a, !Carry());
            WriteData(f, m_alu.Result());
            CopyAluFlags(CAlu::kDecimal);
            break;
        }
        // Increment copies only CY, Z and OV, so DC, LE and GE keep their last values; 0xFF
        // becomes 0 with CY and Z set.
        case 0x1C:
            m_alu.Add(1, ReadData(f), 0), SetAcc(m_alu.Result()), CopyAluFlags(CAlu::kCyZOv);
            break;
        case 0x1D: {
            m_alu.Add(1, PointerView(f, ReadRmw(f)), 0);
            WriteData(f, m_alu.Result());
            CopyAluFlags(CAlu::kCyZOv);
            CarryHook(f, m_alu.Result(), m_alu.Carry());
            break;
        }
        // Decrement is Sub by one, so 0 becomes 0xFF with CY clear (a borrow) and Z clear.
        case 0x1E:
            m_alu.Sub(ReadData(f), 1, 0), SetAcc(m_alu.Result()), CopyAluFlags(CAlu::kCyZOv);
            break;
        case 0x1F: {
            m_alu.Sub(PointerView(f, ReadRmw(f)), 1, 0);
            WriteData(f, m_alu.Result());
            CopyAluFlags(CAlu::kCyZOv);
            BorrowHook(f, m_alu.Result(), m_alu.Carry());
            break;
        }
        case 0x20: SetAcc(ReadData(f)), SetZ(Acc()); break;
        case 0x21: WriteData(f, a); break;
        case 0x22: SetAcc(ReadData(f) >> 1 | Carry() << 7); break;
        case 0x23: SetAcc(ReadData(f) << 1 | Carry()); break;
        case 0x24: WriteData(f, 0), SetFlags(Z, Z); break;
        case 0x25: SetZ(ReadData(f)); break;
        case 0x26: WriteData(f, (ReadRmw(f) & 0xF0) | (a & 0x0F)); break;
        // [f] = 3 stores 2 and [f] = 0 stores 255; the address stored is that of the instruction
        // after this one.
        case 0x27: {  // repeat the next instruction [f] times (256 for 0)
            const int v = ReadData(f);
            m_repeatCounter = v == 0 ? 255 : v - 1;
            m_repeatAddress = GetPC();
            break;
        }
        case 0x28: WriteData(f, (ReadRmw(f) & 0x0F) | (a & 0x0F) << 4); break;
        case 0x29: SetAcc(ReadData(f) & 0x0F); break;
        case 0x2A: SetAcc(ReadData(f) >> 4); break;
        default: break;
    }
}

// High bytes 0x40-0x57: immediate operands, compare-and-branch and decrement-and-branch.
void CCpu::ExecuteLiteralOp(int hi, int k, uint16_t n) {
    // These forms carry a branch target in n; the PC passes both words before Branch, which keeps
    // bit 16 of that PC and adds n: PC 0x10202 with n = 0x40 goes to 0x10040.
    const bool twoWords = (hi >= 0x47 && hi <= 0x49) || hi == 0x50 || hi == 0x51 || hi >= 0x55;
    if (twoWords) m_instructionCycles = 2;
    AdvancePC(twoWords ? 2 : 1);
    const int a = Acc();
    const int f = k;
    switch (hi) {
        case 0x40: m_sfr.Write(TBL0, k); break;
        case 0x41: m_sfr.Write(TBL1, k); break;
        case 0x42: m_sfr.Write(TBL2, k); break;
        case 0x43: m_sfr.Write(BANK0, k); break;
        case 0x44: SetAcc(a | k), SetZ(Acc()); break;
        case 0x45: SetAcc(a & k), SetZ(Acc()); break;
        case 0x46: SetAcc(a ^ k), SetZ(Acc()); break;
        // Literal compares are unsigned, touch no flags, and branch on k <= ACC, ACC <= k and
        // equality.
        case 0x47:
            if (k <= a) Branch(n);
            break;
        case 0x48:
            if (a <= k) Branch(n);
            break;
        case 0x49:
            if (a == k) Branch(n);
            break;
        case 0x4A: m_alu.Add(a, k, 0), SetAcc(m_alu.Result()), CopyAluFlags(CAlu::kAllFlags); break;
        case 0x4B:
            m_alu.Add(a, k, Carry()), SetAcc(m_alu.Result()), CopyAluFlags(CAlu::kAllFlags);
            break;
        // Subtraction here is k - ACC, the literal first.
        case 0x4C: m_alu.Sub(k, a, 0), SetAcc(m_alu.Result()), CopyAluFlags(CAlu::kAllFlags); break;
        case 0x4D:
            m_alu.Sub(k, a, !Carry()), SetAcc(m_alu.Result()), CopyAluFlags(CAlu::kAllFlags);
            break;
        case 0x4E: SetAcc(k); break;
        // ACC = 0x12 and [f] = 0x34 give [f] = 0x42 and ACC = 0x13.
        case 0x4F: {
            const int t = ReadRmw(f);
            WriteData(f, (t & 0x0F) << 4 | (a & 0x0F));
            SetAcc((a & 0xF0) | t >> 4);
            break;
        }
        // Only ACC receives [f] - 1 and f keeps its value: [f] = 1 gives 0 and falls through, [f]
        // = 0 gives 0xFF and branches.
        case 0x50: {
            const int r = (ReadData(f) - 1) & 0xFF;
            SetAcc(r);
            if (r != 0) Branch(n);
            break;
        }
        case 0x51: {  // decrement and branch; STATUS is left alone
            // The ALU result is used but its flags are never copied; BorrowHook still sees the
            // borrow.
            m_alu.Sub(PointerView(f, ReadRmw(f)), 1, 0);
            const int r = m_alu.Result();
            WriteData(f, r);
            BorrowHook(f, r, m_alu.Carry());
            if (r != 0) Branch(n);
            break;
        }
        // Swaps the low nibbles: ACC = 0x12 and [f] = 0x34 give [f] = 0x32 and ACC = 0x14.
        case 0x52: {
            const int t = ReadRmw(f);
            WriteData(f, (a & 0x0F) | (t & 0xF0));
            SetAcc((a & 0xF0) | (t & 0x0F));
            break;
        }
        case 0x53: {
            const int t = ReadRmw(f);
            WriteData(f, (a & 0x0F) << 4 | (t & 0x0F));
            SetAcc((a & 0xF0) | (t & 0xF0) >> 4);
            break;
        }
        case 0x54: {
            const int t = ReadRmw(f);
            WriteData(f, a);
            SetAcc(t);
            break;
        }
        case 0x55:
            if (ReadData(f) <= a) Branch(n);
            break;
        case 0x56:
            if (a <= ReadData(f)) Branch(n);
            break;
        case 0x57:
            if (a == ReadData(f)) Branch(n);
            break;
        default: break;
    }
}

// High bytes 0x58-0x7F: test bit b and branch, clear, set or invert bit b.
void CCpu::ExecuteBitOp(uint16_t w, uint16_t n) {
    // w >> 11 is 0x0B for high bytes 0x58-0x5F, up to 0x0F for 0x78-0x7F; the high byte's low
    // three bits pick the bit, so 0x6A10 clears bit 2 of address 0x10.
    const int group = w >> 11;
    const int bit = (w >> 8) & 7;
    const int f = w & 0xFF;
    // 0x0B branches when the bit is clear, 0x0C when it is set; both move past two words first.
    if (group <= 0x0C) {
        m_instructionCycles = 2;
        AdvancePC(2);
        const int set = Bit(ReadData(f), bit);
        if (set == (group == 0x0C)) Branch(n);
        return;
    }
    AdvancePC(1);
    const int t = ReadRmw(f);
    switch (group) {
        case 0x0D: WriteData(f, t & ~(1 << bit)); break;
        case 0x0E: WriteData(f, t | 1 << bit); break;
        default: WriteData(f, t ^ 1 << bit); break;
    }
}

// High bytes 0x80-0xFF: register-to-data moves, and jumps and calls within the 8K page.
void CCpu::ExecuteMoveOrPage(uint16_t w) {
    // d is one of the first 32 data addresses; w >> 13 is 4 for [f] to d, 5 for d to f, 6 for a
    // jump and 7 for a call.
    const int d = (w >> 8) & 0x1F;
    const int f = w & 0xFF;
    const int pc = GetPC();
    switch (w >> 13) {
        case 4: AdvancePC(1), WriteData(d, ReadData(f)); break;
        case 5: AdvancePC(1), WriteData(f, ReadData(d)); break;
        // Jumps and calls keep the PC's bits above the 8K page: at 0x4567, 0xC123 goes to 0x4123,
        // and a call pushes pc + 1.
        case 6: SetPC((pc & ~0x1FFF) | (w & 0x1FFF)); break;
        default:
            PushReturn(pc + 1);
            SetPC((pc & ~0x1FFF) | (w & 0x1FFF));
            break;
    }
}

}  // namespace zr480
