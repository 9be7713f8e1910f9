#pragma once
// The emulated ZR480 microcontroller: program memory, data memory, ALU and every on-chip
// unit, driven one Tick at a time by the emulation thread.
//
// The implementation is split by unit of behaviour: Cpu.cpp (init, tick, power states),
// CpuExecute.cpp (instruction decoder), CpuDataBus.cpp (data addresses, RAM, pointers),
// CpuControlFlow.cpp (program counter, return stack, repeat, interrupts).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/Alu.h"
#include "core/HostClock.h"
#include "core/KeyMatrix.h"
#include "core/LcdRam.h"
#include "core/Opcodes.h"
#include "core/RelaxedCell.h"
#include "core/SfrRam.h"
#include "core/SystemClock.h"
#include "core/Timer.h"

namespace pebblecast::zr480 {

inline constexpr int kProgramWords = 0x200000;
inline constexpr uint32_t kFetchMask = 0x1FFFFF;
inline constexpr int kBankSize = 128;
inline constexpr int kMaxCommonRamSize = 128;  // of every chip model
inline constexpr int kBankedBanks = 256;
inline constexpr int kModeNormal = 3;
inline constexpr int kModeProvisional = 254;
inline constexpr int kVariantZR480 = 0;
inline constexpr int kVariantUnknown = 255;
inline constexpr int kPortVector = 2;
inline constexpr int kTimerVector = 8;

// What one tick did: nothing completed; an undefined word was met; an instruction completed
// or the CPU is in the stop or sleep state.
enum class TickResult : uint8_t { Nothing, Undefined, Done };
// How an instruction ended: it ran in one cycle or in two (the values are the cycles); the same,
// with a write to SYSCTL or a scan-line input that the CPU must act on; its word is undefined
// (nothing ran); it was HALT, which left the run states; it was REP run by a plain handler,
// which knows no repeat (see kPlainOpTable). HALT and REP take one cycle. It is int-sized, so
// that the burst loop subtracts the cycles without widening them first.
enum class ExecResult : int {
    Done = 1,
    DoneInTwoCycles = 2,
    DoneChangingRegisters,
    DoneInTwoCyclesChangingRegisters,
    Undefined,
    Halted,
    Repeat
};

// The peripheral gate opens at most once per this much host time.
inline constexpr int64_t kPeripheralGateNs = 30'000;
// HALT into the stop state pauses the emulation thread this long first.
inline constexpr int kStopWaitMs = 200;
// Every sleep tick pauses the emulation thread this long.
inline constexpr int kSleepTickMs = 20;

class Cpu {
public:
    Cpu();
    Cpu(const Cpu&) = delete;
    Cpu& operator=(const Cpu&) = delete;

    // The host clock drives the peripheral gate and the power-state waits; without one (a CPU
    // outside a machine) the gate stays shut and the waits take no time.
    void SetHostClock(HostClock* clock);

