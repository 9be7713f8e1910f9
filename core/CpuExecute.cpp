// The instruction decoder. One 16-bit word (two for jumps, calls and compare-and-branch),
// decoded by its high byte; every instruction's whole effect happens in its first cycle.
#include <array>
#include <type_traits>
#include <utility>

#include "core/Cpu.h"

namespace pebblecast::zr480 {

template <int High, int Operand, bool Plain>
ExecResult Cpu::ExecuteOp(int pc, uint16_t w) {
    // The fields in the high byte, b and d, are constants here.
    constexpr int b = BitNumber(High << 8), d = RegisterNumber(High << 8);
    const int f = OperandOf<Operand>(w);  // data address, or the immediate k
    // The adder keeps nothing from one instruction to the next: a local one lets the compiler
    // keep its result and flags in registers.
    Alu alu;
    // The switch is on a literal constant, which GCC folds at once at every optimisation level.
    // A switch on the call or on a constexpr enum variable stays whole at -O0 (every case compiled
    // into each of the 1024 handlers) and, when optimising, until after early inlining, which
    // then weighs every case.
    switch (static_cast<Op>(std::integral_constant<int, int(OpOfHighByte(High))>::value)) {
        // Told apart by the whole word.
        case Op::NOP:
        case Op::STSET:
        case Op::HALT:
        case Op::RET:
        case Op::RETI:
        case Op::LJMP:
        case Op::LCALL: return ExecuteSpecial(w);
        // Logic, rotates and nibble moves. Even entries read [f] into A, odd ones modify [f].
        case Op::RRD: {
            Advance<Plain>(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, (a & 0x0F) << 4 | t >> 4);
            SetAcc((a & 0xF0) | (t & 0x0F));
            break;
        }
        case Op::ORA: Advance<Plain>(pc, 1), SetAccZ(Acc() | Load<Operand>(f)); break;
        case Op::ORF: Advance<Plain>(pc, 1), StoreZ<Operand>(f, LoadRmw<Operand>(f) | Acc()); break;
        case Op::ANDA: Advance<Plain>(pc, 1), SetAccZ(Acc() & Load<Operand>(f)); break;
        case Op::ANDF:
            Advance<Plain>(pc, 1), StoreZ<Operand>(f, LoadRmw<Operand>(f) & Acc());
            break;
        case Op::XORA: Advance<Plain>(pc, 1), SetAccZ(Acc() ^ Load<Operand>(f)); break;
        case Op::XORF:
            Advance<Plain>(pc, 1), StoreZ<Operand>(f, LoadRmw<Operand>(f) ^ Acc());
            break;
        case Op::COMA: Advance<Plain>(pc, 1), SetAccZ(~Load<Operand>(f)); break;
        case Op::COMF: Advance<Plain>(pc, 1), StoreZ<Operand>(f, ~LoadRmw<Operand>(f)); break;
        case Op::RRCA: {  // rotate right through carry
            Advance<Plain>(pc, 1);
            const int t = Load<Operand>(f);
            SetAcc(t >> 1 | Carry() << 7);
            SetFlags(CY, t & 1);
            break;
        }
        case Op::RRCF: {
            Advance<Plain>(pc, 1);
            const int t = LoadRmw<Operand>(f);
            Store<Operand>(f, t >> 1 | Carry() << 7);
            SetFlags(CY, t & 1);
            break;
        }
        case Op::RLCA: {  // rotate left through carry
            Advance<Plain>(pc, 1);
            const int t = Load<Operand>(f);
            SetAcc(t << 1 | Carry());
            SetFlags(CY, t >> 7);
            break;
        }
        case Op::RLCF: {
            Advance<Plain>(pc, 1);
            const int t = LoadRmw<Operand>(f);
            Store<Operand>(f, t << 1 | Carry());
            SetFlags(CY, t >> 7);
            break;
        }
        case Op::SWAPA: Advance<Plain>(pc, 1), SetAcc(SwapNibbles(Load<Operand>(f))); break;
        case Op::SWAPF:
            Advance<Plain>(pc, 1), Store<Operand>(f, SwapNibbles(LoadRmw<Operand>(f)));
            break;
        // Binary and decimal arithmetic.
        case Op::ADDA:
            Advance<Plain>(pc, 1), alu.Add(Acc(), Load<Operand>(f), 0), AluToA(alu, Alu::kAllFlags);
            break;
        case Op::ADDF:
            Advance<Plain>(pc, 1);
            AluToF<Operand>(
                alu, f, [&](int t) { alu.Add(t, Acc(), 0); }, Alu::kAllFlags, true);
            break;
        case Op::ADCA:
            Advance<Plain>(pc, 1), alu.Add(Acc(), Load<Operand>(f), Carry()),
                AluToA(alu, Alu::kAllFlags);
            break;
        case Op::ADCF:
            Advance<Plain>(pc, 1);
            AluToF<Operand>(
                alu, f, [&](int t) { alu.Add(t, Acc(), Carry()); }, Alu::kAllFlags, true);
            break;
        case Op::DADCA:
            Advance<Plain>(pc, 1), alu.DecimalAdd(Acc(), Load<Operand>(f), Carry()),
                AluToA(alu, Alu::kDecimal);
            break;
        case Op::DADCF:
            Advance<Plain>(pc, 1);
            alu.DecimalAdd(LoadRmw<Operand>(f), Acc(), Carry());
            Store<Operand>(f, alu.Result());
            CopyAluFlags(alu, Alu::kDecimal);
            break;
        case Op::SUBA:
            Advance<Plain>(pc, 1), alu.Sub(Load<Operand>(f), Acc(), 0), AluToA(alu, Alu::kAllFlags);
            break;
        case Op::SUBF:
            Advance<Plain>(pc, 1);
            AluToF<Operand>(
                alu, f, [&](int t) { alu.Sub(t, Acc(), 0); }, Alu::kAllFlags, false);
            break;
        case Op::SBCA:
            Advance<Plain>(pc, 1), alu.Sub(Load<Operand>(f), Acc(), !Carry()),
                AluToA(alu, Alu::kAllFlags);
            break;
        case Op::SBCF:
            Advance<Plain>(pc, 1);
            AluToF<Operand>(
                alu, f, [&](int t) { alu.Sub(t, Acc(), !Carry()); }, Alu::kAllFlags, false);
            break;
        case Op::DSBCA:
            Advance<Plain>(pc, 1), alu.DecimalSub(Load<Operand>(f), Acc(), !Carry()),
                AluToA(alu, Alu::kDecimal);
            break;
        case Op::DSBCF:
            Advance<Plain>(pc, 1);
            alu.DecimalSub(LoadRmw<Operand>(f), Acc(), !Carry());
            Store<Operand>(f, alu.Result());
            CopyAluFlags(alu, Alu::kDecimal);
            break;
        case Op::INCA:
            Advance<Plain>(pc, 1), alu.Add(1, Load<Operand>(f), 0), AluToA(alu, Alu::kCyZOv);
            break;
        case Op::INCF:
            Advance<Plain>(pc, 1);
            AluToF<Operand>(
                alu, f, [&](int t) { alu.Add(1, t, 0); }, Alu::kCyZOv, true);
            break;
        case Op::DECA:
            Advance<Plain>(pc, 1), alu.Sub(Load<Operand>(f), 1, 0), AluToA(alu, Alu::kCyZOv);
            break;
        case Op::DECF:
            Advance<Plain>(pc, 1);
            AluToF<Operand>(
                alu, f, [&](int t) { alu.Sub(t, 1, 0); }, Alu::kCyZOv, false);
            break;
        // Moves, clear, test and repeat.
        case Op::LDA: Advance<Plain>(pc, 1), SetAccZ(Load<Operand>(f)); break;
        case Op::STA: Advance<Plain>(pc, 1), Store<Operand>(f, Acc()); break;
        case Op::RRKA: Advance<Plain>(pc, 1), SetAcc(Load<Operand>(f) >> 1 | Carry() << 7); break;
        case Op::RLKA: Advance<Plain>(pc, 1), SetAcc(Load<Operand>(f) << 1 | Carry()); break;
        case Op::CLRF: Advance<Plain>(pc, 1), Store<Operand>(f, 0), SetFlags(Z, Z); break;
        case Op::TSTF: Advance<Plain>(pc, 1), SetZ(Load<Operand>(f)); break;
        case Op::STLN:
            Advance<Plain>(pc, 1), Store<Operand>(f, (LoadRmw<Operand>(f) & 0xF0) | (Acc() & 0x0F));
            break;
        case Op::REP: {  // repeat the next instruction [f] times (256 for 0)
            Advance<Plain>(pc, 1);
            const int v = Load<Operand>(f);
            m_repeatCounter = v == 0 ? 255 : v - 1;
            m_repeatAddress = GetPC();
            if constexpr (Plain) return ExecResult::Repeat;
            break;
        }
        case Op::STHN:
            Advance<Plain>(pc, 1),
                Store<Operand>(f, (LoadRmw<Operand>(f) & 0x0F) | (Acc() & 0x0F) << 4);
            break;
        case Op::LDLN: Advance<Plain>(pc, 1), SetAcc(Load<Operand>(f) & 0x0F); break;
        case Op::LDHN: Advance<Plain>(pc, 1), SetAcc(Load<Operand>(f) >> 4); break;
        case Op::TBLR:
        case Op::TBLRI:
        case Op::TBLRD:
        case Op::TBLRA: return ExecuteTableRead(OpOfHighByte(High), f);
        case Op::SCALL:  // short call into the first 4K words
            PushReturn(pc + 1);
            SetPC(ShortTarget(w));
            break;
        // Immediate operands.
        case Op::LDT0: Advance<Plain>(pc, 1), m_sfr.Write(TBL0, f); break;
        case Op::LDT1: Advance<Plain>(pc, 1), m_sfr.Write(TBL1, f); break;
        case Op::LDT2: Advance<Plain>(pc, 1), m_sfr.Write(TBL2, f); break;
        case Op::LDB0: Advance<Plain>(pc, 1), m_sfr.Write(BANK0, f); break;
        case Op::ORI: Advance<Plain>(pc, 1), SetAccZ(Acc() | f); break;
        case Op::ANDI: Advance<Plain>(pc, 1), SetAccZ(Acc() & f); break;
        case Op::XORI: Advance<Plain>(pc, 1), SetAccZ(Acc() ^ f); break;
        case Op::JGEI: return BranchIf<Plain>(f <= Acc(), pc);
        case Op::JLEI: return BranchIf<Plain>(Acc() <= f, pc);
        case Op::JEQI: return BranchIf<Plain>(Acc() == f, pc);
        case Op::ADDI:
            Advance<Plain>(pc, 1), alu.Add(Acc(), f, 0), AluToA(alu, Alu::kAllFlags);
            break;
        case Op::ADCI:
            Advance<Plain>(pc, 1), alu.Add(Acc(), f, Carry()), AluToA(alu, Alu::kAllFlags);
            break;
        case Op::SUBI:
            Advance<Plain>(pc, 1), alu.Sub(f, Acc(), 0), AluToA(alu, Alu::kAllFlags);
            break;
        case Op::SBCI:
            Advance<Plain>(pc, 1), alu.Sub(f, Acc(), !Carry()), AluToA(alu, Alu::kAllFlags);
            break;
        case Op::LDI: Advance<Plain>(pc, 1), SetAcc(f); break;
        case Op::RLD: {
            Advance<Plain>(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, (t & 0x0F) << 4 | (a & 0x0F));
            SetAcc((a & 0xF0) | t >> 4);
            break;
        }
        // Decrement and branch.
        case Op::DJNZA: {
            Advance<Plain>(pc, 2);
            const int r = (Load<Operand>(f) - 1) & 0xFF;
            SetAcc(r);
            if (r != 0) Branch(FetchWord(pc + 1));
            return ExecResult::DoneInTwoCycles;
        }
        case Op::DJNZF: {  // STATUS is left alone
            Advance<Plain>(pc, 2);
            alu.Sub(PointerView<Operand>(f, LoadRmw<Operand>(f)), 1, 0);
            const int r = alu.Result();
            Store<Operand>(f, r);
            BorrowHook<Operand>(f, r, alu.Carry());
            if (r != 0) Branch(FetchWord(pc + 1));
            return ExecResult::DoneInTwoCycles;
        }
        // Nibble exchanges between A and [f].
        case Op::XCHLN: {
            Advance<Plain>(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, (a & 0x0F) | (t & 0xF0));
            SetAcc((a & 0xF0) | (t & 0x0F));
            break;
        }
        case Op::XCHHN: {
            Advance<Plain>(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, (a & 0x0F) << 4 | (t & 0x0F));
            SetAcc((a & 0xF0) | (t & 0xF0) >> 4);
            break;
        }
        case Op::XCH: {
            Advance<Plain>(pc, 1);
            const int a = Acc(), t = LoadRmw<Operand>(f);
            Store<Operand>(f, a);
            SetAcc(t);
            break;
        }
        // Compare with [f] and branch.
        case Op::JGE:
            return BranchIfData<Operand, Plain>(
                f, [this](int v) { return v <= Acc(); }, pc);
        case Op::JLE:
            return BranchIfData<Operand, Plain>(
                f, [this](int v) { return Acc() <= v; }, pc);
        case Op::JEQ:
            return BranchIfData<Operand, Plain>(
                f, [this](int v) { return Acc() == v; }, pc);
        // Bit b of [f]: branch if clear, branch if set, clear, set, invert.
        case Op::JBC:
            return BranchIfData<Operand, Plain>(
                f, [](int v) { return !Bit(v, b); }, pc);
        case Op::JBS:
            return BranchIfData<Operand, Plain>(
                f, [](int v) { return Bit(v, b); }, pc);
        case Op::BCLR:
            Advance<Plain>(pc, 1), Store<Operand>(f, LoadRmw<Operand>(f) & ~(1 << b));
            break;
        case Op::BSET:
            Advance<Plain>(pc, 1), Store<Operand>(f, LoadRmw<Operand>(f) | 1 << b);
            break;
        case Op::BTGL:
            Advance<Plain>(pc, 1), Store<Operand>(f, LoadRmw<Operand>(f) ^ 1 << b);
            break;
        // Register moves: [d] := [f] and [f] := [d], d being register 0-31.
        case Op::LDR: Advance<Plain>(pc, 1), WriteData(d, Load<Operand>(f)); break;
        case Op::STR: Advance<Plain>(pc, 1), Store<Operand>(f, ReadData(d)); break;
        // Jump and call within the instruction's own 8K-word page.
        case Op::JMP: SetPC((pc & ~0x1FFF) | PageTarget(w)); break;
        case Op::CALL:
            PushReturn(pc + 1);
            SetPC((pc & ~0x1FFF) | PageTarget(w));
            break;
    }
    return ExecResult::Done;
}

namespace {

// One handler per high byte and operand class: `classes` gives the class for each value of the
// low byte's top two bits. (A list initialiser, not a fold expression: clang limits a fold's
// nesting to 256 and the table has 1024 entries.)
template <bool Plain, int... Classes, size_t... High>
constexpr std::array<Cpu::OpHandler, Cpu::kOpTableSize> MakeOpTable(std::index_sequence<High...>) {
    return {&Cpu::Dispatch<int(High / 4), std::array{Classes...}[High % 4], Plain>...};
}

}  // namespace

// The decoder's tables, indexed by the top ten bits of the word: the high byte, which selects
// the instruction, and the top two bits of the operand, which select the data space it reaches
// (registers, common RAM, banked RAM). Every entry is an instance of ExecuteOp with both fixed,
// so it compiles to just its own instruction on just its own kind of operand. The first holds
// for the ZR480 as configured (64 bytes of common RAM, read-modify-write reads below 64);
// anything else decodes its operands in full.
// The plain tables are the same instructions for a burst with no repeat in progress: they move
// the PC without looking at the repeat, and REP ends their run.
const std::array<Cpu::OpHandler, Cpu::kOpTableSize> Cpu::kOpTable =
    MakeOpTable<false, kRegisterOperand, kCommonOperand, kBankedOperand, kBankedOperand>(
        std::make_index_sequence<kOpTableSize>());
const std::array<Cpu::OpHandler, Cpu::kOpTableSize> Cpu::kAnyOperandTable =
    MakeOpTable<false, kAnyOperand, kAnyOperand, kAnyOperand, kAnyOperand>(
        std::make_index_sequence<kOpTableSize>());
const std::array<Cpu::OpHandler, Cpu::kOpTableSize> Cpu::kPlainOpTable =
    MakeOpTable<true, kRegisterOperand, kCommonOperand, kBankedOperand, kBankedOperand>(
        std::make_index_sequence<kOpTableSize>());
const std::array<Cpu::OpHandler, Cpu::kOpTableSize> Cpu::kPlainAnyOperandTable =
    MakeOpTable<true, kAnyOperand, kAnyOperand, kAnyOperand, kAnyOperand>(
        std::make_index_sequence<kOpTableSize>());

const std::array<Cpu::OpHandler, Cpu::kOpTableSize> Cpu::kIdleTable = [] {
    std::array<OpHandler, kOpTableSize> table{};
    table.fill([](Cpu&, int, uint16_t) { return ExecResult::Done; });
    return table;
}();

// Words 0x0000-0x00FF and 0x2B00-0x2BFF: no-op, status set, HALT, returns, long jump and
// call; everything else there is undefined.
ExecResult Cpu::ExecuteSpecial(uint16_t w) {
    switch (w) {
        case Opcode(Op::NOP): AdvancePC(1); return ExecResult::Done;
        case Opcode(Op::STSET):
            AdvancePC(1);
            m_sfr.Write(STATUS, m_sfr.RawRead(STATUS) | 0x80);
            m_sfr.Write(STATUS, m_sfr.RawRead(STATUS) | 0x40);
            return ExecResult::Done;
        case Opcode(Op::HALT): Halt(); return ExecResult::Halted;
        case Opcode(Op::RET): SetPC(PopReturn()); return ExecResult::Done;
        case Opcode(Op::RETI):
            SetPC(PopReturn());
            m_sfr.Write(SYSCTL, m_sfr.Read(SYSCTL) | kSysGie);
            return ExecResult::Done;
        case Opcode(Op::LJMP)... LastWord(Op::LJMP):
        case Opcode(Op::LCALL)... LastWord(Op::LCALL): {
            const int pc = GetPC();
            const int target = (LongTargetHigh(w) << 16) + FetchWord(pc + 1);
            if (WordIs(w, Op::LCALL)) PushReturn(pc + 2);
            SetPC(target & 0x1FFFF);
            return ExecResult::DoneInTwoCycles;
        }
        default: return ExecResult::Undefined;
    }
}

// Table reads fetch program memory a byte at a time through the 24-bit pointer TBL2:TBL1:TBL0:
// the low byte of a word at an even byte address, the high byte at an odd one. TBLR plain,
// TBLRI post-increment, TBLRD post-decrement, TBLRA indexed by A.
ExecResult Cpu::ExecuteTableRead(Op op, int f) {
    AdvancePC(1);
    uint32_t t = m_sfr.Read(TBL2) << 16 | m_sfr.Read(TBL1) << 8 | m_sfr.Read(TBL0);
    const uint16_t word = FetchWord((op == Op::TBLRA ? t + Acc() : t) >> 1);
    WriteData(f, ((op == Op::TBLRA ? t + Acc() : t) & 1) ? word >> 8 : word & 0xFF);
    if (op == Op::TBLRI || op == Op::TBLRD) {
        t = op == Op::TBLRI ? t + 1 : t - 1;
        m_sfr.Write(TBL2, (t >> 16) & 0xFF);
        m_sfr.Write(TBL1, (t >> 8) & 0xFF);
        m_sfr.Write(TBL0, t & 0xFF);
    }
    return ExecResult::DoneInTwoCycles;
}

}  // namespace pebblecast::zr480
