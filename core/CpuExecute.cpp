// The instruction decoder. One 16-bit word (two for jumps, calls and compare-and-branch),
// decoded by its high byte; every instruction's whole effect happens in its first cycle.
#include <array>
#include <utility>

#include "core/Cpu.h"

namespace pebblecast::zr480 {

template <int High, int Operand>
ExecResult Cpu::ExecuteOp(int pc, uint16_t w) {
    constexpr int hi = High;
    const int f = OperandOf<Operand>(w);  // data address, or the immediate k
    switch (hi) {
        case 0x00:
        case 0x2B: return ExecuteSpecial(w);
        // Logic, rotates and nibble moves. Even entries read [f] into A, odd ones modify [f].
        case 0x01: {
            AdvancePC(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, (a & 0x0F) << 4 | t >> 4);
            SetAcc((a & 0xF0) | (t & 0x0F));
            break;
        }
        case 0x02: AdvancePC(pc, 1), SetAccZ(Acc() | Load<Operand>(f)); break;
        case 0x03: AdvancePC(pc, 1), StoreZ<Operand>(f, LoadRmw<Operand>(f) | Acc()); break;
        case 0x04: AdvancePC(pc, 1), SetAccZ(Acc() & Load<Operand>(f)); break;
        case 0x05: AdvancePC(pc, 1), StoreZ<Operand>(f, LoadRmw<Operand>(f) & Acc()); break;
        case 0x06: AdvancePC(pc, 1), SetAccZ(Acc() ^ Load<Operand>(f)); break;
        case 0x07: AdvancePC(pc, 1), StoreZ<Operand>(f, LoadRmw<Operand>(f) ^ Acc()); break;
        case 0x08: AdvancePC(pc, 1), SetAccZ(~Load<Operand>(f)); break;
        case 0x09: AdvancePC(pc, 1), StoreZ<Operand>(f, ~LoadRmw<Operand>(f)); break;
        case 0x0A: {  // rotate right through carry
            AdvancePC(pc, 1);
            const int t = Load<Operand>(f);
            SetAcc(t >> 1 | Carry() << 7);
            SetFlags(CY, t & 1);
            break;
        }
        case 0x0B: {
            AdvancePC(pc, 1);
            const int t = LoadRmw<Operand>(f);
            Store<Operand>(f, t >> 1 | Carry() << 7);
            SetFlags(CY, t & 1);
            break;
        }
        case 0x0C: {  // rotate left through carry
            AdvancePC(pc, 1);
            const int t = Load<Operand>(f);
            SetAcc(t << 1 | Carry());
            SetFlags(CY, t >> 7);
            break;
        }
        case 0x0D: {
            AdvancePC(pc, 1);
            const int t = LoadRmw<Operand>(f);
            Store<Operand>(f, t << 1 | Carry());
            SetFlags(CY, t >> 7);
            break;
        }
        case 0x0E: AdvancePC(pc, 1), SetAcc(SwapNibbles(Load<Operand>(f))); break;
        case 0x0F: AdvancePC(pc, 1), Store<Operand>(f, SwapNibbles(LoadRmw<Operand>(f))); break;
        // Binary and decimal arithmetic.
        case 0x10:
            AdvancePC(pc, 1), m_alu.Add(Acc(), Load<Operand>(f), 0), AluToA(Alu::kAllFlags);
            break;
        case 0x11:
            AdvancePC(pc, 1);
            AluToF<Operand>(
                f, [&](int t) { m_alu.Add(t, Acc(), 0); }, Alu::kAllFlags, true);
            break;
        case 0x12:
            AdvancePC(pc, 1), m_alu.Add(Acc(), Load<Operand>(f), Carry()), AluToA(Alu::kAllFlags);
            break;
        case 0x13:
            AdvancePC(pc, 1);
            AluToF<Operand>(
                f, [&](int t) { m_alu.Add(t, Acc(), Carry()); }, Alu::kAllFlags, true);
            break;
        case 0x14:
            AdvancePC(pc, 1), m_alu.DecimalAdd(Acc(), Load<Operand>(f), Carry()),
                AluToA(Alu::kDecimal);
            break;
        case 0x15:
            AdvancePC(pc, 1);
            m_alu.DecimalAdd(LoadRmw<Operand>(f), Acc(), Carry());
            Store<Operand>(f, m_alu.Result());
            CopyAluFlags(Alu::kDecimal);
            break;
        case 0x16:
            AdvancePC(pc, 1), m_alu.Sub(Load<Operand>(f), Acc(), 0), AluToA(Alu::kAllFlags);
            break;
        case 0x17:
            AdvancePC(pc, 1);
            AluToF<Operand>(
                f, [&](int t) { m_alu.Sub(t, Acc(), 0); }, Alu::kAllFlags, false);
            break;
        case 0x18:
            AdvancePC(pc, 1), m_alu.Sub(Load<Operand>(f), Acc(), !Carry()), AluToA(Alu::kAllFlags);
            break;
        case 0x19:
            AdvancePC(pc, 1);
            AluToF<Operand>(
                f, [&](int t) { m_alu.Sub(t, Acc(), !Carry()); }, Alu::kAllFlags, false);
            break;
        case 0x1A:
            AdvancePC(pc, 1), m_alu.DecimalSub(Load<Operand>(f), Acc(), !Carry()),
                AluToA(Alu::kDecimal);
            break;
        case 0x1B:
            AdvancePC(pc, 1);
            m_alu.DecimalSub(LoadRmw<Operand>(f), Acc(), !Carry());
            Store<Operand>(f, m_alu.Result());
            CopyAluFlags(Alu::kDecimal);
            break;
        case 0x1C: AdvancePC(pc, 1), m_alu.Add(1, Load<Operand>(f), 0), AluToA(Alu::kCyZOv); break;
        case 0x1D:
            AdvancePC(pc, 1);
            AluToF<Operand>(
                f, [&](int t) { m_alu.Add(1, t, 0); }, Alu::kCyZOv, true);
            break;
        case 0x1E: AdvancePC(pc, 1), m_alu.Sub(Load<Operand>(f), 1, 0), AluToA(Alu::kCyZOv); break;
        case 0x1F:
            AdvancePC(pc, 1);
            AluToF<Operand>(
                f, [&](int t) { m_alu.Sub(t, 1, 0); }, Alu::kCyZOv, false);
            break;
        // Moves, clear, test and repeat.
        case 0x20: AdvancePC(pc, 1), SetAccZ(Load<Operand>(f)); break;
        case 0x21: AdvancePC(pc, 1), Store<Operand>(f, Acc()); break;
        case 0x22: AdvancePC(pc, 1), SetAcc(Load<Operand>(f) >> 1 | Carry() << 7); break;
        case 0x23: AdvancePC(pc, 1), SetAcc(Load<Operand>(f) << 1 | Carry()); break;
        case 0x24: AdvancePC(pc, 1), Store<Operand>(f, 0), SetFlags(Z, Z); break;
        case 0x25: AdvancePC(pc, 1), SetZ(Load<Operand>(f)); break;
        case 0x26:
            AdvancePC(pc, 1), Store<Operand>(f, (LoadRmw<Operand>(f) & 0xF0) | (Acc() & 0x0F));
            break;
        case 0x27: {  // repeat the next instruction [f] times (256 for 0)
            AdvancePC(pc, 1);
            const int v = Load<Operand>(f);
            m_repeatCounter = v == 0 ? 255 : v - 1;
            m_repeatAddress = GetPC();
            break;
        }
        case 0x28:
            AdvancePC(pc, 1), Store<Operand>(f, (LoadRmw<Operand>(f) & 0x0F) | (Acc() & 0x0F) << 4);
            break;
        case 0x29: AdvancePC(pc, 1), SetAcc(Load<Operand>(f) & 0x0F); break;
        case 0x2A: AdvancePC(pc, 1), SetAcc(Load<Operand>(f) >> 4); break;
        case 0x2C ... 0x2F: ExecuteTableRead(hi, f); break;
        case 0x30 ... 0x3F:  // short call into the first 4K words
            PushReturn(pc + 1);
            SetPC(w & 0x0FFF);
            break;
        // Immediate operands.
        case 0x40: AdvancePC(pc, 1), m_sfr.Write(TBL0, f); break;
        case 0x41: AdvancePC(pc, 1), m_sfr.Write(TBL1, f); break;
        case 0x42: AdvancePC(pc, 1), m_sfr.Write(TBL2, f); break;
        case 0x43: AdvancePC(pc, 1), m_sfr.Write(BANK0, f); break;
        case 0x44: AdvancePC(pc, 1), SetAccZ(Acc() | f); break;
        case 0x45: AdvancePC(pc, 1), SetAccZ(Acc() & f); break;
        case 0x46: AdvancePC(pc, 1), SetAccZ(Acc() ^ f); break;
        case 0x47: BranchIf(f <= Acc(), pc); break;
        case 0x48: BranchIf(Acc() <= f, pc); break;
        case 0x49: BranchIf(Acc() == f, pc); break;
        case 0x4A: AdvancePC(pc, 1), m_alu.Add(Acc(), f, 0), AluToA(Alu::kAllFlags); break;
        case 0x4B: AdvancePC(pc, 1), m_alu.Add(Acc(), f, Carry()), AluToA(Alu::kAllFlags); break;
        case 0x4C: AdvancePC(pc, 1), m_alu.Sub(f, Acc(), 0), AluToA(Alu::kAllFlags); break;
        case 0x4D: AdvancePC(pc, 1), m_alu.Sub(f, Acc(), !Carry()), AluToA(Alu::kAllFlags); break;
        case 0x4E: AdvancePC(pc, 1), SetAcc(f); break;
        case 0x4F: {
            AdvancePC(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, (t & 0x0F) << 4 | (a & 0x0F));
            SetAcc((a & 0xF0) | t >> 4);
            break;
        }
        // Decrement and branch.
        case 0x50: {
            m_instructionCycles = 2;
            AdvancePC(pc, 2);
            const int r = (Load<Operand>(f) - 1) & 0xFF;
            SetAcc(r);
            if (r != 0) Branch(FetchWord(pc + 1));
            break;
        }
        case 0x51: {  // STATUS is left alone
            m_instructionCycles = 2;
            AdvancePC(pc, 2);
            m_alu.Sub(PointerView<Operand>(f, LoadRmw<Operand>(f)), 1, 0);
            const int r = m_alu.Result();
            Store<Operand>(f, r);
            BorrowHook<Operand>(f, r, m_alu.Carry());
            if (r != 0) Branch(FetchWord(pc + 1));
            break;
        }
        // Nibble exchanges between A and [f].
        case 0x52: {
            AdvancePC(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, (a & 0x0F) | (t & 0xF0));
            SetAcc((a & 0xF0) | (t & 0x0F));
            break;
        }
        case 0x53: {
            AdvancePC(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, (a & 0x0F) << 4 | (t & 0x0F));
            SetAcc((a & 0xF0) | (t & 0xF0) >> 4);
            break;
        }
        case 0x54: {
            AdvancePC(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, a);
            SetAcc(t);
            break;
        }
        // Compare with [f] and branch.
        case 0x55:
            BranchIfData<Operand>(
                f, [this](int v) { return v <= Acc(); }, pc);
            break;
        case 0x56:
            BranchIfData<Operand>(
                f, [this](int v) { return Acc() <= v; }, pc);
            break;
        case 0x57:
            BranchIfData<Operand>(
                f, [this](int v) { return Acc() == v; }, pc);
            break;
        // Bit b of [f]: branch if clear, branch if set, clear, set, invert.
        case 0x58 ... 0x5F:
            BranchIfData<Operand>(
                f, [b = hi & 7](int v) { return !Bit(v, b); }, pc);
            break;
        case 0x60 ... 0x67:
            BranchIfData<Operand>(
                f, [b = hi & 7](int v) { return Bit(v, b); }, pc);
            break;
        case 0x68 ... 0x6F:
            AdvancePC(pc, 1), Store<Operand>(f, LoadRmw<Operand>(f) & ~(1 << (hi & 7)));
            break;
        case 0x70 ... 0x77:
            AdvancePC(pc, 1), Store<Operand>(f, LoadRmw<Operand>(f) | 1 << (hi & 7));
            break;
        case 0x78 ... 0x7F:
            AdvancePC(pc, 1), Store<Operand>(f, LoadRmw<Operand>(f) ^ 1 << (hi & 7));
            break;
        // Register moves: [d] := [f] and [f] := [d], d being register 0-31.
        case 0x80 ... 0x9F: AdvancePC(pc, 1), WriteData(hi & 0x1F, Load<Operand>(f)); break;
        case 0xA0 ... 0xBF: AdvancePC(pc, 1), Store<Operand>(f, ReadData(hi & 0x1F)); break;
        // Jump and call within the instruction's own 8K-word page.
        case 0xC0 ... 0xDF: SetPC((pc & ~0x1FFF) | (w & 0x1FFF)); break;
        case 0xE0 ... 0xFF:
            PushReturn(pc + 1);
            SetPC((pc & ~0x1FFF) | (w & 0x1FFF));
            break;
    }
    return ExecResult::Done;
}

namespace {

// One handler per high byte and operand class: `classes` gives the class for each value of the
// low byte's top two bits.
template <int... Classes, size_t... High>
constexpr std::array<Cpu::OpHandler, Cpu::kOpTableSize> MakeOpTable(std::index_sequence<High...>) {
    std::array<Cpu::OpHandler, Cpu::kOpTableSize> table{};
    size_t i = 0;
    ((..., (table[i++] = &Cpu::Dispatch<int(High / 4), std::array{Classes...}[High % 4]>)));
    return table;
}

}  // namespace

// The decoder's tables, indexed by the top ten bits of the word: the high byte, which selects
// the instruction, and the top two bits of the operand, which select the data space it reaches
// (registers, common RAM, banked RAM). Every entry is an instance of ExecuteOp with both fixed,
// so it compiles to just its own instruction on just its own kind of operand. The first holds
// for the ZR480 as configured (64 bytes of common RAM, read-modify-write reads below 64);
// anything else decodes its operands in full.
const std::array<Cpu::OpHandler, Cpu::kOpTableSize> Cpu::kOpTable =
    MakeOpTable<kRegisterOperand, kCommonOperand, kBankedOperand, kBankedOperand>(
        std::make_index_sequence<kOpTableSize>());
const std::array<Cpu::OpHandler, Cpu::kOpTableSize> Cpu::kAnyOperandTable =
    MakeOpTable<kAnyOperand, kAnyOperand, kAnyOperand, kAnyOperand>(
        std::make_index_sequence<kOpTableSize>());

const std::array<Cpu::OpHandler, Cpu::kOpTableSize> Cpu::kIdleTable = [] {
    std::array<OpHandler, kOpTableSize> table{};
    table.fill([](Cpu&, int, uint16_t) { return ExecResult::Done; });
    return table;
}();

// Words 0x0000-0x00FF and 0x2B00-0x2BFF: no-op, status set, HALT, long jump and call,
// returns; everything else there is undefined.
ExecResult Cpu::ExecuteSpecial(uint16_t w) {
    switch (w) {
        case 0x0000: AdvancePC(1); return ExecResult::Done;
        case 0x0001:
            AdvancePC(1);
            m_sfr.Write(STATUS, m_sfr.RawRead(STATUS) | 0x80);
            m_sfr.Write(STATUS, m_sfr.RawRead(STATUS) | 0x40);
            return ExecResult::Done;
        case 0x0002: Halt(); return ExecResult::Halted;
        case 0x2BFE: SetPC(PopReturn()); return ExecResult::Done;
        case 0x2BFF:
            SetPC(PopReturn());
            m_sfr.Write(SYSCTL, m_sfr.Read(SYSCTL) | kSysGie);
            return ExecResult::Done;
        case 0x0020 ... 0x003F: {  // long jump and long call
            m_instructionCycles = 2;
            const int pc = GetPC();
            const int target = ((w & 0x0F) << 16) + FetchWord(pc + 1);
            if (w >= 0x0030) PushReturn(pc + 2);
            SetPC(target & 0x1FFFF);
            return ExecResult::Done;
        }
        default: return ExecResult::Undefined;
    }
}

// Table reads fetch program memory a byte at a time through the 24-bit pointer TBL2:TBL1:TBL0:
// the low byte of a word at an even byte address, the high byte at an odd one. 0x2C plain,
// 0x2D post-increment, 0x2E post-decrement, 0x2F indexed by A.
void Cpu::ExecuteTableRead(int hi, int f) {
    m_instructionCycles = 2;
    AdvancePC(1);
    uint32_t t = m_sfr.Read(TBL2) << 16 | m_sfr.Read(TBL1) << 8 | m_sfr.Read(TBL0);
    const uint16_t word = FetchWord((hi == 0x2F ? t + Acc() : t) >> 1);
    WriteData(f, ((hi == 0x2F ? t + Acc() : t) & 1) ? word >> 8 : word & 0xFF);
    if (hi == 0x2D || hi == 0x2E) {
        t = hi == 0x2D ? t + 1 : t - 1;
        m_sfr.Write(TBL2, (t >> 16) & 0xFF);
        m_sfr.Write(TBL1, (t >> 8) & 0xFF);
        m_sfr.Write(TBL0, t & 0xFF);
    }
}

}  // namespace pebblecast::zr480