    void Init(int bankCount, int operatingMode, const std::string& chipModel);
    // One pulse of the emulation thread: the 30 µs peripheral gate, a clock step and, when
    // the clock allows, one instruction cycle.
    ZR480_HOT TickResult Tick() {
        // Between two polls the clock has settled with both gates open, so the run state
        // alone decides.
        switch (--m_gatePollCountdown == 0 ? PollTick() : RunStateGate()) {
            case Gate::Open: return InstructionCycle();
            case Gate::Shut: return TickResult::Nothing;
            case Gate::PoweredDown: break;
        }
        return TickResult::Done;
    }
    // Ticks until an instruction completes or the CPU is powered down (Done), or an undefined
    // word is met (Undefined).
    ZR480_HOT TickResult RunInstruction() {
        for (;;) {
            const TickResult result = Tick();
            if (result != TickResult::Nothing) return result;
        }
    }
    // The burst loop's part. Whether the next instruction's ticks (at most two) may include the
    // one that polls the peripheral gate, which only a pass may run.
    bool PollDue() const { return m_gatePollCountdown <= 2; }
    struct BurstEnd {
        int instructions;  // instructions run, the last one included
        ExecResult last;   // how the last one ended
    };
    // Runs up to `count` instructions in a run state while no poll is due, each leaving the
    // machine exactly as the ticks of a pass of its own would, and with the run state
    // synchronised after each. Ends early after HALT and at an undefined word (which counts, as
    // the pass that meets it does). The caller checks the attention flag before a burst.
    [[gnu::noinline]] BurstEnd RunInstructions(int count);
    // The attention flag: the UI thread raises it when the next pass needs the whole
    // bookkeeping (a key or pin change handed over, the run flag changed); the emulation thread
    // takes it before such a pass, which makes what was handed over visible to it.
    void RaiseAttention() { m_attention.store(true, std::memory_order_release); }
    bool AttentionRaised() const { return m_attention.load(std::memory_order_relaxed); }
    void TakeAttention() {
        if (AttentionRaised()) m_attention.exchange(false, std::memory_order_acq_rel);
    }
    int GetCpuState() const { return m_cpuState.load(std::memory_order_relaxed); }
    bool InRunState() const {
        const int state = GetCpuState();
        return state == kFastRun || state == kSlowRun;
    }
    void SetCpuState(int state) { m_cpuState.store(state, std::memory_order_relaxed); }
    // Set during the pause between HALT and the stop state: the chip no longer reads its keys.
    bool Stopping() const { return m_stopping.load(std::memory_order_acquire); }
    // After an instruction completes: SYSCTL bit 0 picks fast or slow run. Only a write to
    // SYSCTL can make them disagree, so the state is compared only after one.
    ZR480_HOT void SyncRunState() {
        if (!m_sfr.TakeChange(SfrRam::kSysctlChange)) return;
        const int state = GetCpuState();
        if (state != kFastRun && state != kSlowRun) return;
        const int wanted = m_sfr.RawRead(SYSCTL) & kSysFastClock ? kFastRun : kSlowRun;
        if (state != wanted) SetCpuState(wanted);
    }
    bool WakeCondition() const;
    // Fast run when SYSCTL bit 0 is set, slow run otherwise.
    void WakeUp();

    // Program memory.
    ZR480_HOT uint16_t FetchWord(uint32_t address) const { return m_program[address & kFetchMask]; }
    void CopyImage(uint32_t start, std::span<const uint16_t> words);

    using OpHandler = ExecResult (*)(Cpu&, int, uint16_t);
    // Instruction decoder (CpuExecute.cpp): runs the interrupt check, then the instruction
    // at the PC through the handler of its high byte and operand class.
    ZR480_HOT ExecResult Execute() {
        InterruptCheck();
        const int pc = GetPC();
        const uint16_t w = FetchWord(pc);
        const ExecResult result = m_opTable[w >> 6](*this, pc, w);
        if (result == ExecResult::DoneInTwoCycles ||
            result == ExecResult::DoneInTwoCyclesChangingRegisters)
            m_instructionCycles = 2;
        return result;
    }
    // The data spaces an 8-bit operand reaches, by its top two bits; kAnyOperand decodes the
    // operand in full.
    enum OperandClass : int { kRegisterOperand, kCommonOperand, kBankedOperand, kAnyOperand };
    template <int High, int Operand, bool Plain>
    static ExecResult Dispatch(Cpu& cpu, int pc, uint16_t w) {
        const ExecResult result = cpu.ExecuteOp<High, Operand, Plain>(pc, w);
        if constexpr (MayChangeRegisters(OpOfHighByte(High), Operand))
            return cpu.WithRegisterChanges(result);
        return result;
    }
    static constexpr size_t kOpTableSize = 1024;
    static const std::array<OpHandler, kOpTableSize> kOpTable;
    static const std::array<OpHandler, kOpTableSize> kAnyOperandTable;
    // The same for a burst while no repeat is in progress: the PC simply moves on, and REP
    // returns ExecResult::Repeat so that the instructions it repeats run through the tables
    // above.
    static const std::array<OpHandler, kOpTableSize> kPlainOpTable;
    static const std::array<OpHandler, kOpTableSize> kPlainAnyOperandTable;
    // The decoder of a chip other than the ZR480: every word decodes to nothing.
    static const std::array<OpHandler, kOpTableSize> kIdleTable;

    // Data bus (CpuDataBus.cpp). RAM and plain registers are decoded here, on the hot
    // path; the indirect ports, the LCD data port and the two bus-level register effects go
    // through the port functions.
    // Registers with an effect are out of line, so that a handler reaching a plain one needs
    // no stack frame.
    ZR480_HOT int ReadData(int address) {
        if (address >= 0x40) return ReadStorage(address, m_sfr.RawRead(BANK0));
        if (kDirect[address]) [[likely]]
            return m_sfr.PlainRead(address);
        return ReadRegister(address);
    }
    ZR480_HOT int ReadDataRmw(int address) {
        if (address >= 0x40) return ReadStorage(address, m_sfr.RawRead(BANK0));
        if (kDirect[address]) [[likely]]
            return m_sfr.PlainRead(address);
        return ReadRegisterRmw(address);
    }
    ZR480_HOT void WriteData(int address, int value) {
        if (address >= 0x40)
            WriteStorage(address, m_sfr.RawRead(BANK0), value & 0xFF);
        else if (kDirect[address]) [[likely]]
            m_sfr.PlainWrite(address, value);
        else
            WriteRegister(address, value);
    }
    // After arithmetic on TBL0, PCL, PTR1 or PTR2: the carry or borrow moves the next byte.
    template <int Operand>
    ZR480_HOT void CarryHook(int address, int result, int carry) {
        if (HasRegisters<Operand>() && HasHook(address))
            MoveByCarry(address, result, carry ? 1 : 0);
    }
    template <int Operand>
    ZR480_HOT void BorrowHook(int address, int result, int carry) {
        if (HasRegisters<Operand>() && HasHook(address))
            MoveByCarry(address, result, carry ? 0 : -1);
    }
    int ReadRamBank(std::span<uint8_t> out, int bank, int offset) const;
    int WriteRamBank(std::span<const uint8_t> in, int bank, int offset);
    int SaveCommonRam(std::span<uint8_t> out) const;
    int RestoreCommonRam(std::span<const uint8_t> in);
    ZR480_HOT int BankedCell(int linear) const { return m_banked[linear & kBankedMask].Get(); }
    ZR480_HOT void SetBankedCell(int linear, int value) {
        m_banked[linear & kBankedMask].Set(uint16_t(value));
    }
    int CommonRamSize() const { return m_commonRamSize; }

    // Control flow (CpuControlFlow.cpp).
    ZR480_HOT int GetPC() const { return m_sfr.GetPC(); }
    ZR480_HOT void SetPC(int address) { m_sfr.SetPC(address); }
    ZR480_HOT void AdvancePC(int n) { AdvancePC(GetPC(), n); }
    // The same from `pc`, the PC of an instruction that has not moved it yet: the decoder
    // holds it in a register.
    ZR480_HOT void AdvancePC(int pc, int n) {
        if (m_repeatCounter == 0) {
            m_repeatAddress = 0;
            SetPC((pc + n) & 0x1FFFF);
        } else {
            --m_repeatCounter;
            SetPC(m_repeatAddress);
        }
    }
    // Whether an instruction may write SYSCTL, a scan-line input or an interrupt source.
    static constexpr bool MayChangeRegisters(Op op, int operand) {
        switch (op) {
            // They reach registers of their own.
            case Op::NOP:
            case Op::STSET:
            case Op::HALT:
            case Op::RET:
            case Op::RETI:
            case Op::LJMP:
            case Op::LCALL:
            case Op::TBLR:
            case Op::TBLRI:
            case Op::TBLRD:
            case Op::TBLRA:
            case Op::SCALL:
            case Op::CALL:
            case Op::LDT0:
            case Op::LDT1:
            case Op::LDT2:
            case Op::LDB0:
            case Op::LDR: return true;
            // They read their operand and write only A and STATUS (a read through an
            // indirect port moves only its pointer).
            case Op::ORA:
            case Op::ANDA:
            case Op::XORA:
            case Op::COMA:
            case Op::RRCA:
            case Op::RLCA:
            case Op::SWAPA:
            case Op::ADDA:
            case Op::ADCA:
            case Op::DADCA:
            case Op::SUBA:
            case Op::SBCA:
            case Op::DSBCA:
            case Op::INCA:
            case Op::DECA:
            case Op::LDA:
            case Op::RRKA:
            case Op::RLKA:
            case Op::TSTF:
            case Op::REP:
            case Op::LDLN:
            case Op::LDHN:
            case Op::ORI:
            case Op::ANDI:
            case Op::XORI:
            case Op::JGEI:
            case Op::JLEI:
            case Op::JEQI:
            case Op::ADDI:
            case Op::ADCI:
            case Op::SUBI:
            case Op::SBCI:
            case Op::LDI:
            case Op::DJNZA:
            case Op::JGE:
            case Op::JLE:
            case Op::JEQ:
            case Op::JBC:
            case Op::JBS:
            case Op::JMP: return false;
            // The others write their operand: a register unless it lies in RAM.
            default: return operand != kCommonOperand && operand != kBankedOperand;
        }
    }
    ZR480_HOT ExecResult WithRegisterChanges(ExecResult result) const {
        if (!m_sfr.Changed()) [[likely]]
            return result;
        if (result == ExecResult::Done) return ExecResult::DoneChangingRegisters;
        if (result == ExecResult::DoneInTwoCycles)
            return ExecResult::DoneInTwoCyclesChangingRegisters;
        return result;
    }
    // AdvancePC for a handler that knows whether a repeat may be in progress: a plain one
    // (no repeat) only moves the PC on.
    template <bool Plain>
    ZR480_HOT void Advance(int pc, int n) {
        if constexpr (Plain)
            SetPC(pc + n);
        else
            AdvancePC(pc, n);
    }
    // Whether AdvancePC would do more than move the PC on.
    bool RepeatPending() const { return (m_repeatCounter | m_repeatAddress) != 0; }
    void PushReturn(int address);
    int PopReturn();
    void EnterVector(int vector);
    // Firmware runs with interrupts enabled most of the time, so whether any source is
    // requesting is answered here and the entry itself is out of line.
    // `timersMayRequest` false leaves out the timers, for a caller that knows no overflow is
    // latched.
    ZR480_HOT void InterruptCheck(bool timersMayRequest = true) {
        if (m_repeatAddress == 0 && InterruptRequested(timersMayRequest)) TakeInterrupts();
    }
    // Whether a source requests an interrupt that interrupts are enabled for (a repeat in
    // progress aside).
    ZR480_HOT bool InterruptRequested(bool timersMayRequest) const {
        return (m_sfr.RawRead(SYSCTL) & kSysGie) &&
               (PortLinesRequesting() != 0 || (timersMayRequest && TimerOverflowLatched()));
    }
    bool TimerOverflowLatched() const {
        return m_timer0.Overflow() || m_timer1.Overflow() || m_timer2.Overflow();
    }
    // Port A lines that interrupt: enabled and low. While SCANCTL bit 6 is clear, SCANCTL
    // bit 7 gates lines 0-6, and line 7 keeps the gate of line 6: so bit 7 gates them all.
    ZR480_HOT int PortLinesRequesting() const {
        const int scan = m_sfr.RawRead(SCANCTL);
        if (!(scan & (kScanHold | kScanEnable))) return 0;
        return m_sfr.RawRead(PAIE) & ~m_sfr.RawRead(PORTA) & 0xFF;
    }
    int RepeatCounter() const { return m_repeatCounter; }
    int RepeatAddress() const { return m_repeatAddress; }

    // Runs the peripheral tick now, as if the 30 µs gate had opened.
    void PeripheralTick();

    SfrRam& Sfr() { return m_sfr; }
    const SfrRam& Sfr() const { return m_sfr; }
    LcdRam& Lcd() { return m_lcd; }
    const LcdRam& Lcd() const { return m_lcd; }
    KeyMatrix& Keys() { return m_keys; }
    const KeyMatrix& Keys() const { return m_keys; }
    Timer& GetTimer(int n) { return *m_timerList[n]; }
    const SystemClock& GetSystemClock() const { return m_systemClock; }
    int ChipVariant() const { return m_chipVariant; }
    int BankCount() const { return m_bankCount; }
    int InstructionCycles() const { return m_instructionCycles; }

private:
    static constexpr int kBankedMask = kBankedBanks * kBankSize - 1;

    // What a tick does once the gates are known: run an instruction cycle (Open), nothing
    // while the run state's clock gate is shut (Shut), or nothing in the stop and sleep states.
    enum class Gate : uint8_t { Open, Shut, PoweredDown };

    ZR480_HOT Gate RunStateGate() const { return InRunState() ? Gate::Open : Gate::PoweredDown; }
    // The peripheral gate, a clock step and the gate of the run state; a clock that advances
    // with every tick is polled on every tick and advanced here.
    [[gnu::noinline]] Gate PollTick();
    [[gnu::noinline]] void TakeInterrupts();
    // RunInstructions with the count checked after every instruction or, when the countdown
    // is bound to end the burst first, left to it.
    // RunInstructions through the plain tables (Plain) or, while a repeat is in progress,
    // through the others until it is over.
    template <bool CountLimited, bool Plain>
    BurstEnd RunCounted(int count);
    // The instruction's whole effect happens in its first cycle.
    ZR480_HOT TickResult InstructionCycle() {
        if (m_cycleCounter == 1) {
            if (Execute() == ExecResult::Undefined) return TickResult::Undefined;
            m_sfr.UpdateScanLines();
            if (m_instructionCycles == 1) return TickResult::Done;  // the counter stays at 1
        }
        if (++m_cycleCounter > m_instructionCycles) {
            m_cycleCounter = 1;
            m_instructionCycles = 1;  // every instruction starts as one cycle long
            return TickResult::Done;
        }
        return TickResult::Nothing;
    }
    void PeripheralGate();
    [[gnu::noinline]] void SleepTick();
    // A latched overflow of timer n shows in TMRIF; the latch stays set for the interrupt
    // check only when the timer's interrupt is enabled and interrupts are globally on.
    void ShowTimerOverflow(int n);
    // Register access as instructions see it.
    ZR480_HOT int Acc() const { return m_sfr.RawRead(ACC); }
    ZR480_HOT void SetAcc(int value) { m_sfr.Write(ACC, value); }
    ZR480_HOT int Carry() const { return m_sfr.RawRead(STATUS) & CY; }
    ZR480_HOT void SetFlags(uint8_t mask, uint8_t flags) {
        m_sfr.Write(STATUS, (m_sfr.RawRead(STATUS) & ~mask) | (flags & mask));
    }
    void SetZ(int value) { SetFlags(Z, (value & 0xFF) == 0 ? Z : 0); }
    void SetAccZ(int value) { SetAcc(value), SetZ(value); }
    void WriteDataZ(int f, int value) { WriteData(f, value), SetZ(value); }
    void CopyAluFlags(const Alu& alu, uint8_t mask) { SetFlags(mask, alu.Flags()); }
    static int SwapNibbles(int v) { return (v << 4 | v >> 4) & 0xFF; }
    // Two-word branches: the target is the second word, in the 64K-word half of the next
    // instruction.
    void Branch(int target) { SetPC((GetPC() & 0x10000) + target); }
    template <bool Plain>
    ExecResult BranchIf(bool taken, int pc) {
        Advance<Plain>(pc, 2);
        if (taken) Branch(FetchWord(pc + 1));
        return ExecResult::DoneInTwoCycles;
    }
    template <int Operand, bool Plain, typename Test>
    ExecResult BranchIfData(int f, Test test, int pc) {
        Advance<Plain>(pc, 2);
        if (test(Load<Operand>(f))) Branch(FetchWord(pc + 1));
        return ExecResult::DoneInTwoCycles;
    }
    // Only ports read differently in a read-modify-write, so RAM is decided first.
    ZR480_HOT int ReadRmw(int f) {
        if (f >= 0x40) return ReadStorage(f, m_sfr.RawRead(BANK0));
        return f < m_rmwLimit ? ReadDataRmw(f) : ReadData(f);
    }

    // The operand of the word by its class: the register and RAM classes tell the compiler
    // which data space the address lies in, so that only that space's access is compiled.
    template <int Operand>
    static int OperandOf(uint16_t w) {
        switch (Operand) {
            case kRegisterOperand: return w & 0x3F;
            case kCommonOperand: return 0x40 | (w & 0x3F);
            case kBankedOperand: return 0x80 | (w & 0x7F);
            default: return ByteOperand(w);
        }
    }
    template <int Operand>
    static constexpr bool HasRegisters() {
        return Operand == kRegisterOperand || Operand == kAnyOperand;
    }
    // Data access for an operand of a class. The RAM classes stand for the ZR480's layout:
    // 64 bytes of common RAM at 0x40-0x7F (indexed by the address's low six bits), the bank of
    // BANK0 at 0x80-0xFF.
    template <int Operand>
    ZR480_HOT int Load(int f) {
        if constexpr (Operand == kCommonOperand) return m_commonRam[unsigned(f) & 0x3F];
        if constexpr (Operand == kBankedOperand) return BankedCell(BankedIndex(f)) & 0xFF;
        return ReadData(f);
    }
    template <int Operand>
    ZR480_HOT int LoadRmw(int f) {
        if constexpr (Operand == kRegisterOperand) return ReadDataRmw(f);  // all below 64
        if constexpr (Operand == kAnyOperand) return ReadRmw(f);
        return Load<Operand>(f);
    }
    template <int Operand>
    ZR480_HOT void Store(int f, int value) {
        if constexpr (Operand == kCommonOperand)
            m_commonRam[unsigned(f) & 0x3F] = uint8_t(value);
        else if constexpr (Operand == kBankedOperand)
            SetBankedCell(BankedIndex(f), value & 0xFF);
        else
            WriteData(f, value);
    }
    template <int Operand>
    void StoreZ(int f, int value) {
        Store<Operand>(f, value), SetZ(value);
    }
    ZR480_HOT int BankedIndex(int f) const { return m_sfr.RawRead(BANK0) * kBankSize + f - 0x80; }
    // Arithmetic on PTR1 and PTR2 sees BANK:PTR as one linear pointer: the pointer's low seven
    // bits with bank bit 0 as bit 7.
    template <int Operand>
    int PointerView(int f, int value) const {
        if (!HasRegisters<Operand>()) return value;
        if (f == PTR1) return (m_sfr.RawRead(PTR1) & 0x7F) | (m_sfr.RawRead(BANK1) & 1) << 7;
        if (f == PTR2) return (m_sfr.RawRead(PTR2) & 0x7F) | (m_sfr.RawRead(BANK2) & 1) << 7;
        return value;
    }
    [[gnu::noinline]] void Halt();
    [[gnu::noinline]] ExecResult ExecuteSpecial(uint16_t w);
    template <int High, int Operand, bool Plain>
    ExecResult ExecuteOp(int pc, uint16_t w);
    void AluToA(const Alu& alu, uint8_t flags) {
        SetAcc(alu.Result());
        CopyAluFlags(alu, flags);
    }
    // Read-modify-write with the ALU: [f] := op([f]) with the flags, then the pointer hook.
    template <int Operand, typename AluOp>
    void AluToF(const Alu& alu, int f, AluOp op, uint8_t flags, bool carryHook) {
        if (Operand == kAnyOperand && f >= 0x40) {  // RAM has neither a pointer view nor a hook
            const int bank = m_sfr.RawRead(BANK0);
            op(ReadStorage(f, bank));
            WriteStorage(f, bank, alu.Result());
            CopyAluFlags(alu, flags);
            return;
        }
        op(PointerView<Operand>(f, LoadRmw<Operand>(f)));
        Store<Operand>(f, alu.Result());
        CopyAluFlags(alu, flags);
        if (carryHook)
            CarryHook<Operand>(f, alu.Result(), alu.Carry());
        else
            BorrowHook<Operand>(f, alu.Result(), alu.Carry());
    }
    [[gnu::noinline]] ExecResult ExecuteTableRead(Op op, int f);
    void StepIndirect(int address);
    void StepLcdAddress();
    int LcdPortValue() const;
    static bool HasHook(int address) {
        return address == TBL0 || address == PCL || address == PTR1 || address == PTR2;
    }
    void MoveByCarry(int address, int result, int step);
    // What firmware access adds at each register address, from the register table.
    static constexpr std::array<BusKind, kFirmwareRegisterCount> kBus = [] {
        std::array<BusKind, kFirmwareRegisterCount> bus{};
        for (int i = 0; i < kFirmwareRegisterCount; ++i) bus[i] = kRegisters[i].bus;
        return bus;
    }();
    // Registers that firmware reads and writes as plain storage, with no effect on the bus
    // or in the register file: most accesses, so they are told apart with one lookup.
    static constexpr std::array<bool, kFirmwareRegisterCount> kDirect = [] {
        std::array<bool, kFirmwareRegisterCount> direct{};
        for (int i = 0; i < kFirmwareRegisterCount; ++i)
            direct[i] = kBus[i] == BusKind::None && SfrRam::IsPlain(i);
        return direct;
    }();
    static bool IsPort(int address) { return kBus[address] == BusKind::Port; }
    int ReadPort(int address);
    int ReadPortRmw(int address);
    void WritePort(int address, int value);
    // ReadData, ReadDataRmw and WriteData on a register below 0x40 that is not plain storage.
    [[gnu::noinline]] int ReadRegister(int address);
    [[gnu::noinline]] int ReadRegisterRmw(int address);
    [[gnu::noinline]] void WriteRegister(int address, int value);
    // Storage for an effective address in a bank: registers below 0x40 (an indirect port
    // pointing at a port address reaches the plain register), then common RAM, then banked
    // RAM. Addresses beyond 0xFF continue linearly into the next bank.
    ZR480_HOT int ReadStorage(int e, int bank) const {
        if (e < 0x40) return m_sfr.Read(e);
        if (e < 0x40 + m_commonRamSize) return m_commonRam[e - 0x40];
        return BankedCell(bank * kBankSize + e - 0x40 - m_commonRamSize) & 0xFF;
    }
    ZR480_HOT void WriteStorage(int e, int bank, int value) {
        if (e < 0x40)
            m_sfr.Write(e, value);
        else if (e < 0x40 + m_commonRamSize)
            m_commonRam[e - 0x40] = uint8_t(value);
        else
            SetBankedCell(bank * kBankSize + e - 0x40 - m_commonRamSize, value);
    }

    // Members in the order the chip is built.
    std::array<uint8_t, kMaxCommonRamSize> m_commonRam{};
    std::array<RelaxedCell<uint16_t>, kBankedBanks * kBankSize> m_banked;
    std::unique_ptr<uint16_t[]> m_program;
    int m_cycleCounter = 1;
    int m_instructionCycles = 1;
    int m_repeatCounter = 0;
    int m_repeatAddress = 0;
    int m_rmwLimit = 0;
    std::atomic<int> m_cpuState{kFastRun};
    std::atomic<bool> m_stopping{false};
    int m_operatingMode = 0;
    int m_commonRamSize = 0;
    std::string m_chipModel;
    int m_chipVariant = kVariantUnknown;
    const OpHandler* m_opTable = kIdleTable.data();
    const OpHandler* m_plainOpTable = kIdleTable.data();
    int m_bankCount = 0;
    KeyMatrix m_keys;
    Timer0 m_timer0;
    Timer1 m_timer1;
    Timer2 m_timer2;
    std::array<Timer*, 3> m_timerList{&m_timer0, &m_timer1, &m_timer2};
    SfrRam m_sfr;
    LcdRam m_lcd;
    SystemClock m_systemClock;

    // Host timing for the 30 µs peripheral gate, polled every m_gatePollInterval ticks once
    // the clock has settled and on every tick before.
    HostClock* m_host = nullptr;
    int64_t m_gateTimestamp = 0;
    int64_t m_tickNs = 0;
    int m_gatePollInterval = 1;
    int m_gatePollCountdown = 1;
    std::atomic<bool> m_attention{false};
};

}  // namespace pebblecast::zr480
